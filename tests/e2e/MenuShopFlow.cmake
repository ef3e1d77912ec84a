# Drives the real executable by keyboard through --input-script: a first start makes the store
# from an empty data folder, money is set in it with sqlite3, then the second start takes the
# daily reward, buys a Legend head in the heads screen (asked on the awards dialog) and one speed
# level in the upgrades screen, and starts a quick match. The store and the match's log must show
# the purchases; a career game started from that store plays the bought head.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
find_program(SQLITE3 sqlite3 REQUIRED)

function(run_game name)
  execute_process(COMMAND ${GAME} --headless --seed 7 --data-dir ${WORK_DIR}/profile ${ARGN}
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 180)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${rc}):\n${out}\n${err}")
  endif()
  set(log "${out}${err}" PARENT_SCOPE)
endfunction()
function(sql statement)
  execute_process(COMMAND ${SQLITE3} ${WORK_DIR}/profile/prefs.sqlite "${statement}"
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 failed on: ${statement}")
  endif()
  set(value "${value}" PARENT_SCOPE)
endfunction()
function(stored key expected)
  sql("SELECT value FROM prefs WHERE key = '${key}'")
  if(NOT value STREQUAL "${expected}")
    message(FATAL_ERROR "prefs.sqlite: ${key} is \"${value}\", expected \"${expected}\"")
  endif()
endfunction()

run_game(first --frames 400)
stored(PlayerLeague 1)
stored(PlayerIndex 35)
sql("INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('MoneyCount', 0, 1500000)")

# The menu opens by frame 361 at the latest; screens slide in within 0.3 s.
file(WRITE ${WORK_DIR}/shop.txt [=[
# the second visit's daily reward: show the focus on TAKE, take it
480 key Return
500 key Return
# CAREER is focused: down to HEADS, open it
620 key Down
640 key Down
720 key Return
# the grid shows the first head's country: its current head, then the locked Legend head
880 key Down
920 key Right
940 screenshot heads.png
960 key Return
# the awards dialog keeps the focus on YES
1000 screenshot dialog.png
1040 key Return
1120 key Escape
# back on HEADS, which opened the screen: down to UPGRADES, open it; Tab past the seven tabs to
# the buy button
1240 key Down
1320 key Return
1420 key Tab
1430 key Tab
1440 key Tab
1450 key Tab
1460 key Tab
1470 key Tab
1480 key Tab
1520 key Return
1560 screenshot upgrades.png
# Tab past the refund button to BACK (the back key does nothing in upgrades)
1580 key Tab
1590 key Tab
1620 key Return
# the focus is back on UPGRADES: up twice to QUICK MATCH
1700 key Up
1720 key Up
1760 screenshot menu.png
1780 key Return
1900 screenshot match.png
1920 quit
]=])
run_game(shop --input-script shop.txt)
string(REGEX MATCHALL "scene \"[A-Za-z_]+\" loaded" loads "${log}")
string(REPLACE ";" "\n" loads "${loads}")
if(NOT loads STREQUAL "scene \"_preload\" loaded\nscene \"Menu\" loaded\nscene \"Level\" loaded")
  message(FATAL_ERROR "the flow went otherwise:\n${loads}\n---\n${log}")
endif()
foreach(shot heads dialog upgrades menu match)
  if(NOT EXISTS ${WORK_DIR}/${shot}.png)
    message(FATAL_ERROR "the script's screenshot ${shot}.png was not written")
  endif()
endforeach()

# Legend head 40 at roster position 40 for 1,000,000C, speed level 1 for 3,200C, the reward 2,000C.
stored(OpenedPlayers_2_40 1)
stored(PlayerLeague 2)
stored(PlayerIndex 40)
stored(ButtonIndex 40)
stored(UpgradeSpeed 1)
stored(MoneyCount 498800)
stored(IsRandGame 1)
# A quick match plays a random head; the speed level acts on it.
if(NOT log MATCHES "the human plays with skills speed [0-9]+, kick [0-9]+, jump [0-9]+ and levels speed 1, kick 0, jump 0")
  message(FATAL_ERROR "the quick match did not play speed level 1:\n${log}")
endif()

# A career game from the same store plays the bought head with the level.
run_game(career --level --league 0 --game 0 --frames 300)
if(NOT log MATCHES "the human plays with skills speed 108, kick 128, jump 124 and levels speed 1, kick 0, jump 0")
  message(FATAL_ERROR "the career game did not play the bought head with speed level 1:\n${log}")
endif()
