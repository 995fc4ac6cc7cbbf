# Run by `cmake --install` (see install.cmake): writes the menu entry of every program from one
# template, its Exec naming the first form's executable where it is installed and its action the
# second form's, and installs the entries.
# Inputs: programs, programs_table, entry_prefix, template, entry_dir (where to write them), bindir,
# datadir.
# The words every entry is found by, besides its program's own (programs.tsv).
set(common_keywords "fractal;diffusion-limited aggregation;DLA;cluster;")

include("${CMAKE_CURRENT_LIST_DIR}/programs.cmake")
# A relative prefix is taken from the folder cmake --install runs in (the current source folder
# of the install script).
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(ABSOLUTE_PATH bindir BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE bin)
cmake_path(ABSOLUTE_PATH datadir BASE_DIRECTORY "${prefix}" NORMALIZE OUTPUT_VARIABLE data)
# Installs to other places at the same time (a package being made) write entries of their own.
string(SHA1 destination "${prefix} $ENV{DESTDIR}")
string(APPEND entry_dir "/${destination}")

# The Exec value that runs the installed executable: its path quoted as one argument (it may hold
# spaces), then escaped as a string value.
function(exec_of exe out)
  set(path "${bin}/${exe}")
  foreach(special "\\" "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" path "${path}")
  endforeach()
  string(REPLACE "%" "%%" path "${path}")
  string(REPLACE "\\" "\\\\" path "${path}")
  set(${out} "\"${path}\"" PARENT_SCOPE)
endfunction()

set(entries)
foreach(program IN LISTS programs)
  foreach(field line generic_name keywords)
    if(NOT DEFINED ${program}_${field})
      message(FATAL_ERROR "no ${field} for ${program} in ${programs_table}")
    endif()
  endforeach()
  string(SUBSTRING ${program} 0 1 initial)
  string(TOUPPER ${initial} initial)
  string(SUBSTRING ${program} 1 -1 rest)
  set(entry_name "${initial}${rest}")
  set(entry_generic_name "${${program}_generic_name}")
  set(entry_comment "${${program}_line}")
  string(REPLACE ", " ";" keywords "${${program}_keywords}")
  set(entry_keywords "${keywords};${common_keywords}")
  set(entry_id "${entry_prefix}${program}")
  exec_of(${program} entry_exec)
  exec_of(${${program}_second_executable} entry_second_exec)
  configure_file("${template}" "${entry_dir}/${entry_id}.desktop" @ONLY)
  list(APPEND entries "${entry_dir}/${entry_id}.desktop")
endforeach()
file(INSTALL ${entries} DESTINATION "${data}/applications")
