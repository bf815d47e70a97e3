# orvane_add_header(<target> HEADER <name.h> [BASE_DIR <dir>] [FORM c|asm|exact]
#                   [BRACES] [GZIP [GZIP_MIN_SAVING <percent>]] [INDEX <name>]
#                   [SECTION <name>] [ALIGN <bytes>] SOURCES <file-or-dir>...
#                   [BROTLI] [IDENTITY] [URL_PREFIX </path>] [SPA_FALLBACK <file>]
#                   [BUDGET <size>] [EXCLUDE <glob>...] [INCLUDE <glob>...]
#                   [CACHE_CONTROL <pattern>=<value>...] [JOBS <n>] [CACHE <dir>]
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
# is c unless given; GZIP, INDEX, SECTION and ALIGN need c or asm, BRACES c.
# FORM asm writes the data as an assembler source (the converter's --form
# asm, <name>.s beside the header) that <target> compiles, for assets too big
# to compile as C; the project enables ASM for it. Every argument is checked
# here, at configure time; what only the build can know (a source that is
# missing then) the converter reports. The serving keywords are
# orvane-convert's options of the same names (--brotli, --url-prefix,
# --exclude, ...), each given as often as it is listed, and checked by it.
# With GZIP the converter keeps the files it compressed in CACHE (default:
# orvane-cache at the top of the build tree, shared by every header; a
# relative CACHE is taken in the current build folder), bounded by CACHE_MAX,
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
# Depfile paths as written (they are absolute here); the policy is recorded
# with the function, whatever the calling project sets.
cmake_policy(SET CMP0116 NEW)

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
    elseif(NOT arg_FORM MATCHES "^(c|asm|exact)$")
        message(FATAL_ERROR "${fail} FORM is c, asm or exact, not ${arg_FORM}")
    endif()
    if((arg_GZIP OR arg_INDEX OR arg_SECTION OR arg_ALIGN) AND arg_FORM STREQUAL "exact")
        message(FATAL_ERROR "${fail} GZIP, INDEX, SECTION and ALIGN need FORM c or asm")
    endif()
    if(arg_BRACES AND NOT arg_FORM STREQUAL "c")
        message(FATAL_ERROR "${fail} BRACES needs FORM c")
    endif()
    get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
    if(arg_FORM STREQUAL "asm" AND NOT "ASM" IN_LIST languages)
        message(FATAL_ERROR "${fail} FORM asm needs the ASM language: project(... ASM) or enable_language(ASM)")
    endif()
    if(DEFINED arg_SECTION AND NOT arg_SECTION MATCHES "^[A-Za-z0-9_.$]+$")
        message(FATAL_ERROR "${fail} SECTION ${arg_SECTION} is not a section name (letters, digits, _ . $)")
    endif()
    if(DEFINED arg_ALIGN AND NOT arg_ALIGN MATCHES "^(1|2|4|8|16|32|64|128|256|512|1024|2048|4096|8192|16384|32768|65536)$")
        message(FATAL_ERROR "${fail} ALIGN is a power of two from 1 to 65536, not ${arg_ALIGN}")
    endif()
    if(DEFINED arg_INDEX AND NOT arg_INDEX MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "${fail} INDEX ${arg_INDEX} is not a C identifier")
    endif()
    if(DEFINED arg_GZIP_MIN_SAVING)
        if(NOT arg_GZIP)
            message(FATAL_ERROR "${fail} GZIP_MIN_SAVING needs GZIP")
        endif()
        if(NOT arg_GZIP_MIN_SAVING MATCHES "^[0-9]+$" OR arg_GZIP_MIN_SAVING GREATER 100)
            message(FATAL_ERROR "${fail} GZIP_MIN_SAVING is a percentage from 0 to 100, not ${arg_GZIP_MIN_SAVING}")
        endif()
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

    set(options --form ${arg_FORM})
    if(arg_BRACES)
        list(APPEND options --braces)
    endif()
    if(arg_GZIP)
        list(APPEND options --gzip)
    endif()
    if(DEFINED arg_GZIP_MIN_SAVING)
        list(APPEND options --gzip-min-saving ${arg_GZIP_MIN_SAVING})
    endif()
    if(DEFINED arg_INDEX)
        list(APPEND options --index ${arg_INDEX})
    endif()
    if(DEFINED arg_SECTION)
        list(APPEND options --section ${arg_SECTION})
    endif()
    if(DEFINED arg_ALIGN)
        list(APPEND options --align ${arg_ALIGN})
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
    # Compressing: on every core unless JOBS says otherwise, with a cache of
    # compressed files that all of the build's headers share, so that a build
    # compresses only the files that changed. The converter checks the values.
    if(DEFINED arg_JOBS)
        list(APPEND options --jobs ${arg_JOBS})
    endif()
    if((DEFINED arg_CACHE OR DEFINED arg_CACHE_MAX) AND NOT arg_GZIP)
        message(FATAL_ERROR "${fail} CACHE and CACHE_MAX need GZIP")
    endif()
    if(arg_GZIP)
        set(cache "${CMAKE_BINARY_DIR}/orvane-cache")
        if(DEFINED arg_CACHE)
            cmake_path(ABSOLUTE_PATH arg_CACHE BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
                       OUTPUT_VARIABLE cache)
        endif()
        list(APPEND options --cache "${cache}")
        if(DEFINED arg_CACHE_MAX)
            list(APPEND options --cache-max ${arg_CACHE_MAX})
        endif()
    endif()
    if(arg_QUIET)
        list(APPEND options --quiet)
    endif()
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
        add_custom_command(
            OUTPUT ${outputs}
            COMMAND Orvane::convert ${arguments}
            DEPENDS "$<TARGET_FILE:Orvane::convert>"
            DEPFILE "${header}.d"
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
    cmake_parse_arguments(PARSE_ARGV 1 arg "BRACES;GZIP;BROTLI;IDENTITY;QUIET"
                          "HEADER;BASE_DIR;FORM;INDEX;GZIP_MIN_SAVING;SECTION;ALIGN;URL_PREFIX;SPA_FALLBACK;BUDGET;JOBS;CACHE;CACHE_MAX"
                          "SOURCES;EXCLUDE;INCLUDE;CACHE_CONTROL")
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
    if(form STREQUAL "asm")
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
    cmake_parse_arguments(PARSE_ARGV 1 arg "STATIC;OBJECT;BRACES;GZIP;BROTLI;IDENTITY;QUIET"
                          "HEADER;BASE_DIR;FORM;INDEX;GZIP_MIN_SAVING;SECTION;ALIGN;URL_PREFIX;SPA_FALLBACK;BUDGET;JOBS;CACHE;CACHE_MAX"
                          "SOURCES;EXCLUDE;INCLUDE;CACHE_CONTROL")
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
    if(arg_FORM STREQUAL "exact")
        message(FATAL_ERROR "${fail} FORM is c or asm: the exact form declares nothing")
    endif()
    _orvane_options("${fail}")
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/orvane/${name}")
    set(header "${folder}/${arg_HEADER}")
    set(extension .c)
    if(form STREQUAL "asm")
        set(extension .s)
    endif()
    cmake_path(REPLACE_EXTENSION header LAST_ONLY ${extension} OUTPUT_VARIABLE source)
    _orvane_step(${name}_orvane "${header}" "${source}" "${options}" "${base}" "${stored}")
    add_library(${name} ${type} "${source}")
    add_library(${name}::${name} ALIAS ${name})
    add_dependencies(${name} ${name}_orvane)
    get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
    if(form STREQUAL "c" AND NOT "C" IN_LIST languages)
        # The source is also valid C++: its arrays were declared extern "C".
        set_source_files_properties("${source}" PROPERTIES LANGUAGE CXX)
    endif()
    target_include_directories(${name} PUBLIC "${folder}")
endfunction()
