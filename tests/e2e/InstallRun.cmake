# Installs the build into a fresh temporary prefix (and once more under DESTDIR), checks the
# installed files, and starts the installed game headless from a folder outside the source tree,
# so that it can only find its assets where the installation put them.
execute_process(COMMAND mktemp -d RESULT_VARIABLE rc OUTPUT_VARIABLE root OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mktemp -d failed")
endif()
set(prefix ${root}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${root} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 180)
  if(NOT rc EQUAL 0)
    file(REMOVE_RECURSE ${root})
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  set(last_out "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_files base)
  foreach(file bin/noggin-league bin/noggin-game-server share/noggin-league/content/match.json
               share/noggin-league/configs/ads.xml share/applications/org.nogginleague.NogginLeague.desktop
               share/metainfo/org.nogginleague.NogginLeague.metainfo.xml share/man/man6/noggin-league.6
               share/icons/hicolor/16x16/apps/noggin-league.png share/icons/hicolor/48x48/apps/noggin-league.png
               share/icons/hicolor/256x256/apps/noggin-league.png share/icons/hicolor/512x512/apps/noggin-league.png)
    if(NOT EXISTS ${base}/${file})
      file(REMOVE_RECURSE ${root})
      message(FATAL_ERROR "the installation lacks ${file} under ${base}")
    endif()
  endforeach()
endfunction()

# A plain prefix: the game finds its assets beside its own bin/ folder.
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
expect_files(${prefix})
file(READ ${prefix}/share/man/man6/noggin-league.6 man)
if(NOT man MATCHES "\\\\-\\\\-headless" OR NOT man MATCHES "^\\.TH NOGGIN\\-LEAGUE 6")
  message(FATAL_ERROR "the man page lacks the header or the flags:\n${man}")
endif()
run(${CMAKE_COMMAND} -E env --unset=NOGGIN_ASSETS_DIR --unset=XDG_DATA_DIRS
    ${prefix}/bin/noggin-league --headless --frames 420 --seed 2 --data-dir ${root}/profile)
if(NOT last_out MATCHES "Streaming assets path: ${prefix}/share/noggin-league"
   OR NOT last_out MATCHES "scene \"Menu\" loaded")
  file(REMOVE_RECURSE ${root})
  message(FATAL_ERROR "the installed game did not start from its own assets:\n${last_out}")
endif()

# DESTDIR staging, as a package build does; the staged executable, moved away from its prefix,
# still finds the assets through XDG_DATA_DIRS.
run(${CMAKE_COMMAND} -E env DESTDIR=${root}/stage ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /opt/nl)
expect_files(${root}/stage/opt/nl)
file(COPY ${root}/stage/opt/nl/bin/noggin-league DESTINATION ${root}/elsewhere)
run(${CMAKE_COMMAND} -E env --unset=NOGGIN_ASSETS_DIR XDG_DATA_DIRS=${root}/nothing:${root}/stage/opt/nl/share
    ${root}/elsewhere/noggin-league --headless --frames 30 --data-dir ${root}/profile2)
if(NOT last_out MATCHES "Streaming assets path: ${root}/stage/opt/nl/share/noggin-league")
  file(REMOVE_RECURSE ${root})
  message(FATAL_ERROR "XDG_DATA_DIRS did not lead to the assets:\n${last_out}")
endif()
file(REMOVE_RECURSE ${root})
