# Reads the table of programs (programs.tsv, and the table `extra_programs_table` names, if any)
# and each program's facts (NAME/NAME.json, beside its code). Sets:
#   FRACTAL_PROGRAMS, FRACTAL_EXECUTABLES (each program's two executables, NAME and
#   NAME${FRACTAL_SECOND_FORM_SUFFIX}), FRACTAL_PROGRAM_COUNT (in words: "five") and
#   FRACTAL_PROGRAM_COUNT_CAPITAL ("Five"), FRACTAL_EXECUTABLES_TABLE (a line per program: its
#   name and its executables, separated by tabs; the build writes it into executables.tsv for the
#   tests' scripts, and cmake/executables.cmake prints it), and for each
#   program NAME:
#   from its row: NAME_end_keys, NAME_picture_seed, NAME_picture_keys, NAME_picture_speed,
#     NAME_generic_name, NAME_keywords, NAME_line;
#   NAME_folder (its sources), NAME_executables, NAME_second_executable;
#   from NAME.json (docs/architecture.md, "Adding a program"): NAME_end, NAME_guide,
#     NAME_after_title and NAME_dutch (JSON),
#     NAME_count (JSON, or empty), NAME_looks (JSON, or empty), NAME_icon_crop (a list),
#     NAME_package (a phrase), NAME_manual (roff lines).
# Included by the build and by the install scripts; `programs_table` names the table.

# Read by scripts too, which start with the oldest policies.
cmake_policy(VERSION 3.25)

# The suffix of the second form's executables ("murvane-2"); the first form's carry none. The
# build passes it on to the console services, the catalog, the page and the scripts.
set(FRACTAL_SECOND_FORM_SUFFIX -2)

# The ways a run ends, as the page and its tests meet them: a bell and the end (bell), a bell and
# one more key (bell_then_key), or a cell size of 0 typed (size_zero).
set(FRACTAL_ENDS bell bell_then_key size_zero)

set(FRACTAL_PROGRAMS)
set(FRACTAL_EXECUTABLES)

# The field `field` of the facts being read (NAME.json) into `out`: its JSON text for an array or
# an object, its value otherwise, or `default` when it is absent.
macro(program_fact field out default)
  string(JSON fact_type ERROR_VARIABLE fact_error TYPE "${facts}" ${field})
  if(fact_error)
    set(${out} "${default}")
  elseif(fact_type STREQUAL "NULL")
    set(${out} "${default}")
  else()
    string(JSON ${out} GET "${facts}" ${field})
  endif()
endmacro()

# `text` as a JSON string, or null when it is empty.
function(json_string text out)
  if(text STREQUAL "")
    set(${out} null PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The elements of a JSON array of strings, joined by `separator` (";" makes a CMake list).
function(json_strings json separator out)
  set(items "")
  string(JSON count LENGTH "${json}")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON item GET "${json}" ${i})
      if(i GREATER 0)
        string(APPEND items "${separator}")
      endif()
      string(APPEND items "${item}")
    endforeach()
  endif()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

macro(read_programs_table table)
  set(table_file "${table}")
  cmake_path(GET table_file PARENT_PATH table_dir)
  file(STRINGS "${table}" program_rows REGEX "^[^#]")
  foreach(row IN LISTS program_rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(LENGTH fields count)
    if(NOT count EQUAL 8)
      message(FATAL_ERROR "${table}: a row needs 8 fields separated by tabs: ${row}")
    endif()
    list(GET fields 0 name)
    if(name IN_LIST FRACTAL_PROGRAMS)
      message(FATAL_ERROR "${table}: a second row for ${name}")
    endif()
    list(APPEND FRACTAL_PROGRAMS ${name})
    set(${name}_folder "${table_dir}/${name}")
    set(${name}_second_executable ${name}${FRACTAL_SECOND_FORM_SUFFIX})
    set(${name}_executables ${name} ${${name}_second_executable})
    list(APPEND FRACTAL_EXECUTABLES ${${name}_executables})
    set(column 1)
    foreach(field end_keys picture_seed picture_keys picture_speed generic_name keywords line)
      list(GET fields ${column} ${name}_${field})
      math(EXPR column "${column} + 1")
    endforeach()

    set(facts_file "${${name}_folder}/${name}.json")
    if(NOT EXISTS "${facts_file}")
      message(FATAL_ERROR "${name} has a row in ${table} but no ${facts_file}")
    endif()
    file(READ "${facts_file}" facts)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${facts_file}")
    program_fact(end ${name}_end "")
    if(NOT ${name}_end IN_LIST FRACTAL_ENDS)
      message(FATAL_ERROR "${facts_file}: \"end\" is one of ${FRACTAL_ENDS}, not "
                          "\"${${name}_end}\"")
    endif()
    program_fact(guide ${name}_guide "[]")
    program_fact(after_title after_title "")
    json_string("${after_title}" ${name}_after_title)
    program_fact(dutch ${name}_dutch "{}")
    program_fact(count ${name}_count "")
    program_fact(looks ${name}_looks "")
    program_fact(icon_crop icon_crop "[]")
    json_strings("${icon_crop}" ";" ${name}_icon_crop)
    program_fact(package ${name}_package "${name}")
    program_fact(manual manual "[]")
    json_strings("${manual}" "\n" ${name}_manual)
  endforeach()
endmacro()

read_programs_table("${programs_table}")
if(extra_programs_table)
  read_programs_table("${extra_programs_table}")
endif()

set(FRACTAL_EXECUTABLES_TABLE "")
foreach(program IN LISTS FRACTAL_PROGRAMS)
  list(JOIN ${program}_executables "\t" executables)
  string(APPEND FRACTAL_EXECUTABLES_TABLE "${program}\t${executables}\n")
endforeach()

list(LENGTH FRACTAL_PROGRAMS program_count)
set(count_words one two three four five six seven eight nine ten eleven twelve)
if(program_count LESS_EQUAL 12)
  math(EXPR word "${program_count} - 1")
  list(GET count_words ${word} FRACTAL_PROGRAM_COUNT)
else()
  set(FRACTAL_PROGRAM_COUNT ${program_count})
endif()
string(SUBSTRING "${FRACTAL_PROGRAM_COUNT}" 0 1 initial)
string(TOUPPER "${initial}" initial)
string(SUBSTRING "${FRACTAL_PROGRAM_COUNT}" 1 -1 rest)
set(FRACTAL_PROGRAM_COUNT_CAPITAL "${initial}${rest}")
