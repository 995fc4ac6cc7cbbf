# The flags that Debian builds its packages with (dpkg-buildflags), with every hardening feature
# (the stack protector, fortified functions, read-only relocations bound at once): for the release
# that is installed and packaged. Read before project(), so that they are the compilers' flags
# from the first configure on; flags given on the command line win.
foreach(kind CFLAGS CXXFLAGS CPPFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          dpkg-buildflags --get ${kind}
                  OUTPUT_VARIABLE ${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}  # the folder its prefix map names
                  RESULT_VARIABLE status ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags gives no ${kind} (${status} ${said}): it comes with "
                        "Debian's dpkg-dev package (apt-get install dpkg-dev).")
  endif()
endforeach()
set(CMAKE_C_FLAGS "${CFLAGS} ${CPPFLAGS}" CACHE STRING "Debian's C flags")
set(CMAKE_CXX_FLAGS "${CXXFLAGS} ${CPPFLAGS}" CACHE STRING "Debian's C++ flags")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS "${LDFLAGS}" CACHE STRING "Debian's linker flags")
endforeach()
