# The release: its version is the project's (project() in CMakeLists.txt); share/changelog, in
# Debian's format, says when each release was made, by whom and what it brought. The manual page,
# the package and the metainfo take them from here.
# Sets FRACTALS_RELEASE_DATE (YYYY-MM-DD), FRACTALS_MAINTAINER ("Name <address>") and
# FRACTALS_RELEASES (the metainfo's <release> elements, newest first).
set(FRACTALS_CHANGELOG ${CMAKE_SOURCE_DIR}/share/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FRACTALS_CHANGELOG})
file(STRINGS ${FRACTALS_CHANGELOG} changelog_lines)

# An entry's lines end with its signature (" -- Name <address>  Date"); one without it would let
# the next entry's signature pass for its own.
function(refuse_unsigned_entry)
  if(NOT release_version STREQUAL "")
    message(FATAL_ERROR "The entry ${release_version} of ${FRACTALS_CHANGELOG} has no "
                        "\" -- Name <address>  Date\" line")
  endif()
endfunction()

set(month_numbers Jan 01 Feb 02 Mar 03 Apr 04 May 05 Jun 06 Jul 07 Aug 08 Sep 09 Oct 10 Nov 11
    Dec 12)
set(FRACTALS_RELEASES "")
set(release_version "")
set(release_notes "")
set(newest_version "")
foreach(line IN LISTS changelog_lines)
  string(REPLACE "&" "&amp;" line "${line}")
  string(REPLACE "<" "&lt;" line "${line}")
  string(REPLACE ">" "&gt;" line "${line}")
  if(line MATCHES "^fractals \\(([^)]+)\\) ")
    refuse_unsigned_entry()
    set(release_version ${CMAKE_MATCH_1})
    set(release_notes "")
    if(NOT newest_version)
      set(newest_version ${release_version})
      if(NOT newest_version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "The project's version is ${PROJECT_VERSION}, but the newest entry "
                            "of ${FRACTALS_CHANGELOG} is ${newest_version}: add its entry.")
      endif()
    endif()
  elseif(line MATCHES "^  \\* (.*)$")
    string(APPEND release_notes "</li><li>${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    (.*)$")
    string(APPEND release_notes " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- (.+ &lt;.+&gt;)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    string(REPLACE "&lt;" "<" maintainer "${CMAKE_MATCH_1}")
    string(REPLACE "&gt;" ">" maintainer "${maintainer}")
    set(day ${CMAKE_MATCH_2})
    list(FIND month_numbers ${CMAKE_MATCH_3} month_at)
    if(month_at LESS 0)
      message(FATAL_ERROR "${FRACTALS_CHANGELOG} dates ${release_version} in a month called "
                          "${CMAKE_MATCH_3}")
    endif()
    math(EXPR month_at "${month_at} + 1")
    list(GET month_numbers ${month_at} month)
    if(day LESS 10)
      set(day 0${day})
    endif()
    set(date ${CMAKE_MATCH_4}-${month}-${day})
    if(NOT FRACTALS_RELEASES)  # the newest
      set(FRACTALS_RELEASE_DATE ${date})
      set(FRACTALS_MAINTAINER ${maintainer})
    endif()
    string(SUBSTRING "${release_notes}" 5 -1 release_notes)  # the first "</li>"
    string(APPEND FRACTALS_RELEASES
           "    <release version=\"${release_version}\" date=\"${date}\">\n"
           "      <description>\n        <ul>\n          ${release_notes}</li>\n"
           "        </ul>\n      </description>\n    </release>\n")
    set(release_version "")
  endif()
endforeach()
refuse_unsigned_entry()
if(NOT FRACTALS_RELEASE_DATE)
  message(FATAL_ERROR "${FRACTALS_CHANGELOG} holds no release entry")
endif()
