# noggin_layer(<target> <dir> [EXCLUDE <regex>] DEPS <targets...> PRIVATE_LIBS <libs...>)
# One static library per layer; sources are every .cpp under <dir>.
function(noggin_layer target dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A layer without sources yet: headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# noggin_test(<name> <dir> DEPS <targets...> [ENV <VAR=value...>]): one GoogleTest program from
# every .cpp under <dir>; ENV is added to each test's environment.
function(noggin_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Test data by an absolute path: __FILE__ may be relative to the build folder (ccache's base dir).
  target_compile_definitions(${name} PRIVATE NOGGIN_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  # Run from the build folder: with ccache's base directory set, __FILE__ is relative to it, and
  # the tests find the shipped assets from __FILE__.
  if(ARG_ENV)
    # One variable only: gtest_discover_tests splits list values of PROPERTIES.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "${ARG_ENV}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
endfunction()
