# Run by `cmake --install` (see install.cmake): writes the manual page with the release's version
# and date and the folder of the installed README (its SEE ALSO), compressed as man pages are
# kept, and installs it, with a link to it under every executable's name.
# Inputs: page (the template), page_dir (where the links are, and it is written), links,
# version, date, mandir, docdir, programs_table (each program's line in the page).
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(ABSOLUTE_PATH docdir BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE doc)
cmake_path(ABSOLUTE_PATH mandir BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE man)
# Installs to other places at the same time (a package being made) write pages of their own.
string(SHA1 destination "${prefix} $ENV{DESTDIR}")
set(page_file "${page_dir}/${destination}/fractals.6")
include("${CMAKE_CURRENT_LIST_DIR}/programs.cmake")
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
