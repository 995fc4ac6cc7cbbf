# The Windows build's tests, each running the real executables under wine: the unit tests built
# for Windows, and every executable's recorded traces from the Windows runner. Wine's prefix is
# made once, in the build folder, by the fixture wine_prefix; each test runs in a copy of its own.
set(FRACTALS_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources (Debian's libgtest-dev), built here for the target")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${FRACTALS_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The GIF tests read the GIFs with giflib, which has no Windows build here.
list(FILTER unit_test_sources EXCLUDE REGEX "/gif_test\\.cpp$")
add_executable(unit_tests ${unit_test_sources})
target_link_libraries(unit_tests PRIVATE headless_lib analysis platform_web_parts gtest_main)
set_target_properties(unit_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(windows_tests ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
add_test(NAME windows.wine_prefix
         COMMAND bash ${windows_tests}/make_wine_prefix.sh ${wine_prefix})
set_tests_properties(windows.wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 180
                     LABELS windows)

# wine_test(NAME COMMAND...): a test that runs under wine in a prefix of its own.
function(wine_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 120 LABELS windows
                       ENVIRONMENT "WINE_PREFIX_TEMPLATE=${wine_prefix}")
endfunction()

wine_test(windows.unit_tests bash ${windows_tests}/unit_tests_test.sh $<TARGET_FILE:unit_tests>)
foreach(exe IN LISTS FRACTAL_EXECUTABLES)
  wine_test(windows.traces.${exe}.as_recorded
            bash ${windows_tests}/recorded_traces_test.sh $<TARGET_FILE:headless> ${exe})
endforeach()

# Each window executable in a virtual display, bare and under openbox. The title is drawn by the
# runner of the native build, where there is one.
set(FRACTALS_NATIVE_BUILD "" CACHE PATH "A native build whose runner draws the expected pictures")
set(native_tests)  # those that use it
# wine_window_test(NAME COMMAND...): a window's test under wine, windows.window.NAME on a bare
# display and windows.window.openbox.NAME under openbox, using the native build.
function(wine_window_test name)
  foreach(test windows.window.${name} windows.window.openbox.${name})
    set(environment "")
    if(test MATCHES "openbox")
      set(environment WINDOW_MANAGER=openbox)
    endif()
    wine_test(${test} ${ARGN})
    set_tests_properties(${test} PROPERTIES TIMEOUT 60
                         ENVIRONMENT "WINE_PREFIX_TEMPLATE=${wine_prefix};${environment}")
  endforeach()
  set(native_tests ${native_tests} windows.window.${name} windows.window.openbox.${name}
      PARENT_SCOPE)
endfunction()
if(FRACTALS_NATIVE_BUILD)
  needs_build(native_build ${FRACTALS_NATIVE_BUILD} dev bin/headless tests/close_window
              tests/tone_measure)
  foreach(exe IN LISTS FRACTAL_EXECUTABLES)
    wine_window_test(${exe} bash ${windows_tests}/window_test.sh ${CMAKE_BINARY_DIR}/bin ${exe}
                     ${FRACTALS_NATIVE_BUILD}/bin/headless)
  endforeach()
endif()

# The keys of the Windows window, typed into it under wine, bare and under openbox; the native
# build closes it as a window manager's close button does.
add_executable(window_keys ${CMAKE_CURRENT_SOURCE_DIR}/window/window_keys.cpp)
target_link_libraries(window_keys PRIVATE frame platform_win32)
set_target_properties(window_keys PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
if(FRACTALS_NATIVE_BUILD)
  wine_window_test(key_codes bash ${windows_tests}/key_codes_test.sh $<TARGET_FILE:window_keys>
                   ${FRACTALS_NATIVE_BUILD}/tests/close_window)
endif()

# The sound of both forms, measured by the native build's tone measure.
if(FRACTALS_NATIVE_BUILD)
  foreach(exe_hz murvane:1175 murvane-2:1188)
    string(REPLACE ":" ";" pair ${exe_hz})
    list(GET pair 0 exe)
    list(GET pair 1 hz)
    list(APPEND native_tests windows.sound.${exe}.tune_and_bell)
    wine_test(windows.sound.${exe}.tune_and_bell
              bash ${windows_tests}/sound_test.sh ${CMAKE_BINARY_DIR}/bin ${exe} ${hz})
    set_tests_properties(windows.sound.${exe}.tune_and_bell PROPERTIES TIMEOUT 60 ENVIRONMENT
      "WINE_PREFIX_TEMPLATE=${wine_prefix};TONE_MEASURE=${FRACTALS_NATIVE_BUILD}/tests/tone_measure")
  endforeach()
endif()

# The runner's pictures and figures, against the native runner's.
if(FRACTALS_NATIVE_BUILD)
  list(APPEND native_tests windows.headless.pictures_and_figures)
  wine_test(windows.headless.pictures_and_figures bash ${windows_tests}/pictures_test.sh
            $<TARGET_FILE:headless> ${FRACTALS_NATIVE_BUILD}/bin/headless ${programs_table}
            ${CMAKE_BINARY_DIR}/executables.tsv)
endif()

# What a Windows user downloads: the installer, installed and uninstalled, and the zip.
wine_test(windows.installer.install_start_uninstall
          bash ${windows_tests}/installer_test.sh ${installer} ${zip} ${PROJECT_VERSION}
          ${FRACTAL_EXECUTABLES})

# The executables' resources: version and icon.
add_test(NAME windows.resources
         COMMAND bash ${windows_tests}/resources_test.sh ${CMAKE_RC_COMPILER} ${CMAKE_BINARY_DIR}/bin
                 ${PROJECT_VERSION} ${FRACTAL_EXECUTABLES})
set_tests_properties(windows.resources PROPERTIES LABELS windows)

# A run-time error's report in the window, bare and under openbox.
if(FRACTALS_NATIVE_BUILD)
  wine_window_test(growth.error_report_discards_keys bash ${windows_tests}/error_report_test.sh
                   ${CMAKE_BINARY_DIR}/bin ${FRACTALS_NATIVE_BUILD}/bin/headless)
endif()
if(native_tests)
  set_property(TEST ${native_tests} APPEND PROPERTY FIXTURES_REQUIRED native_build)
  add_test(NAME windows.native_build_required
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/other_builds_test.py --listed
                   ${CMAKE_BINARY_DIR} native_build=${FRACTALS_NATIVE_BUILD})
  set_tests_properties(windows.native_build_required PROPERTIES LABELS windows)
endif()
