# cmake -DDEPFILE=<header>.d -DTARGET=<the header as Ninja names it> -P OrvaneNinjaDepfile.cmake
#
# The step of orvane_add_header and orvane_add_library under Ninja, after the
# converter: writes its depfile again as <header>.d.ninja, for Ninja to read
# as it stands. Ninja unescapes '\ ', '\#' and '$$' only and ends a name at
# any other byte of its own syntax, so a depfile naming such a file would
# make every build run the converter again; CMake 3.25's own rewriting drops
# the escapes of '#' and '$' as well. A name Ninja cannot read fails the
# build, naming the file.

include("${CMAKE_CURRENT_LIST_DIR}/OrvaneDepfile.cmake")

# `name` as Ninja's depfile reader reads it back, in `out`; fails the build
# when no spelling reads back as `name`.
function(_orvane_ninja_spelling name out)
    # The bytes Ninja takes as they are; a byte above 127 is one of them.
    string(REGEX REPLACE "[]a-zA-Z0-9+,/_:.~(){}%=@![ #$-]" "" rest "${name}")
    string(REPLACE "\\" "" rest "${rest}")
    if(rest MATCHES "[ -~\t\r\n]" OR rest MATCHES "[${_orvane_controls}]")
        string(REPLACE "\\;" ";" shown "${name}")
        message(FATAL_ERROR "orvane: Ninja cannot read the name \"${shown}\" in a depfile: "
                            "it holds a character outside letters, digits, non-ASCII and + , / _ : . ~ ( ) { } % = @ ! [ ] # $ and space; "
                            "rename the file, or build with Make")
    endif()
    string(REPLACE "$" "$$" name "${name}")
    string(REPLACE "#" "\\#" name "${name}")
    string(REPLACE " " "\\ " name "${name}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

string(ASCII 1 2 3 4 5 6 7 8 11 12 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127 _orvane_controls)
_orvane_depfile_prerequisites("${DEPFILE}" names)
_orvane_ninja_spelling("${TARGET}" text)
string(APPEND text ":")
foreach(name IN LISTS names)
    _orvane_ninja_spelling("${name}" spelled)
    string(APPEND text " ${spelled}")
endforeach()
file(WRITE "${DEPFILE}.ninja" "${text}\n")
