# The converter's depfiles as the package's scripts read them.

# The prerequisites of the depfile `depfile`, unescaped, as a list in `out`
# (a ';' of a name as "\;"): the converter writes one line,
# "HEADER: FILE FILE...", with a backslash before a space or '#' and '$$' for '$'.
function(_orvane_depfile_prerequisites depfile out)
    file(READ "${depfile}" text)
    string(ASCII 1 space)
    string(ASCII 2 semicolon)
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "\\ " "${space}" text "${text}")
    string(REPLACE "\\#" "#" text "${text}")
    string(REPLACE "$$" "$" text "${text}")
    string(REPLACE "\n" "" text "${text}")
    string(REPLACE " " ";" names "${text}")
    list(POP_FRONT names)  # the target, "HEADER:"
    set(result)
    foreach(name IN LISTS names)
        string(REPLACE "${space}" " " name "${name}")
        string(REPLACE "${semicolon}" "\\;" name "${name}")
        list(APPEND result "${name}")
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()
