# Drives the real executable with bad flags and hostile files: each stops with one clear message
# and a consistent status (2 with the usage for a bad flag, 1 for bad content), and a good run is
# not disturbed.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_exit code)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL ${code})
    message(FATAL_ERROR "expected exit ${code}, got ${rc}: ${ARGN}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  set(last_out "${out}${err}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK_DIR}/a-file "not a folder")
# One bad flag per entry; "|" separates a flag from its value, "=" gives an empty value.
set(bad_flags
    "--frames|99999999999"
    "--frames|0"
    "--seed="
    "--headless=no"
    "--sandbox=yes"
    "--server-url|ftp://example.org"
    "--server-url="
    "--data-dir|${WORK_DIR}/a-file"
    "--data-dir="
    "--screenshot|${WORK_DIR}/a-file/shot.png"
    "--screenshot|${WORK_DIR}"
    "--screenshot=")
foreach(bad IN LISTS bad_flags)
  string(REPLACE "|" ";" arguments "${bad}")
  if(NOT bad MATCHES "^--frames")
    list(APPEND arguments --frames 10)
  endif()
  expect_exit(2 ${GAME} --headless ${arguments})
  if(NOT last_out MATCHES "Usage")
    message(FATAL_ERROR "${bad} must print the usage:\n${last_out}")
  endif()
endforeach()
expect_exit(0 ${GAME} --headless=true --frames 5 --data-dir ${WORK_DIR}/plain)

# A number beyond a double in a content file: the one message naming file and entry, status 1.
file(COPY ${ASSETS_DIR}/content DESTINATION ${WORK_DIR}/assets)
file(READ ${WORK_DIR}/assets/content/upgrades.json upgrades)
string(REGEX REPLACE "\"bkPrice\": [0-9]+" "\"bkPrice\": 1e400" upgrades "${upgrades}")
file(WRITE ${WORK_DIR}/assets/content/upgrades.json "${upgrades}")
expect_exit(1 ${CMAKE_COMMAND} -E env NOGGIN_ASSETS_DIR=${WORK_DIR}/assets
            ${GAME} --headless --frames 10 --data-dir ${WORK_DIR}/content)
if(NOT last_out MATCHES "upgrades.json: bkPrice: the number is too large")
  message(FATAL_ERROR "the number out of range must be named:\n${last_out}")
endif()
