# Matches played on worker processes give the same report as one process, in match order; only
# the last line (the real-time speed) may differ.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(simulate result)
  execute_process(COMMAND ${GAME} --simulate 4 --random --seed 5 ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${ARGN}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  string(REGEX REPLACE "simulated [^\n]*\n$" "" report "${out}")
  if(report STREQUAL out)
    message(FATAL_ERROR "no speed line at the end: ${ARGN}\n${out}")
  endif()
  set(${result} "${report}" PARENT_SCOPE)
endfunction()

simulate(one --jobs 1 --data-dir ${WORK_DIR}/one)
# Three workers for four matches: one slice holds two, and each copies the given data folder.
file(MAKE_DIRECTORY ${WORK_DIR}/three)
file(WRITE ${WORK_DIR}/three/unrelated.txt "kept")
simulate(three --jobs 3 --data-dir ${WORK_DIR}/three)
if(NOT one MATCHES "match 4: " OR NOT one MATCHES "totals: 4 matches")
  message(FATAL_ERROR "the report misses matches:\n${one}")
endif()
if(NOT one STREQUAL three)
  message(FATAL_ERROR "--jobs 3 differs from --jobs 1\n--jobs 1:\n${one}\n--jobs 3:\n${three}")
endif()

foreach(bad "--simulate 1 --jobs 0" "--simulate 1 --jobs 65" "--simulate 1 --jobs two"
            "--headless --frames 1 --jobs 2")
  separate_arguments(args UNIX_COMMAND "${bad}")
  execute_process(COMMAND ${GAME} ${args} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "Usage")
    message(FATAL_ERROR "${bad}: expected the usage and exit 2, got ${rc}\n${err}")
  endif()
endforeach()
