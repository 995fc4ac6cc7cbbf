# The programs' icons, made at build time from their pictures in docs/: for the menus at the
# usual sizes, and for each program's window, compiled into its two executables.
if(CMAKE_CROSSCOMPILING)
  # The build runs make_icon, so it is made for the machine that builds, with its compiler and
  # libpng.
  set(make_icon ${CMAKE_BINARY_DIR}/share/make_icon)
  set(make_icon_source ${CMAKE_SOURCE_DIR}/share/make_icon.cpp)
  add_custom_command(OUTPUT ${make_icon}
    COMMAND c++ -std=c++20 -O2 -Wall -Wextra -Werror ${make_icon_source} -lpng -o ${make_icon}
    DEPENDS ${make_icon_source} VERBATIM)
  add_custom_target(host_make_icon DEPENDS ${make_icon})  # made once, before the icons
else()
  add_executable(make_icon ${CMAKE_SOURCE_DIR}/share/make_icon.cpp)
  target_link_libraries(make_icon PRIVATE PNG::PNG)
  set_target_properties(make_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/share)
  set(make_icon make_icon)
endif()

set(FRACTALS_ICON_SIZES 16 22 24 32 48 64 128 256)
set(window_icon_size 64)
# What of a picture reads in an icon is the "icon_crop" of the program's NAME.json (make_icon's
# options): the whole cluster, unless it says otherwise.

set(icon_dir ${CMAKE_BINARY_DIR}/share/icons)
file(MAKE_DIRECTORY ${icon_dir})
set(menu_icons)
foreach(program IN LISTS FRACTAL_PROGRAMS)
  set(picture ${CMAKE_SOURCE_DIR}/docs/${program}.png)
  if(NOT EXISTS ${picture})
    # A program without its picture in docs/ yet (./fractals pictures makes them): the headless
    # runner draws the run of its row here, which may stop blocked (status 3) in its last wait;
    # a cross-compiled build takes the runner of the native build it names.
    if(NOT CMAKE_CROSSCOMPILING)
      set(runner $<TARGET_FILE:headless>)
      set(runner_target headless)
    elseif(FRACTALS_NATIVE_BUILD)
      set(runner ${FRACTALS_NATIVE_BUILD}/bin/headless)
      set(runner_target)
    else()
      message(FATAL_ERROR "${program} has no picture ${picture} for its icons: make it with "
                          "./fractals pictures, or name a native build in FRACTALS_NATIVE_BUILD")
    endif()
    set(picture ${CMAKE_BINARY_DIR}/share/pictures/${program}.png)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share/pictures)
    add_custom_command(OUTPUT ${picture}
      COMMAND sh -c "\"$0\" \"$@\" || [ $? = 3 ]" ${runner} ${program}
              --seed ${${program}_picture_seed} --keys ${${program}_picture_keys} --png ${picture}
      DEPENDS ${runner_target} VERBATIM)
  endif()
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
  if(CMAKE_CROSSCOMPILING)
    add_dependencies(${program}_window_icon host_make_icon)
  endif()
  foreach(exe IN LISTS ${program}_executables)
    target_link_libraries(${exe} PRIVATE ${program}_window_icon)
  endforeach()
endforeach()
add_custom_target(icons ALL DEPENDS ${menu_icons})
if(CMAKE_CROSSCOMPILING)
  add_dependencies(icons host_make_icon)
endif()
