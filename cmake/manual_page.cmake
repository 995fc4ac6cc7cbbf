# Run by `cmake --install` (see install.cmake): writes the manual page with the release's version
# and date and the folder of the installed README (its SEE ALSO), compressed as man pages are
# kept, and installs it, with a link to it under every executable's name.
# Inputs: page (the template), page_dir (where the links are, and it is written), links,
# version, date, mandir, docdir, programs_table and extra_programs_table (each program's names,
# its line and its paragraph of NAME.json in the page).
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(ABSOLUTE_PATH docdir BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE doc)
cmake_path(ABSOLUTE_PATH mandir BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE man)
# Installs to other places at the same time (a package being made) write pages of their own.
string(SHA1 destination "${prefix} $ENV{DESTDIR}")
set(page_file "${page_dir}/${destination}/fractals.6")
include("${CMAKE_CURRENT_LIST_DIR}/programs.cmake")
# Each program's two executables in the synopsis, its name in NAME and its line and paragraph in
# the description; roff writes a minus sign as \-.
string(REPLACE "-" "\\-" FRACTAL_MANUAL_SUFFIX "${FRACTAL_SECOND_FORM_SUFFIX}")
list(JOIN FRACTAL_PROGRAMS ", " FRACTAL_MANUAL_NAMES)
set(first_forms "")
set(second_forms "")
set(FRACTAL_MANUAL_PROGRAMS "")
foreach(program IN LISTS FRACTAL_PROGRAMS)
  if(NOT first_forms STREQUAL "")
    string(APPEND first_forms "|\n")
    string(APPEND second_forms "|\n")
  endif()
  string(APPEND first_forms ".B ${program}\n")
  string(APPEND second_forms ".B ${program}${FRACTAL_MANUAL_SUFFIX}\n")
  string(APPEND FRACTAL_MANUAL_PROGRAMS
         ".TP\n.B ${program}\n${${program}_line}.\n${${program}_manual}\n")
endforeach()
string(STRIP "${FRACTAL_MANUAL_PROGRAMS}" FRACTAL_MANUAL_PROGRAMS)
set(FRACTAL_MANUAL_SYNOPSIS "${first_forms}.br\n${second_forms}")
string(STRIP "${FRACTAL_MANUAL_SYNOPSIS}" FRACTAL_MANUAL_SYNOPSIS)
set(PROJECT_VERSION "${version}")
set(FRACTALS_RELEASE_DATE "${date}")
# A folder with a roff control character in it would be read as a request.
string(REPLACE "\\" "\\e" FRACTALS_DOC_DIR "${doc}")
configure_file("${page}" "${page_file}" @ONLY)
file(REMOVE "${page_file}.gz")
execute_process(COMMAND gzip -9n "${page_file}" COMMAND_ERROR_IS_FATAL ANY)
set(files "${page_file}.gz")
foreach(link IN LISTS links)
  list(APPEND files "${page_dir}/${link}.6.gz")
endforeach()
file(INSTALL ${files} DESTINATION "${man}/man6")
