# The programs' icons, made at build time from their pictures (share/CMakeLists.txt): for the
# menus at the usual sizes, and for each program's window, compiled into its two executables.
set(FRACTALS_ICON_SIZES 16 22 24 32 48 64 128 256)
set(window_icon_size 64)
# What of a picture reads in an icon. The whole cluster, but: growth's picture holds its size
# prompt on the top text row, and its strands of cells, all over the screen, blur to a haze in
# small icons; telvask's cluster is a few flat bars, which small icons show closer.
set(growth_icon_crop --below 16 --zoom 8)
set(telvask_icon_crop --zoom 3)

set(icon_dir ${CMAKE_BINARY_DIR}/share/icons)
file(MAKE_DIRECTORY ${icon_dir})
set(menu_icons)
foreach(program IN LISTS FRACTAL_PROGRAMS)
  set(picture ${FRACTAL_PICTURE_DIR}/${program}.png)
  set(name ${FRACTAL_ENTRY_PREFIX}${program})
  if(WIN32)
    # Windows takes an executable's icon from its resources (cmake/windows.cmake).
    set(icon ${icon_dir}/${name}.ico)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${make_icon} ${${program}_icon_crop} ${picture} 256 ${icon}
      DEPENDS ${make_icon} ${picture} VERBATIM)
    list(APPEND menu_icons ${icon})
  else()
    foreach(size IN LISTS FRACTALS_ICON_SIZES)
      set(icon ${icon_dir}/${size}x${size}/${name}.png)
      add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/${size}x${size}
        COMMAND ${make_icon} ${${program}_icon_crop} ${picture} ${size} ${icon}
        DEPENDS ${make_icon} ${picture} VERBATIM)
      list(APPEND menu_icons ${icon})
    endforeach()
  endif()
  set(source ${icon_dir}/${name}-window.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${make_icon} ${${program}_icon_crop} ${picture} ${window_icon_size} ${source}
    DEPENDS ${make_icon} ${picture} VERBATIM)
  add_library(${program}_window_icon STATIC ${source})
  add_dependencies(${program}_window_icon pictures)
  target_link_libraries(${program} PRIVATE ${program}_window_icon)
  target_link_libraries(${program}-2 PRIVATE ${program}_window_icon)
endforeach()
add_custom_target(icons ALL DEPENDS ${menu_icons})
add_dependencies(icons pictures)
