# The desktop window: no display means one line and exit 1; the window flags; the first window
# fits a small screen and its size is remembered (with Xvfb, when installed).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_exit code)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL ${code})
    message(FATAL_ERROR "expected exit ${code}, got ${rc}: ${ARGN}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  set(last_out "${out}${err}" PARENT_SCOPE)
endfunction()

# Used to run on with no window.
expect_exit(1 ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
            ${GAME} --frames 30 --data-dir ${WORK_DIR}/nodisplay)
string(STRIP "${last_out}" text)
if(NOT text MATCHES "^noggin-league: no display[^\n]*--headless[^\n]*$")
  message(FATAL_ERROR "no display must be said in one line:\n${last_out}")
endif()

foreach(bad "--fullscreen;--windowed" "--width;10" "--height;0" "--width;wide" "--write-icon;4;x.png"
            "--write-icon;64")
  expect_exit(2 ${GAME} ${bad} --headless --frames 10)
endforeach()
expect_exit(0 ${GAME} --write-icon 48 ${WORK_DIR}/icon.png)
if(NOT EXISTS ${WORK_DIR}/icon.png)
  message(FATAL_ERROR "--write-icon wrote nothing")
endif()

# A broken bindings file: a warning naming the line, the default controls, and the game starts.
file(WRITE ${WORK_DIR}/broken/config/bindings.txt "Jump = Space\nKick = Banana\n")
expect_exit(0 ${GAME} --headless --frames 30 --data-dir ${WORK_DIR}/broken)
if(NOT last_out MATCHES "bindings.txt: line 2: Kick: unknown key or button \"Banana\"; the default controls are used")
  message(FATAL_ERROR "a broken bindings file must be named with its line:\n${last_out}")
endif()

find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(xvfb ${XVFB_RUN} -a -s "-screen 0 1024x768x24")
  expect_exit(0 ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${xvfb} ${GAME} --frames 30
              --data-dir ${WORK_DIR}/window)
  if(NOT last_out MATCHES "window 1024x576 at")
    message(FATAL_ERROR "the first window must fit the 1024 x 768 screen:\n${last_out}")
  endif()
  if(NOT EXISTS ${WORK_DIR}/window/config/bindings.txt)
    message(FATAL_ERROR "the first windowed start must write the default bindings for editing")
  endif()
  file(READ ${WORK_DIR}/window/config/settings.txt settings)
  if(NOT settings MATCHES "window.width = 1024\n" OR NOT settings MATCHES "window.fullscreen = false")
    message(FATAL_ERROR "the window was not remembered:\n${settings}")
  endif()
  expect_exit(0 ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${xvfb} ${GAME} --frames 30 --width 800
              --fullscreen --data-dir ${WORK_DIR}/window)
  if(NOT last_out MATCHES "window 800x450 at")
    message(FATAL_ERROR "--width must set the window's width (16:9 kept):\n${last_out}")
  endif()
  file(READ ${WORK_DIR}/window/config/settings.txt settings)
  if(NOT settings MATCHES "window.fullscreen = true")
    message(FATAL_ERROR "--fullscreen was not remembered:\n${settings}")
  endif()
endif()
