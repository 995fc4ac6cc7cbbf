# The binary Debian package, made by CPack's Debian generator from the install rules (under /usr):
# `cpack --config BUILD/CPackConfig.cmake`, which ./fractals package runs on a release build. Its
# dependencies are worked out from the binaries (dpkg-shlibdeps), the binaries are stripped and
# keep their build ids, and every file is root's, with the usual modes.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fractals)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT ${FRACTALS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FRACTALS_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FRACTALS_SITE_URL})
# The synopsis, then the extended description (CPack indents it, an empty line parts it), each
# program named with the phrase of its NAME.json.
set(described "")
list(LENGTH FRACTAL_PROGRAMS count)
set(index 0)
foreach(program IN LISTS FRACTAL_PROGRAMS)
  math(EXPR index "${index} + 1")
  if(index GREATER 1 AND index EQUAL count)
    string(APPEND described " and ")
  elseif(index GREATER 1)
    string(APPEND described ", ")
  endif()
  string(APPEND described "${program} (${${program}_package})")
endforeach()
set(paragraph "${FRACTAL_PROGRAM_COUNT_CAPITAL} small programs that each grow a fractal cluster \
on a 640 x 480, 16-colour screen, by one rule of the diffusion-limited-aggregation family: \
${described}. Each opens with a bilingual (Dutch and English) title screen, plays a short tone, \
waits for a key and grows its cluster in a window, at the pace of a period display.")
set(forms "Every program comes in two forms (NAME and NAME${FRACTAL_SECOND_FORM_SUFFIX}). The \
headless runner replays any of them deterministically and writes traces, pictures and \
recordings.")
# Lines of at most 75 characters, as Debian's checkers want them.
function(wrapped text out)
  string(REPLACE " " ";" words "${text}")
  set(result "")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER 75)
      string(APPEND result "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${result}${line}" PARENT_SCOPE)
endfunction()
wrapped("${paragraph}" paragraph)
wrapped("${forms}" forms)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "grow fractal clusters on a 16-colour screen\n${paragraph}\n\n${forms}")
include(CPack)
