# cmake -DCONVERT=<orvane-convert> -P <header>.step.cmake
#
# The step of orvane_add_header and orvane_add_library under Make, run on
# every build by the generated <header>.step.cmake, which sets OUTPUTS (the
# header, then the C source if any), BASE and the converter's ARGUMENTS.
# Runs the converter only when an output or the stamp is missing, or the
# converter or a file or folder that the last run's depfile names is newer
# than the stamp or gone; a removed source is gone once, and the run that
# follows writes a depfile without it, so the next build settles.

list(GET OUTPUTS 0 HEADER)
set(stamp "${HEADER}.stamp")
set(depfile "${HEADER}.d")

include("${CMAKE_CURRENT_LIST_DIR}/OrvaneDepfile.cmake")

function(stale out)
    set(${out} TRUE PARENT_SCOPE)
    # IS_NEWER_THAN is also true when either file is missing or both times are equal.
    if(NOT EXISTS "${depfile}" OR "${CONVERT}" IS_NEWER_THAN "${stamp}")
        return()
    endif()
    foreach(output IN LISTS OUTPUTS)
        if(NOT EXISTS "${output}")
            return()
        endif()
    endforeach()
    _orvane_depfile_prerequisites("${depfile}" names)
    foreach(name IN LISTS names)
        cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${BASE}")
        if("${name}" IS_NEWER_THAN "${stamp}")
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

stale(run)
if(run)
    cmake_path(GET HEADER FILENAME name)
    message(STATUS "Generating ${name} with orvane-convert")
    # Stamped before the run: a source changed while the converter reads it is
    # newer than the stamp, and the next build runs again.
    file(TOUCH "${stamp}")
    execute_process(COMMAND "${CONVERT}" ${ARGUMENTS} WORKING_DIRECTORY "${BASE}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(REMOVE "${stamp}")
        message(FATAL_ERROR "orvane-convert did not write ${HEADER}")
    endif()
endif()
