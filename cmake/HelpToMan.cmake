# Writes the game's man page from its own --help text, so that the two never disagree.
# cmake -DGAME=<executable> -DOUT=<file.6> -DVERSION=<x.y.z> -P HelpToMan.cmake
execute_process(COMMAND ${GAME} --help RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${GAME} --help failed (${rc}): ${err}")
endif()
# roff: a leading dot or quote starts a request, a backslash an escape.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
file(WRITE ${OUT} ".TH NOGGIN-LEAGUE 6 \"\" \"noggin-league ${VERSION}\" \"Games\"
.SH NAME
noggin-league \\- big-head arcade football, one against one
.SH SYNOPSIS
.B noggin-league
[\\fIOPTIONS\\fR]
.SH DESCRIPTION
Two oversized heads with one boot each play one against one on a side-view pitch.
Arrows or A/D move, W or Up jumps, K or S kicks, L the over-head kick, Space starts,
Escape is the back key, F11 toggles fullscreen.
Key and controller bindings are kept in
.I $XDG_CONFIG_HOME/noggin-league/bindings.txt
(default
.IR ~/.config/noggin-league/ ).
.SH OPTIONS
.nf
${help}.fi
.SH FILES
.TP
.I $XDG_DATA_HOME/noggin-league/
progress and settings (preference store)
.TP
.I $XDG_STATE_HOME/noggin-league/noggin-league.log
the log; the previous run's log is kept as noggin-league.log.1
.TP
.I $XDG_CONFIG_HOME/noggin-league/
key bindings and window settings, plain text
")
