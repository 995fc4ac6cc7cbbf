# What the Windows build adds: each executable's resources, its icon (made by cmake/icons.cmake)
# and the project's version, from share/windows_resources.rc.in.
set(resources_template ${CMAKE_SOURCE_DIR}/share/windows_resources.rc.in)
set(resource_dir ${CMAKE_BINARY_DIR}/share/resources)

# windows_resources(EXE DESCRIPTION [ICON]): EXE's resources.
function(windows_resources exe description)
  set(icon_line "")
  if(ARGC GREATER 2)
    set(icon_line "1 ICON \"${ARGV2}\"")
  endif()
  configure_file(${resources_template} ${resource_dir}/${exe}.rc @ONLY)
  target_sources(${exe} PRIVATE ${resource_dir}/${exe}.rc)
  if(ARGC GREATER 2)
    set_source_files_properties(${resource_dir}/${exe}.rc PROPERTIES OBJECT_DEPENDS ${ARGV2})
    add_dependencies(${exe} icons)
  endif()
endfunction()

foreach(program IN LISTS FRACTAL_PROGRAMS)
  set(icon ${icon_dir}/${FRACTAL_ENTRY_PREFIX}${program}.ico)
  windows_resources(${program} "${${program}_generic_name}" ${icon})
  windows_resources(${${program}_second_executable} "${${program}_generic_name} (second form)"
                    ${icon})
endforeach()
windows_resources(headless "The fractal programs' headless runner")

# What a Windows user downloads: the installer (NSIS) and a plain zip of the same executables and
# this README, both in build-windows/; ./fractals package makes them.
set(windows_download fractals-${PROJECT_VERSION}-windows)
set(installer ${CMAKE_BINARY_DIR}/${windows_download}-setup.exe)
set(readme ${CMAKE_SOURCE_DIR}/README.md)
set(install_files "")
set(uninstall_files "")
set(install_shortcuts "")
set(uninstall_shortcuts "")
set(shipped)
foreach(exe IN LISTS FRACTAL_EXECUTABLES ITEMS headless)
  list(APPEND shipped $<TARGET_FILE:${exe}>)
  string(APPEND install_files "  File \"$<TARGET_FILE:${exe}>\"\n")
  string(APPEND uninstall_files "  Delete \"$INSTDIR\\${exe}.exe\"\n")
endforeach()
foreach(program IN LISTS FRACTAL_PROGRAMS)
  string(SUBSTRING ${program} 0 1 initial)
  string(TOUPPER ${initial} initial)
  string(SUBSTRING ${program} 1 -1 rest)
  foreach(form first second)
    set(exe ${program})
    set(entry "${initial}${rest}")
    if(form STREQUAL "second")
      set(exe ${${program}_second_executable})
      set(entry "${initial}${rest} (second form)")
    endif()
    string(APPEND install_shortcuts
           "  CreateShortcut \"$SMPROGRAMS\\Fractals\\${entry}.lnk\" \"$INSTDIR\\${exe}.exe\" "
           "\"\" \"$INSTDIR\\${exe}.exe\" 0 SW_SHOWNORMAL \"\" \"${${program}_line}\"\n")
    string(APPEND uninstall_shortcuts "  Delete \"$SMPROGRAMS\\Fractals\\${entry}.lnk\"\n")
  endforeach()
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/share/windows_installer.nsi.in
               ${CMAKE_BINARY_DIR}/share/windows_installer.nsi.configured @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/share/windows_installer.nsi
     INPUT ${CMAKE_BINARY_DIR}/share/windows_installer.nsi.configured)
find_program(MAKENSIS makensis REQUIRED)
add_custom_command(OUTPUT ${installer}
  COMMAND ${MAKENSIS} -V2 -NOCD ${CMAKE_BINARY_DIR}/share/windows_installer.nsi
  DEPENDS ${CMAKE_BINARY_DIR}/share/windows_installer.nsi ${shipped} ${readme} VERBATIM)
set(zip ${CMAKE_BINARY_DIR}/${windows_download}.zip)
find_program(ZIP zip REQUIRED)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${windows_download} ${zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_download}
  COMMAND ${CMAKE_COMMAND} -E copy ${shipped} ${windows_download}
  COMMAND ${CMAKE_COMMAND} -E copy ${readme} ${windows_download}/README.txt
  COMMAND ${ZIP} -q -r -X ${zip} ${windows_download}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${windows_download}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DEPENDS ${shipped} ${readme} VERBATIM)
add_custom_target(windows_downloads ALL DEPENDS ${installer} ${zip})
