# Reads the table of programs (programs.tsv) into FRACTAL_PROGRAMS, their executables (NAME and
# NAME-2 each) into FRACTAL_EXECUTABLES and, for each program NAME,
# NAME_end_keys, NAME_picture_seed, NAME_picture_keys, NAME_picture_speed, NAME_generic_name,
# NAME_keywords and NAME_line.
# Included by the build and by the install scripts; `programs_table` names the table.
file(STRINGS "${programs_table}" program_rows REGEX "^[^#]")
set(FRACTAL_PROGRAMS)
set(FRACTAL_EXECUTABLES)
foreach(row IN LISTS program_rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(LENGTH fields count)
  if(NOT count EQUAL 8)
    message(FATAL_ERROR "${programs_table}: a row needs 8 fields separated by tabs: ${row}")
  endif()
  list(GET fields 0 name)
  list(APPEND FRACTAL_PROGRAMS ${name})
  list(APPEND FRACTAL_EXECUTABLES ${name} ${name}-2)
  set(column 1)
  foreach(field end_keys picture_seed picture_keys picture_speed generic_name keywords line)
    list(GET fields ${column} ${name}_${field})
    math(EXPR column "${column} + 1")
  endforeach()
endforeach()
