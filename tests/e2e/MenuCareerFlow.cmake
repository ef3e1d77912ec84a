# Drives the real executable by keyboard through --input-script, from an empty data folder: the
# main menu, the career, league 0's first game won (the level's test shortcut on F9), the pause
# menu's quit back to the menu, the daily reward taken; then reads the store. Also a bad script.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
find_program(SQLITE3 sqlite3 REQUIRED)

# The menu opens by frame 361 at the latest (the start-up's 3 s); the slide-in takes 0.3 s.
file(WRITE ${WORK_DIR}/career.txt [=[
# main menu: the first Return shows the focus on CAREER, the second opens the career
480 key Return
500 key Return
560 screenshot career.png
# the focus has moved to league 0's cup: start its tournament
580 key Return
# the level: kick off, end the first period with the shortcut, play on, end the match 6:0
800 key Space
1000 key F9
1400 key Space
1600 key F9
# the next game's level: kick off, pause, down to QUIT, yes
2400 key Space
2600 key Escape
2660 key Down
2680 key Down
2700 key Return
2760 key Return
# back in the menu the daily reward waits: take it
3000 screenshot reward.png
3020 key Return
3040 key Return
3200 quit
]=])
execute_process(COMMAND ${GAME} --headless --seed 4 --data-dir ${WORK_DIR}/profile --input-script career.txt
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scripted run failed (${rc}):\n${out}\n${err}")
endif()
string(REGEX MATCHALL "scene \"[A-Za-z_]+\" loaded" loads "${out}${err}")
string(REPLACE ";" "\n" loads "${loads}")
if(NOT loads STREQUAL "scene \"_preload\" loaded\nscene \"Menu\" loaded\nscene \"Level\" loaded\nscene \"Level\" loaded\nscene \"Menu\" loaded")
  message(FATAL_ERROR "the flow went otherwise:\n${loads}\n---\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK_DIR}/career.png OR NOT EXISTS ${WORK_DIR}/reward.png)
  message(FATAL_ERROR "the script's screenshots were not written")
endif()

function(stored key expected)
  execute_process(COMMAND ${SQLITE3} ${WORK_DIR}/profile/prefs.sqlite "SELECT value FROM prefs WHERE key = '${key}'"
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT value STREQUAL "${expected}")
    message(FATAL_ERROR "prefs.sqlite: ${key} is \"${value}\", expected \"${expected}\"")
  endif()
endfunction()
stored(Won_0_0 1)       # the first game of league 0 won
stored(Game 0)          # the menu starts the league again from its first game
stored(CanRestart 2)
stored(League 0)
stored(MoneyCount 2000) # no goals with the shortcut; the daily reward taken once
stored(Launches 2)

# A bad line stops the start with its line number and exit 2.
file(WRITE ${WORK_DIR}/bad.txt "10 key Return\n20 press Escape\n")
execute_process(COMMAND ${GAME} --headless --data-dir ${WORK_DIR}/bad --input-script ${WORK_DIR}/bad.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT err MATCHES "bad.txt:2: unknown verb \"press\"")
  message(FATAL_ERROR "a bad script line must stop with its line number and exit 2 (got ${rc}):\n${out}\n${err}")
endif()
