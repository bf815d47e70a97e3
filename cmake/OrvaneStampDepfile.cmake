# cmake -DDEPFILE=<file> -DHEADER=<header> -DSTAMP=<stamp> -P OrvaneStampDepfile.cmake
#
# Makes the converter's depfile, whose target is HEADER, name STAMP instead:
# Make's rule for the step is the stamp's (see OrvaneHeader.cmake).
function(escape name out)
    string(REPLACE "$" "$$" name "${name}")
    string(REGEX REPLACE "([ #])" "\\\\\\1" name "${name}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

file(READ "${DEPFILE}" text)
escape("${HEADER}" target)
escape("${STAMP}" stamp)
string(LENGTH "${target}" length)
string(SUBSTRING "${text}" 0 ${length} written)
if(NOT written STREQUAL target)
    message(FATAL_ERROR "${DEPFILE} does not name ${HEADER}")
endif()
string(SUBSTRING "${text}" ${length} -1 rest)
file(WRITE "${DEPFILE}" "${stamp}${rest}")
