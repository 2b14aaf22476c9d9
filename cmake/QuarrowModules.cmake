# Helpers that keep the build data-driven: a module is a folder, its sources are globbed, so adding a
# file never means editing a list. One static library per module folder.

add_library(quarrow_warnings INTERFACE)
target_compile_options(quarrow_warnings INTERFACE -Wall -Wextra -Werror)
# GCC 12's optimiser reports overlapping copies inside std::string concatenation that cannot happen
# (a known false positive of -Wrestrict at -O2 and above); it would fail every optimised build.
target_compile_options(quarrow_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
# Its array-bounds and string-overflow checks misfire the same way once -O3 inlines bounds-checked code
# (guards it cannot see through); the unoptimised test builds keep both checks.
target_compile_options(quarrow_warnings INTERFACE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-array-bounds -Wno-stringop-overflow>)

add_library(quarrow_options INTERFACE)
if(QUARROW_SANITIZE)
    target_compile_options(quarrow_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(quarrow_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUARROW_FUZZ)
    # Coverage instrumentation for everything the fuzz targets link; the fuzzer main comes with the targets.
    target_compile_options(quarrow_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(quarrow_options INTERFACE -fsanitize=address,undefined)
    target_compile_definitions(quarrow_options INTERFACE QUARROW_FUZZING=1)
endif()

# quarrow_module(<target> <folder> [DEPS public deps...] [PRIVATE private deps...])
function(quarrow_module target folder)
    cmake_parse_arguments(M "" "" "DEPS;PRIVATE" ${ARGN})
    # A stray argument (a formatter splitting "framework/pools" into three) would glob the wrong folder.
    if(M_UNPARSED_ARGUMENTS OR NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
        message(FATAL_ERROR "quarrow_module(${target} ${folder} ${M_UNPARSED_ARGUMENTS}): give the module's "
                            "folder as one path relative to the repository root, then DEPS/PRIVATE lists")
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${target} STATIC ${sources})
        set_property(GLOBAL APPEND PROPERTY QUARROW_STATIC_MODULES ${target})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${M_DEPS} quarrow_options PRIVATE ${M_PRIVATE} quarrow_warnings)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${M_DEPS} quarrow_options)
    endif()
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt.
macro(quarrow_add_module_folders)
    file(GLOB _quarrow_children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(_child ${_quarrow_children})
        if(IS_DIRECTORY ${_child} AND EXISTS ${_child}/CMakeLists.txt)
            add_subdirectory(${_child})
        endif()
    endforeach()
endmacro()

# The library built from a source folder: framework/<x> -> moxwork_<x>, platform/<x> -> platform_<x>,
# game/<x> -> game_<x>.
function(quarrow_library_of folder out)
    string(REPLACE "/" ";" parts ${folder})
    list(GET parts 0 area)
    list(GET parts 1 name)
    if(area STREQUAL "framework")
        set(${out} moxwork_${name} PARENT_SCOPE)
    else()
        set(${out} ${area}_${name} PARENT_SCOPE)
    endif()
endfunction()

# Reads "// links: a b c" from the first lines of a source file (benchmarks and fuzz targets name the
# libraries they need that way).
function(quarrow_links_of file default out)
    file(STRINGS ${file} lines LIMIT_COUNT 5 REGEX "^// links:")
    if(lines)
        list(GET lines 0 line)
        string(REGEX REPLACE "^// links:[ ]*" "" line "${line}")
        separate_arguments(libs UNIX_COMMAND "${line}")
        set(${out} ${libs} PARENT_SCOPE)
    else()
        set(${out} ${default} PARENT_SCOPE)
    endif()
endfunction()

# Links one static library whole (every object file, referenced or not). Written as raw linker flags so
# that the same library may also appear normally further down the link line.
function(quarrow_link_whole target library)
    target_link_libraries(${target} PRIVATE -Wl,--whole-archive $<TARGET_FILE:${library}> -Wl,--no-whole-archive)
    add_dependencies(${target} ${library})
endfunction()

# quarrow_tests(<target> <folder under tests/> [DEPS ...]): one GoogleTest executable per folder, every
# test case registered with CTest.
function(quarrow_tests target folder)
    cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    add_dependencies(test_programs ${target})
    # The module under test is linked whole: its types register themselves when the program starts, and
    # test data may name a type that no test code mentions.
    list(GET M_DEPS 0 module)
    if(TARGET ${module})
        get_target_property(module_type ${module} TYPE)
        if(module_type STREQUAL "STATIC_LIBRARY")
            quarrow_link_whole(${target} ${module})
        endif()
    endif()
    target_link_libraries(${target} PRIVATE ${M_DEPS} quarrow_test_support GTest::gtest GTest::gmock
        quarrow_warnings quarrow_options)
    target_compile_definitions(${target} PRIVATE
        QUARROW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUARROW_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;QUARROW_TEST=1")
endfunction()

# Links every static module whole into an executable, so that every described type is registered
# (scenes and prefabs name component types that no code of the program may mention).
# Modules named after EXCEPT are left to the caller (already linked whole once: twice would define
# everything twice).
function(quarrow_link_all_modules target)
    cmake_parse_arguments(M "" "" "EXCEPT" ${ARGN})
    get_property(modules GLOBAL PROPERTY QUARROW_STATIC_MODULES)
    foreach(module ${modules})
        if(NOT module IN_LIST M_EXCEPT)
            quarrow_link_whole(${target} ${module})
        endif()
    endforeach()
    target_link_libraries(${target} PRIVATE ${modules})
endfunction()
