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

# The menu opens once the SDK stand-in answers (on a worker thread, in real time), at the latest
# after 3 s of game time: 360 frames.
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
