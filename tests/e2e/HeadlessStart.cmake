# Drives the real executable: flags, a headless run from "_preload" to "Menu", a match
# started from the command line, bad match flags and bad content.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_exit code)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL ${code})
    message(FATAL_ERROR "expected exit ${code}, got ${rc}: ${ARGN}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  set(last_out "${out}${err}" PARENT_SCOPE)
endfunction()

expect_exit(0 ${GAME} --version)
if(NOT last_out MATCHES "noggin-league [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version printed: ${last_out}")
endif()
expect_exit(0 ${GAME} --help)
if(NOT last_out MATCHES "--headless" OR NOT last_out MATCHES "--data-dir")
  message(FATAL_ERROR "--help does not list the flags: ${last_out}")
endif()
expect_exit(2 ${GAME} --no-such-flag)
if(NOT last_out MATCHES "Usage")
  message(FATAL_ERROR "an unknown flag must print the usage: ${last_out}")
endif()
expect_exit(2 ${GAME} --headless --frames zero)
expect_exit(2 ${GAME} --headless --seed -5)

# The menu opens once the SDK stand-in answers (headless: a fixed number of frames after it is
# asked), at the latest after 3 s of game time: 360 frames.
expect_exit(0 ${GAME} --headless --frames 420 --seed 7 --data-dir ${WORK_DIR}/profile)
if(NOT last_out MATCHES "scene \"_preload\" loaded" OR NOT last_out MATCHES "scene \"Menu\" loaded")
  message(FATAL_ERROR "the run did not go from _preload to Menu:\n${last_out}")
endif()
if(NOT EXISTS ${WORK_DIR}/profile/prefs.sqlite)
  message(FATAL_ERROR "no preference store in the data folder")
endif()
if(NOT EXISTS ${WORK_DIR}/profile/logs/noggin-league.log)
  message(FATAL_ERROR "no log file in the data folder")
endif()
file(READ ${WORK_DIR}/profile/logs/noggin-league.log log_text)
if(NOT log_text MATCHES "scene \"Menu\" loaded")
  message(FATAL_ERROR "the log file misses the scene loads:\n${log_text}")
endif()

# A match straight from the command line: the start-up, the menu handing over, the level.
expect_exit(0 ${GAME} --level --league 2 --game 4 --headless --frames 700 --seed 3 --data-dir ${WORK_DIR}/match)
if(NOT last_out MATCHES "scene \"Level\" loaded")
  message(FATAL_ERROR "--level did not open the level:\n${last_out}")
endif()
if(last_out MATCHES "exception in|building scene")
  message(FATAL_ERROR "the level logged a failure:\n${last_out}")
endif()
expect_exit(0 ${GAME} --level --random --headless --frames 400 --seed 5 --data-dir ${WORK_DIR}/random)
if(NOT last_out MATCHES "scene \"Level\" loaded")
  message(FATAL_ERROR "--level --random did not open the level:\n${last_out}")
endif()

# Bad match flags print the usage and exit 2.
foreach(bad "--level;--league;6" "--level;--league;-1" "--level;--game;10" "--league;1" "--random"
            "--level;--random;--game;2")
  expect_exit(2 ${GAME} ${bad} --headless --frames 10)
  if(NOT last_out MATCHES "Usage")
    message(FATAL_ERROR "${bad} must print the usage: ${last_out}")
  endif()
endforeach()

# Content that does not check out stops the start with one message naming the file, exit 1.
file(COPY ${ASSETS_DIR}/content DESTINATION ${WORK_DIR}/badassets)
file(READ ${WORK_DIR}/badassets/content/match.json match_json)
string(REPLACE "\"beginTime\": 90.0" "\"beginTime\": \"ninety\"" match_json "${match_json}")
file(WRITE ${WORK_DIR}/badassets/content/match.json "${match_json}")
expect_exit(1 ${CMAKE_COMMAND} -E env NOGGIN_ASSETS_DIR=${WORK_DIR}/badassets
            ${GAME} --level --headless --frames 10 --data-dir ${WORK_DIR}/bad)
if(NOT last_out MATCHES "match.json" OR NOT last_out MATCHES "beginTime")
  message(FATAL_ERROR "bad content must be named in the message:\n${last_out}")
endif()

# The simulation: a report per match and the totals, the same for the same seed (the last line, the
# speed, depends on the machine) from the same fresh profile.
function(simulate_report var dir)
  execute_process(COMMAND ${GAME} --simulate 1 --league 1 --game 2 --seed 5 --data-dir ${WORK_DIR}/${dir}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--simulate failed (${rc}):\n${out}\n${err}")
  endif()
  string(REGEX REPLACE "simulated [^\n]*\n$" "" out "${out}")
  set(${var} "${out}" PARENT_SCOPE)
endfunction()
simulate_report(first sim1)
simulate_report(second sim2)
if(NOT first MATCHES "match 1: you [0-9]+ - [0-9]+ opponents, (victory|defeat)" OR NOT first MATCHES "totals: 1 matches")
  message(FATAL_ERROR "--simulate printed no match report:\n${first}")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed gave two reports:\n${first}\n---\n${second}")
endif()
expect_exit(2 ${GAME} --league 1)
expect_exit(2 ${GAME} --simulate 0)
expect_exit(2 ${GAME} --simulate 2 --level)

# --simulate-career: its strategy flag needs it, it takes a known strategy, it plays the whole
# career (no match flags, no --simulate or --level beside it) and starts from an empty data folder.
file(MAKE_DIRECTORY ${WORK_DIR}/career-used)
file(WRITE ${WORK_DIR}/career-used/prefs.sqlite "")
foreach(bad "--strategy|heads-first"
            "--simulate-career|--strategy|spend-it-all"
            "--simulate-career|--strategy="
            "--simulate-career|--simulate|2"
            "--simulate-career|--level"
            "--simulate-career|--league|1"
            "--simulate-career|--random"
            "--simulate-career|--jobs|2"
            "--simulate-career=yes"
            "--simulate-career|--data-dir|${WORK_DIR}/career-used")
  string(REPLACE "|" ";" arguments "${bad}")
  expect_exit(2 ${GAME} ${arguments})
  if(NOT last_out MATCHES "Usage")
    message(FATAL_ERROR "${bad} must print the usage:\n${last_out}")
  endif()
endforeach()
