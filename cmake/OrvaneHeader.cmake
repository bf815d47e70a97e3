# orvane_add_header(<target> HEADER <name.h> [BASE_DIR <dir>] [FORM c|exact]
#                   [GZIP] [INDEX <name>] SOURCES <file-or-dir>...
#                   [BROTLI] [IDENTITY] [URL_PREFIX </path>] [SPA_FALLBACK <file>]
#                   [BUDGET <size>] [EXCLUDE <glob>...] [INCLUDE <glob>...]
#                   [CACHE_CONTROL <pattern>=<value>...])
#
# Generates <name.h> in the build tree with Orvane::convert and adds its
# folder to <target>'s include directories, so <target> can
# `#include "<name.h>"`. SOURCES (files, or folders for every file below them)
# are taken relative to the current source folder and stored relative to
# BASE_DIR (default: the current source folder), which must hold them: that
# stored path names each array and is each file's URL path in the INDEX table.
# FORM is c unless given; GZIP and INDEX need it. The converter's depfile
# reruns the step when a source changes or a file is added to or removed from
# a folder. The keywords after SOURCES are orvane-convert's options of the
# same names (--brotli, --url-prefix, --exclude, ...), each given as often
# as it is listed.
#
# The converter leaves an unchanged header untouched, so that nothing that
# includes it recompiles. Ninja sees that at once (restat); Make would rerun
# the step on every build, because the header stays older than a touched
# source. So under Make the step's output is a stamp touched after each run
# (its depfile names the stamp), and the header is its byproduct; under Ninja
# the header itself is the output and restat settles.

cmake_minimum_required(VERSION 3.20)
# Depfile paths as written (they are absolute here); set when the function is
# defined, so it holds whatever the calling project sets.
cmake_policy(SET CMP0116 NEW)
set(_orvane_cmake_dir "${CMAKE_CURRENT_LIST_DIR}")

function(orvane_add_header target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "GZIP;BROTLI;IDENTITY" "HEADER;BASE_DIR;FORM;INDEX;URL_PREFIX;SPA_FALLBACK;BUDGET"
                          "SOURCES;EXCLUDE;INCLUDE;CACHE_CONTROL")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "orvane_add_header: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT TARGET ${target})
        message(FATAL_ERROR "orvane_add_header: ${target} is not a target")
    endif()
    if(NOT arg_HEADER OR NOT arg_SOURCES)
        message(FATAL_ERROR "orvane_add_header: HEADER and SOURCES are needed")
    endif()
    if(NOT arg_FORM)
        set(arg_FORM c)
    elseif(NOT arg_FORM MATCHES "^(c|exact)$")
        message(FATAL_ERROR "orvane_add_header: FORM is c or exact, not ${arg_FORM}")
    endif()
    if((arg_GZIP OR arg_INDEX) AND NOT arg_FORM STREQUAL "c")
        message(FATAL_ERROR "orvane_add_header: GZIP and INDEX need FORM c")
    endif()

    set(base "${CMAKE_CURRENT_SOURCE_DIR}")
    if(arg_BASE_DIR)
        cmake_path(ABSOLUTE_PATH arg_BASE_DIR BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
                   OUTPUT_VARIABLE base)
    endif()
    set(stored)
    foreach(source IN LISTS arg_SOURCES)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
                   OUTPUT_VARIABLE absolute)
        cmake_path(IS_PREFIX base "${absolute}" NORMALIZE inside)
        if(NOT inside)
            message(FATAL_ERROR "orvane_add_header: ${source} is not inside BASE_DIR ${base}")
        endif()
        cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY "${base}" OUTPUT_VARIABLE relative)
        if(relative STREQUAL "")
            set(relative .)
        endif()
        list(APPEND stored "${relative}")
    endforeach()

    set(folder "${CMAKE_CURRENT_BINARY_DIR}/orvane/${target}")
    set(header "${folder}/${arg_HEADER}")
    set(stamp "${header}.stamp")
    set(options --form ${arg_FORM})
    if(arg_GZIP)
        list(APPEND options --gzip)
    endif()
    if(arg_INDEX)
        list(APPEND options --index ${arg_INDEX})
    endif()
    # The serving options, checked by the converter itself.
    foreach(flag BROTLI IDENTITY)
        if(arg_${flag})
            string(TOLOWER "--${flag}" option)
            list(APPEND options ${option})
        endif()
    endforeach()
    foreach(keyword URL_PREFIX SPA_FALLBACK BUDGET EXCLUDE INCLUDE CACHE_CONTROL)
        string(TOLOWER "--${keyword}" option)
        string(REPLACE "_" "-" option "${option}")
        foreach(value IN LISTS arg_${keyword})
            list(APPEND options ${option} "${value}")
        endforeach()
    endforeach()
    cmake_path(GET header PARENT_PATH headerFolder)
    set(convert Orvane::convert ${options} --base "${base}" --output "${header}" --depfile "${header}.d" -- ${stored})
    if(CMAKE_GENERATOR MATCHES "Ninja")
        add_custom_command(
            OUTPUT "${header}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${headerFolder}"
            COMMAND ${convert}
            DEPFILE "${header}.d"
            WORKING_DIRECTORY "${base}"
            COMMENT "Generating ${arg_HEADER} with orvane-convert"
            VERBATIM)
        target_sources(${target} PRIVATE "${header}")
    else()
        add_custom_command(
            OUTPUT "${stamp}"
            BYPRODUCTS "${header}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${headerFolder}"
            COMMAND ${convert}
            COMMAND "${CMAKE_COMMAND}" -DDEPFILE=${header}.d -DHEADER=${header} -DSTAMP=${stamp}
                    -P "${_orvane_cmake_dir}/OrvaneStampDepfile.cmake"
            COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
            DEPFILE "${header}.d"
            WORKING_DIRECTORY "${base}"
            COMMENT "Generating ${arg_HEADER} with orvane-convert"
            VERBATIM)
        target_sources(${target} PRIVATE "${stamp}")
    endif()
    target_include_directories(${target} PRIVATE "${folder}")
endfunction()
