#Drives the real executable : flags, a headless run of 300 frames from "_preload" to "Menu".
file(REMOVE_RECURSE ${WORK_DIR}) file(MAKE_DIRECTORY ${WORK_DIR})

    function(expect_exit code) execute_process(COMMAND ${
        ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120) if (NOT rc EQUAL ${code})
        message(FATAL_ERROR "expected exit ${code}, got ${rc}: ${ARGN}\nstdout:\n${out}\nstderr:\n${err}")
            endif() set(last_out "${out}${err}" PARENT_SCOPE) endfunction()

                expect_exit(0 $ { GAME } --version) if (NOT last_out MATCHES
                                                        "noggin-league [0-9]+\\.[0-9]+\\.[0-9]+")
                    message(FATAL_ERROR "--version printed: ${last_out}") endif() expect_exit(0 $ {
                        GAME
                    } --help) if (NOT last_out MATCHES "--headless" OR NOT last_out MATCHES "--data-dir")
                        message(FATAL_ERROR
                                "--help does not list the flags: ${last_out}") endif() expect_exit(2 $ {
                            GAME
                        } --no - such - flag) if (NOT last_out MATCHES "Usage")
                            message(
                                FATAL_ERROR
                                "an unknown flag must print the usage: ${last_out}") endif() expect_exit(2 $ {
                                GAME
                            } --headless-- frames zero) expect_exit(2 $ { GAME } --headless-- seed - 5)

                                expect_exit(0 $ { GAME } --headless-- frames 300 --seed 7 --data -
                                            dir ${WORK_DIR} / profile) if (NOT last_out MATCHES
                                                                           "scene \"_preload\" loaded" OR NOT
                                                                               last_out MATCHES
                                                                           "scene \"Menu\" loaded")
                                    message(FATAL_ERROR
                                            "the run did not go from _preload to Menu:\n${last_out}")
                                        endif() if (NOT EXISTS ${WORK_DIR} / profile / prefs.sqlite) message(
                                            FATAL_ERROR "no preference store in the data folder")
                                            endif() if (NOT EXISTS ${WORK_DIR} / profile / logs / noggin -
                                                        league.log) message(FATAL_ERROR
                                                                            "no log file in the data folder")
                                                endif() file(READ ${WORK_DIR} / profile / logs / noggin -
                                                             league.log log_text) if (NOT log_text MATCHES
                                                                                      "scene \"Menu\" loaded")
                                                    message(
                                                        FATAL_ERROR
                                                        "the log file misses the scene loads:\n${log_text}")
                                                        endif()
