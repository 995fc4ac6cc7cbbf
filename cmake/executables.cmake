# Prints each program of the table (programs.tsv) with its executables, a line each, separated by
# tabs: cmake -P cmake/executables.cmake, for the scripts that have no build folder to read.
set(programs_table "${CMAKE_CURRENT_LIST_DIR}/../programs.tsv")
include("${CMAKE_CURRENT_LIST_DIR}/programs.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${FRACTAL_EXECUTABLES_TABLE}")
