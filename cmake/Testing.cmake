# Test support shared by every tree.
#
# GoogleTest is built from Debian's sources in each tree, so the MinGW trees get a
# cross-compiled copy. Windows tests run under Wine through tools/wine-run.sh, which uses
# the display and prefix that the "wine" fixture (tools/wine-session.sh) prepares.
enable_testing()

set(TAVIK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${TAVIK_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/_gtest EXCLUDE_FROM_ALL)
# GoogleTest is not ours to keep warning-free: with TAVIK_WERROR its warnings stay warnings.
if(TAVIK_WERROR)
    foreach(gtest_target gtest gtest_main)
        target_compile_options(${gtest_target} PRIVATE -Wno-error)
    endforeach()
endif()
include(GoogleTest)

# The shared corpus of real files sits beside the repository; tests skip when it is absent.
get_filename_component(TAVIK_CORPUS_DIR "${CMAKE_SOURCE_DIR}/../shared/corpus" ABSOLUTE)
set(TAVIK_TEST_DATA_DIR "${CMAKE_SOURCE_DIR}/tests/data")

# Wine sees the Linux root as drive Z:.
function(tavik_windows_path out path)
    set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

if(CMAKE_CROSSCOMPILING AND WIN32)
    set(TAVIK_WINE_STATE "${CMAKE_BINARY_DIR}/wine-session")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${CMAKE_SOURCE_DIR}/tools/wine-run.sh;${TAVIK_WINE_STATE}")
    add_test(NAME wine.start
             COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-session.sh start ${TAVIK_WINE_STATE})
    add_test(NAME wine.stop
             COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-session.sh stop ${TAVIK_WINE_STATE})
    set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# tavik_add_gtest(target SOURCES... [LIBRARIES...] [DESKTOP])
# Builds a GoogleTest program and registers it. Natively each test case becomes a ctest
# entry; under Wine the whole program is one entry (starting a Windows process costs more
# than the tests inside it). DESKTOP marks tests that open windows, so that no two of them
# share the virtual display at once.
function(tavik_add_gtest target)
    cmake_parse_arguments(ARG "DESKTOP" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
    if(CMAKE_CROSSCOMPILING AND WIN32)
        tavik_windows_path(corpus "${TAVIK_CORPUS_DIR}")
        tavik_windows_path(data "${TAVIK_TEST_DATA_DIR}")
        target_compile_definitions(${target} PRIVATE
            TAVIK_CORPUS_DIR="${corpus}" TAVIK_TEST_DATA_DIR="${data}")
        tavik_track_resources(${target})
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
        if(ARG_DESKTOP)
            set_tests_properties(${target} PROPERTIES RESOURCE_LOCK desktop)
        endif()
    else()
        target_compile_definitions(${target} PRIVATE
            TAVIK_CORPUS_DIR="${TAVIK_CORPUS_DIR}" TAVIK_TEST_DATA_DIR="${TAVIK_TEST_DATA_DIR}")
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
