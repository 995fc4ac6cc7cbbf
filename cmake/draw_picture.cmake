# Draws a program's picture (and, given GIF, its recording) with the headless runner: its run of
# programs.tsv, which may stop blocked in its last key wait (status 3) with the finished cluster
# on the screen.
# usage: cmake -DRUNNER=HEADLESS -DNAME=PROGRAM -DSEED=N -DKEYS=SCRIPT -DPNG=FILE
#              [-DGIF=FILE -DGIF_SPEED=X] -P draw_picture.cmake
set(outputs --png "${PNG}")
if(GIF)
  list(APPEND outputs --gif "${GIF}" --gif-speed "${GIF_SPEED}")
endif()
execute_process(COMMAND "${RUNNER}" "${NAME}" --seed "${SEED}" --keys "${KEYS}" ${outputs}
                RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_QUIET)
if(NOT status STREQUAL "0" AND NOT status STREQUAL "3")
  string(STRIP "${said}" said)
  message(FATAL_ERROR "${NAME}'s picture: the runner ended with status ${status}: ${said}")
endif()
