# Reading wine's registry from shell tests, through wine's own reg.exe as a
# user's script would. reg.exe writes to a pipe in the ANSI code page, 932.
# Sourced; needs fail() from the sourcing test.

# Prints the string value $2 of key $1 (the key's default value when $2 is
# empty); fails the test when the key or the value is missing.
reg_value() {
    if [ -n "$2" ]; then
        out=$(wine reg query "$1" /v "$2" 2>/dev/null) || fail "no value $2 in $1"
    else
        out=$(wine reg query "$1" /ve 2>/dev/null) || fail "no default value in $1"
    fi
    printf '%s\n' "$out" | iconv -f CP932 -t UTF-8 | tr -d '\r' | sed -n 's/^ *[^ ].*    REG_[A-Z_]*    //p' | head -n 1
}

# Fails the test when key $1 exists.
reg_absent() {
    if wine reg query "$1" >/dev/null 2>&1; then
        fail "key $1 was left behind"
    fi
}

# Fails the test unless value $2 of key $1 (default when empty) is $3.
reg_expect() {
    got=$(reg_value "$1" "$2")
    [ "$got" = "$3" ] || fail "$1 ${2:-(default)}: expected [$3], got [$got]"
}
