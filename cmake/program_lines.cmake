# Sets PROGRAM_line to each program's one line in programs.tsv (its last field), at configure and
# at install time. Input: program_table (the path of programs.tsv).
file(STRINGS "${program_table}" program_rows REGEX "^[a-z]")
foreach(row IN LISTS program_rows)
  string(REGEX MATCH "^[a-z]+" row_name "${row}")
  string(REGEX MATCH "[^\t]+$" ${row_name}_line "${row}")
endforeach()
