# orvane_add_header(<target> HEADER <name.h> [BASE_DIR <dir>] [FORM c|asm|exact]
#                   [BRACES] [GZIP [GZIP_MIN_SAVING <percent>]] [INDEX <name>]
#                   [SECTION <name>] [ALIGN <bytes>] SOURCES <file-or-dir>...
#                   [BROTLI] [IDENTITY] [URL_PREFIX </path>] [SPA_FALLBACK <file>]
#                   [BUDGET <size>] [EXCLUDE <glob>...] [INCLUDE <glob>...]
#                   [CACHE_CONTROL <pattern>=<value>...] [JOBS <n>] [CACHE_DIR <dir>]
#                   [CACHE_MAX <size>] [QUIET])
# orvane_add_library(<name> [STATIC|OBJECT] HEADER <name.h> [BASE_DIR <dir>]
#                    [FORM c|asm] [BRACES] [GZIP [GZIP_MIN_SAVING <percent>]] [INDEX <name>]
#                    [SECTION <name>] [ALIGN <bytes>] SOURCES <file-or-dir>...
#                    and the serving keywords of orvane_add_header)
#
# Generates <name.h> in the build tree with Orvane::convert and adds its
# folder to <target>'s include directories, so <target> can
# `#include "<name.h>"`. <target> may be defined in any directory; call this
# after it. SOURCES (files, or folders for every file below them) are taken
# relative to the current source folder and stored relative to BASE_DIR
# (default: the current source folder), which must hold them: that stored
# path names each array and is each file's URL path in the INDEX table. FORM
# is c unless given. The keywords that are the converter's options (FORM,
# BRACES, GZIP, INDEX, SECTION, ALIGN and the serving keywords) come with the
# forms they go with, the keywords they need and the rules of their values
# from its option table (OrvaneOptions.cmake), and are refused here with the
# converter's own words.
# FORM asm writes the data as an assembler source (the converter's --form
# asm, <name>.s beside the header) that <target> compiles, for assets too big
# to compile as C; the project enables ASM for it. Every argument is checked
# here, at configure time; what only the build can know (a source that is
# missing then) the converter reports. The serving keywords are
# orvane-convert's options of the same names (--brotli, --url-prefix,
# --exclude, ...), each given as often as it is listed.
# With GZIP the converter keeps the files it compressed in CACHE_DIR (default:
# orvane-cache at the top of the build tree, shared by every header; a
# relative CACHE_DIR is taken in the current build folder), bounded by CACHE_MAX,
# so that a build compresses only what changed; JOBS limits its threads and
# QUIET keeps its progress off a terminal.
#
# orvane_add_library makes a library target <name> (STATIC unless OBJECT is
# given, with the ALIAS <name>::<name>) whose C source (the converter's
# --source), or with FORM asm assembler source, defines the data once and whose <name.h>, in its public include
# directories, declares it: any number of targets link it and the program
# holds one copy. In a project without C the source is compiled as C++.
#
# The step lives in a custom target of the calling directory, which <target>
# depends on: a custom command's rule exists only in the directory that
# creates it, so attaching it to a target of another directory would generate
# nothing. It reruns when a source changes, a file is added to or removed from
# a folder (the converter's depfile names every file and folder it read), the
# header is deleted, or the converter itself is rebuilt.
#
# The converter leaves an unchanged header untouched, so that nothing that
# includes it recompiles. Ninja restats the header and settles. Make would not:
# it compares times only, and CMake 3.25's Makefile generator keeps a removed
# source in its consolidated depfile forever. So under Make the step runs
# OrvaneMakeStep.cmake on every build, which compares the last depfile's files
# with a stamp itself and starts the converter only when something is newer or
# gone.

cmake_minimum_required(VERSION 3.20)
# Ninja reads the depfile that OrvaneNinjaDepfile.cmake writes as it stands;
# CMake's own rewriting would drop the escapes of '#' and '$'. The policy is
# recorded with the function, whatever the calling project sets.
cmake_policy(SET CMP0116 OLD)

# The converter's words for `value` of the option `keyword`, or empty when its
# value rule takes it. Reads the variables of OrvaneOptions.cmake.
function(_orvane_value_problem keyword value out)
    set(problem "")
    if(DEFINED _ORVANE_${keyword}_CHECKS)
        math(EXPR last "${_ORVANE_${keyword}_CHECKS} - 1")
        foreach(n RANGE ${last})
            set(check _ORVANE_${keyword}_CHECK${n})
            if(value MATCHES "${${check}_PATTERN}")
                set(matches TRUE)
            else()
                set(matches FALSE)
            endif()
            if(NOT matches STREQUAL ${check}_REFUSES)
                continue()
            endif()
            string(REPLACE "@OPTION@" "${keyword}" problem "${${check}_PROBLEM}")
            string(REPLACE "@VALUE@" "${value}" problem "${problem}")
            break()
        endforeach()
    endif()
    set(${out} "${problem}" PARENT_SCOPE)
endfunction()

# `value` as a CMake bracket argument, which keeps every byte as it is.
function(_orvane_bracket value out)
    set(equals "")
    while(value MATCHES "]${equals}]")
        string(APPEND equals "=")
    endwhile()
    set(${out} "[${equals}[${value}]${equals}]" PARENT_SCOPE)
endfunction()

# The keywords both functions share, from the caller's arg_* variables, as
# the converter's options (`options`), BASE_DIR made absolute (`base`) and the
# SOURCES stored relative to it (`stored`); FATAL_ERROR with `fail` first.
function(_orvane_options fail)
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${fail} unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(arg_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "${fail} ${arg_KEYWORDS_MISSING_VALUES} given without a value")
    endif()
    if(NOT arg_HEADER OR NOT arg_SOURCES)
        message(FATAL_ERROR "${fail} HEADER and SOURCES are needed")
    endif()
    cmake_path(IS_ABSOLUTE arg_HEADER absoluteHeader)
    if(absoluteHeader OR "/${arg_HEADER}/" MATCHES "/\\.\\.?/")
        message(FATAL_ERROR "${fail} HEADER ${arg_HEADER} is a name inside the build tree: not absolute, no . or ..")
    endif()
    if(NOT arg_FORM)
        set(arg_FORM c)
    endif()
    # With GZIP the converter keeps what it compressed in a folder of the
    # build tree that every header shares, so that a build compresses only
    # the files that changed; a CACHE_DIR of the caller's is taken in the
    # current build folder.
    if(DEFINED arg_CACHE_DIR)
        cmake_path(ABSOLUTE_PATH arg_CACHE_DIR BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
                   OUTPUT_VARIABLE arg_CACHE_DIR)
    elseif(arg_GZIP)
        set(arg_CACHE_DIR "${CMAKE_BINARY_DIR}/orvane-cache")
    endif()
    set(options)
    foreach(keyword IN LISTS _ORVANE_KEYWORDS)
        if(NOT DEFINED arg_${keyword} OR (keyword IN_LIST _ORVANE_FLAG_KEYWORDS AND NOT arg_${keyword}))
            continue()
        endif()
        if(DEFINED _ORVANE_${keyword}_FORMS AND NOT arg_FORM IN_LIST _ORVANE_${keyword}_FORMS)
            list(GET _ORVANE_${keyword}_FORMS 0 first)
            message(FATAL_ERROR "${fail} ${keyword} needs FORM ${first}")
        endif()
        if(DEFINED _ORVANE_${keyword}_NEEDS AND NOT arg_${_ORVANE_${keyword}_NEEDS})
            message(FATAL_ERROR "${fail} ${keyword} needs ${_ORVANE_${keyword}_NEEDS}")
        endif()
        if(keyword IN_LIST _ORVANE_FLAG_KEYWORDS)
            list(APPEND options ${_ORVANE_${keyword}_OPTION})
            continue()
        endif()
        foreach(value IN LISTS arg_${keyword})
            _orvane_value_problem(${keyword} "${value}" problem)
            if(problem)
                message(FATAL_ERROR "${fail} ${problem}")
            endif()
            list(APPEND options ${_ORVANE_${keyword}_OPTION} "${value}")
        endforeach()
    endforeach()
    get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
    if(arg_FORM IN_LIST _ORVANE_ASSEMBLY_FORMS AND NOT "ASM" IN_LIST languages)
        message(FATAL_ERROR "${fail} FORM ${arg_FORM} needs the ASM language: project(... ASM) or enable_language(ASM)")
    endif()

    set(base "${CMAKE_CURRENT_SOURCE_DIR}")
    if(DEFINED arg_BASE_DIR)
        cmake_path(ABSOLUTE_PATH arg_BASE_DIR BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
                   OUTPUT_VARIABLE base)
    endif()
    if(NOT IS_DIRECTORY "${base}")
        message(FATAL_ERROR "${fail} BASE_DIR ${base} is not a folder")
    endif()
    set(stored)
    foreach(source IN LISTS arg_SOURCES)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
                   OUTPUT_VARIABLE absolute)
        cmake_path(IS_PREFIX base "${absolute}" NORMALIZE inside)
        if(NOT inside)
            message(FATAL_ERROR "${fail} ${source} is not inside BASE_DIR ${base}")
        endif()
        cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY "${base}" OUTPUT_VARIABLE relative)
        if(relative STREQUAL "")
            set(relative .)
        endif()
        list(APPEND stored "${relative}")
    endforeach()

    set(form "${arg_FORM}" PARENT_SCOPE)
    set(options "${options}" PARENT_SCOPE)
    set(base "${base}" PARENT_SCOPE)
    set(stored "${stored}" PARENT_SCOPE)
endfunction()

# The custom target `step`, in this directory, that runs the converter with
# `options` for `header` (and `source`, with --source, unless empty); see
# above for Ninja and Make.
function(_orvane_step step header source options base stored)
    set(outputs "${header}")
    if(source)
        list(APPEND outputs "${source}")
        list(APPEND options --source "${source}")
    endif()
    set(arguments ${options} --base "${base}" --output "${header}" --depfile "${header}.d" -- ${stored})
    cmake_path(GET header PARENT_PATH headerFolder)
    file(MAKE_DIRECTORY "${headerFolder}")
    cmake_path(GET header FILENAME name)
    if(CMAKE_GENERATOR MATCHES "Ninja")
        # The depfile's target is the header as build.ninja names it: relative
        # to the top build folder when inside it.
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${header}" NORMALIZE inside)
        set(ninjaName "${header}")
        if(inside)
            cmake_path(RELATIVE_PATH header BASE_DIRECTORY "${CMAKE_BINARY_DIR}" OUTPUT_VARIABLE ninjaName)
        endif()
        add_custom_command(
            OUTPUT ${outputs}
            COMMAND Orvane::convert ${arguments}
            COMMAND "${CMAKE_COMMAND}" "-DDEPFILE=${header}.d" "-DTARGET=${ninjaName}"
                    -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OrvaneNinjaDepfile.cmake"
            DEPENDS "$<TARGET_FILE:Orvane::convert>"
            DEPFILE "${header}.d.ninja"
            WORKING_DIRECTORY "${base}"
            COMMENT "Generating ${name} with orvane-convert"
            VERBATIM)
        add_custom_target(${step} DEPENDS ${outputs})
    else()
        set(script "")
        foreach(name IN ITEMS outputs base)
            string(TOUPPER "${name}" upper)
            string(APPEND script "set(${upper}")
            foreach(value IN LISTS ${name})
                _orvane_bracket("${value}" quoted)
                string(APPEND script " ${quoted}")
            endforeach()
            string(APPEND script ")\n")
        endforeach()
        string(APPEND script "set(ARGUMENTS")
        foreach(argument IN LISTS arguments)
            _orvane_bracket("${argument}" quoted)
            string(APPEND script " ${quoted}")
        endforeach()
        _orvane_bracket("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OrvaneMakeStep.cmake" quoted)
        string(APPEND script ")\ninclude(${quoted})\n")
        file(WRITE "${header}.step.cmake" "${script}")
        add_custom_target(${step}
            COMMAND "${CMAKE_COMMAND}" "-DCONVERT=$<TARGET_FILE:Orvane::convert>" -P "${header}.step.cmake"
            BYPRODUCTS ${outputs}
            WORKING_DIRECTORY "${base}"
            VERBATIM)
    endif()
    # The converter is built before the step; an imported one is there.
    get_target_property(convert Orvane::convert ALIASED_TARGET)
    if(convert)
        add_dependencies(${step} ${convert})
    endif()
endfunction()

function(orvane_add_header target)
    # The keywords that are the converter's options, and their checks, made
    # from its option table; read here, since a caller in another directory
    # does not see the variables of the one that included this file.
    include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OrvaneOptions.cmake")
    cmake_parse_arguments(PARSE_ARGV 1 arg "${_ORVANE_FLAG_KEYWORDS}" "HEADER;BASE_DIR;${_ORVANE_VALUE_KEYWORDS}"
                          "SOURCES;${_ORVANE_LIST_KEYWORDS}")
    set(fail "orvane_add_header(${target}):")
    if(NOT TARGET ${target})
        message(FATAL_ERROR "${fail} ${target} is not a target (yet): call orvane_add_header after "
                            "add_executable or add_library")
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
        set(target ${aliased})
    endif()
    get_target_property(imported ${target} IMPORTED)
    get_target_property(type ${target} TYPE)
    if(imported OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        message(FATAL_ERROR "${fail} ${target} compiles nothing of its own here (an imported target or ${type})")
    endif()
    _orvane_options("${fail}")
    # One step target per header and target, in this directory.
    string(MAKE_C_IDENTIFIER "${target}_orvane_${arg_HEADER}" step)
    if(TARGET ${step})
        message(FATAL_ERROR "${fail} ${target} already has a header ${arg_HEADER}")
    endif()
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/orvane/${target}")
    set(header "${folder}/${arg_HEADER}")
    set(source "")
    if(form IN_LIST _ORVANE_ASSEMBLY_FORMS)
        cmake_path(REPLACE_EXTENSION header LAST_ONLY .s OUTPUT_VARIABLE source)
    endif()
    _orvane_step(${step} "${header}" "${source}" "${options}" "${base}" "${stored}")
    add_dependencies(${target} ${step})
    target_include_directories(${target} PRIVATE "${folder}")
    if(source)
        # Generated here, compiled there: the target's directory learns both.
        target_sources(${target} PRIVATE "${source}")
        set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES GENERATED TRUE)
    endif()
endfunction()

function(orvane_add_library name)
    # The keywords that are the converter's options, and their checks, made
    # from its option table; read here, since a caller in another directory
    # does not see the variables of the one that included this file.
    include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OrvaneOptions.cmake")
    cmake_parse_arguments(PARSE_ARGV 1 arg "STATIC;OBJECT;${_ORVANE_FLAG_KEYWORDS}"
                          "HEADER;BASE_DIR;${_ORVANE_VALUE_KEYWORDS}" "SOURCES;${_ORVANE_LIST_KEYWORDS}")
    set(fail "orvane_add_library(${name}):")
    if(TARGET ${name} OR TARGET ${name}::${name})
        message(FATAL_ERROR "${fail} ${name} or ${name}::${name} is already a target")
    endif()
    set(type STATIC)
    if(arg_OBJECT)
        set(type OBJECT)
        if(arg_STATIC)
            message(FATAL_ERROR "${fail} STATIC or OBJECT, not both")
        endif()
    endif()
    if(arg_FORM AND NOT arg_FORM IN_LIST _ORVANE_LIBRARY_FORMS)
        string(REPLACE ";" " or " forms "${_ORVANE_LIBRARY_FORMS}")
        message(FATAL_ERROR "${fail} FORM is ${forms}: the ${arg_FORM} form declares nothing")
    endif()
    _orvane_options("${fail}")
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/orvane/${name}")
    set(header "${folder}/${arg_HEADER}")
    set(extension .c)
    if(form IN_LIST _ORVANE_ASSEMBLY_FORMS)
        set(extension .s)
    endif()
    cmake_path(REPLACE_EXTENSION header LAST_ONLY ${extension} OUTPUT_VARIABLE source)
    _orvane_step(${name}_orvane "${header}" "${source}" "${options}" "${base}" "${stored}")
    add_library(${name} ${type} "${source}")
    add_library(${name}::${name} ALIAS ${name})
    add_dependencies(${name} ${name}_orvane)
    get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
    if(NOT form IN_LIST _ORVANE_ASSEMBLY_FORMS AND NOT "C" IN_LIST languages)
        # The source is also valid C++: its arrays were declared extern "C".
        set_source_files_properties("${source}" PROPERTIES LANGUAGE CXX)
    endif()
    target_include_directories(${name} PUBLIC "${folder}")
endfunction()
