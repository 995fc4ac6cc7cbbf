# Run by `cmake --install` (see install.cmake): writes the manual page with the release's version
# and date and the folder of the installed README (its SEE ALSO), compressed as man pages are
# kept, and installs it, with a link to it under every executable's name.
# Inputs: page (the template), page_dir (where to write it, and where the links are), links,
# version, date, mandir, docdir.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(ABSOLUTE_PATH docdir BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE doc)
cmake_path(ABSOLUTE_PATH mandir BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE man)
set(PROJECT_VERSION "${version}")
set(FRACTALS_RELEASE_DATE "${date}")
# A folder with a roff control character in it would be read as a request.
string(REPLACE "\\" "\\e" FRACTALS_DOC_DIR "${doc}")
configure_file("${page}" "${page_dir}/fractals.6" @ONLY)
file(REMOVE "${page_dir}/fractals.6.gz")
execute_process(COMMAND gzip -9n "${page_dir}/fractals.6" COMMAND_ERROR_IS_FATAL ANY)
set(files "${page_dir}/fractals.6.gz")
foreach(link IN LISTS links)
  list(APPEND files "${page_dir}/${link}.6.gz")
endforeach()
file(INSTALL ${files} DESTINATION "${man}/man6")
