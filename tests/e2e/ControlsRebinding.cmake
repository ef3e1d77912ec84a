# The settings' controls page walked in the real executable by --input-script: a key rebound, a
# conflict swapped, the match played with the new key, the settings opened from the pause menu and
# left back into the paused match. Headless nothing is written; in a window (with Xvfb, when
# installed) the bindings land at once in $XDG_CONFIG_HOME/noggin-league/bindings.txt.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Clicks are on the 1280 x 720 canvas: SETTINGS at the bottom right of the main menu, the CONTROLS
# row, the keyboard cells of JUMP and OVERHEAD KICK; the pause menu's SETTINGS.
set(rebind [=[
480 click 700 660
520 click 640 535
560 click 640 275
580 key J
620 click 640 395
640 key K
680 screenshot controls.png
700 key Escape
720 key Escape
]=])
file(WRITE ${WORK_DIR}/walk.txt "${rebind}" [=[
800 click 1030 200
880 key Return
900 key Return
1100 key Space
1500 key-down J
1530 screenshot jump.png
1540 key-up J
1600 key Escape
1700 click 360 520
1760 screenshot pause-settings.png
1800 key Escape
1860 screenshot paused.png
1900 key Escape
2000 quit
]=])
execute_process(COMMAND ${GAME} --headless --seed 4 --data-dir ${WORK_DIR}/profile --input-script walk.txt
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
set(log "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scripted run failed (${rc}):\n${log}")
endif()
foreach(expected "controls: Jump = J\n" "controls: OverHead = K; Kick = L\n" "scene \"Level\" loaded")
  string(FIND "${log}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the run never said \"${expected}\":\n${log}")
  endif()
endforeach()
foreach(shot controls jump pause-settings paused)
  if(NOT EXISTS ${WORK_DIR}/${shot}.png)
    message(FATAL_ERROR "the script's screenshot ${shot}.png was not written")
  endif()
endforeach()
if(EXISTS ${WORK_DIR}/profile/config/bindings.txt)
  message(FATAL_ERROR "a headless run must not write the desktop's bindings.txt")
endif()

find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  file(WRITE ${WORK_DIR}/window.txt "${rebind}" "800 quit\n")
  set(home ${WORK_DIR}/home)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=${home}/config
                          XDG_DATA_HOME=${home}/data XDG_CACHE_HOME=${home}/cache XDG_STATE_HOME=${home}/state
                          ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --width 1280 --input-script window.txt
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the windowed run failed (${rc}):\n${out}\n${err}")
  endif()
  set(file ${home}/config/noggin-league/bindings.txt)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the rebinding was not kept in ${file}:\n${out}\n${err}")
  endif()
  file(READ ${file} kept)
  foreach(line "Jump = J, Up, PadA" "OverHead = K, PadY" "Kick = L, S, PadX" "Left = A, Left, PadDPadLeft, PadStickLeft")
    string(FIND "${kept}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "bindings.txt lacks \"${line}\":\n${kept}")
    endif()
  endforeach()
endif()
