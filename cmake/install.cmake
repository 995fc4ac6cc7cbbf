# `cmake --install build --prefix DIR` installs like any Linux program: the executables and the
# headless runner in bin/, a menu entry for each executable with its program's icon, and the
# manual page in section 6, which `man NAME` finds under every executable's name.
include(GNUInstallDirs)

set(executables)
foreach(program IN LISTS FRACTAL_PROGRAMS)
  list(APPEND executables ${program} ${program}-2)
endforeach()
install(TARGETS ${executables} headless)

# Icons, made at build time from the programs' pictures in docs/.
set(icon_size 128)
add_executable(make_icon ${CMAKE_SOURCE_DIR}/share/make_icon.cpp)
target_link_libraries(make_icon PRIVATE PNG::PNG)
set_target_properties(make_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/share)
set(icons)
foreach(program IN LISTS FRACTAL_PROGRAMS)
  set(icon ${CMAKE_BINARY_DIR}/share/icons/fractals-${program}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND make_icon ${CMAKE_SOURCE_DIR}/docs/${program}.png ${icon_size} ${icon}
    DEPENDS make_icon ${CMAKE_SOURCE_DIR}/docs/${program}.png VERBATIM)
  list(APPEND icons ${icon})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share/icons)
add_custom_target(icons ALL DEPENDS ${icons})
install(FILES ${icons}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${icon_size}x${icon_size}/apps)

# The manual page, and under each executable's name a page that sources it.
install(FILES ${CMAKE_SOURCE_DIR}/share/fractals.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(exe IN LISTS executables ITEMS headless)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/share/man6/${exe}.6 CONTENT ".so man6/fractals.6\n")
  install(FILES ${CMAKE_BINARY_DIR}/share/man6/${exe}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

# The menu entries name the installed executables, so they are written when the prefix is known.
install(CODE "
  set(programs [[${FRACTAL_PROGRAMS}]])
  set(template [[${CMAKE_SOURCE_DIR}/share/fractal.desktop.in]])
  set(entry_dir [[${CMAKE_BINARY_DIR}/share/applications]])
  set(bindir [[${CMAKE_INSTALL_BINDIR}]])
  set(datadir [[${CMAKE_INSTALL_DATADIR}]])
  include([[${CMAKE_CURRENT_LIST_DIR}/desktop_entries.cmake]])")
