# `cmake --install build --prefix DIR` installs like any Linux program, and the package
# (cmake/package.cmake) holds the same files under /usr: the executables and the headless runner
# (as fractals-headless)
# in bin/ (games/ under /usr and /usr/local, as Debian keeps games), a menu entry for each
# program with its icons, the metainfo that a software centre shows, the manual page in section 6
# under every executable's name, and the README with its pictures, the copyright and the
# changelog in the documentation folder.
include(GNUInstallDirs)

# Where the executables go is known only once the prefix is: /usr/games and /usr/local/games are
# on everyone's PATH, a games/ folder under another prefix (~/.local) is on none.
install(CODE "
  cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
  if(prefix MATCHES [[^/usr(/local)?/?$]])
    set(fractals_bindir games)
  else()
    set(fractals_bindir [[${CMAKE_INSTALL_BINDIR}]])
  endif()")
install(TARGETS ${FRACTAL_EXECUTABLES} fractals-headless DESTINATION "\${fractals_bindir}")

foreach(size IN LISTS FRACTALS_ICON_SIZES)
  foreach(program IN LISTS FRACTAL_PROGRAMS)
    install(FILES ${icon_dir}/${size}x${size}/${FRACTAL_ENTRY_PREFIX}${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endforeach()

# The menu entries name the installed executables, so they are written when the prefix is known.
install(CODE "
  set(programs [[${FRACTAL_PROGRAMS}]])
  set(programs_table [[${programs_table}]])
  set(extra_programs_table [[${extra_programs_table}]])
  set(entry_prefix [[${FRACTAL_ENTRY_PREFIX}]])
  set(template [[${CMAKE_SOURCE_DIR}/share/fractal.desktop.in]])
  set(entry_dir [[${CMAKE_BINARY_DIR}/share/applications]])
  set(bindir \"\${fractals_bindir}\")
  set(datadir [[${CMAKE_INSTALL_DATADIR}]])
  include([[${CMAKE_CURRENT_LIST_DIR}/desktop_entries.cmake]])")

# The manual page names the folder of the README, so it too is written then; under each
# executable's name a link to it.
set(page_dir ${CMAKE_BINARY_DIR}/share/man6)
file(MAKE_DIRECTORY ${page_dir})
foreach(exe IN LISTS FRACTAL_EXECUTABLES ITEMS fractals-headless)
  file(CREATE_LINK fractals.6.gz ${page_dir}/${exe}.6.gz SYMBOLIC)
endforeach()
install(CODE "
  set(page [[${CMAKE_SOURCE_DIR}/share/fractals.6.in]])
  set(page_dir [[${page_dir}]])
  set(links [[${FRACTAL_EXECUTABLES};fractals-headless]])
  set(version [[${PROJECT_VERSION}]])
  set(date [[${FRACTALS_RELEASE_DATE}]])
  set(mandir [[${CMAKE_INSTALL_MANDIR}]])
  set(docdir [[${CMAKE_INSTALL_DOCDIR}]])
  set(programs_table [[${programs_table}]])
  set(extra_programs_table [[${extra_programs_table}]])
  include([[${CMAKE_CURRENT_LIST_DIR}/manual_page.cmake]])")

# The software centre's entry. Its screenshots are the programs' pictures on the published site
# (the page's build, ./fractals web --out DIR), which is the project's home page.
set(FRACTALS_APP_ID example.fractals.Fractals)
set(FRACTALS_SITE_URL "https://fractals.example/" CACHE STRING
    "Where the site is published: the home page and the screenshots of the metainfo")
set(FRACTALS_LICENSE LicenseRef-proprietary)  # as share/copyright says
set(programs_xml "")
set(launchables_xml "")
set(binaries_xml "")
set(screenshots_xml "")
set(screenshot_type default)
foreach(program IN LISTS FRACTAL_PROGRAMS)
  set(line "${${program}_line}")
  foreach(special "&:&amp;" "<:&lt;" ">:&gt;")
    string(REPLACE ":" ";" pair "${special}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(REPLACE "${from}" "${to}" line "${line}")
  endforeach()
  string(SUBSTRING "${line}" 0 1 initial)
  string(TOLOWER "${initial}" initial)
  string(SUBSTRING "${line}" 1 -1 rest)
  string(APPEND programs_xml "      <li>${program}, ${initial}${rest}.</li>\n")
  set(entry ${FRACTAL_ENTRY_PREFIX}${program}.desktop)
  string(APPEND launchables_xml "  <launchable type=\"desktop-id\">${entry}</launchable>\n")
  foreach(exe IN LISTS ${program}_executables)
    string(APPEND binaries_xml "    <binary>${exe}</binary>\n")
  endforeach()
  string(APPEND screenshots_xml "    <screenshot type=\"${screenshot_type}\">\n"
         "      <caption>${line}</caption>\n"
         "      <image>${FRACTALS_SITE_URL}pictures/${program}.png</image>\n    </screenshot>\n")
  set(screenshot_type extra)
endforeach()
string(APPEND binaries_xml "    <binary>fractals-headless</binary>\n")
set(metainfo ${CMAKE_BINARY_DIR}/share/${FRACTALS_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/share/fractals.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The documentation: the README with the pictures it shows, the copyright and the changelog,
# compressed as Debian keeps it.
set(changelog ${CMAKE_BINARY_DIR}/share/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${FRACTALS_CHANGELOG} ${CMAKE_BINARY_DIR}/share/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/share/changelog
  DEPENDS ${FRACTALS_CHANGELOG} VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/share/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
