#!/bin/sh
# Generates headers with --form c (a string literal, --braces, and --source
# with an index: a C source with the data and a header of declarations) from a
# source holding every byte value, then compiles, links and runs a program
# that includes them in two files, with gcc as C99, g++ as C++11 and clang++
# as C++20, warnings as errors.
#
#   compile_check.sh ORVANE_CONVERT
set -eu

convert=$(realpath "$1")
src=$(cd "$(dirname "$0")/compile" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-compile.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

cc -std=c99 -o gen "$src/gen.c"
./gen >data.bin
"$convert" --form c -o literal.h data.bin
"$convert" --form c --braces -o braces.h data.bin
"$convert" --form c --index split_files --source split.c -o split.h data.bin

run() {
    echo "+ $*"
    "$@"
}

# Each compiler as the language it is meant for; -x c++ compiles the .c files as C++.
for compiler in "gcc -std=c99" "g++ -x c++ -std=c++11" "clang++ -x c++ -std=c++20"; do
    # shellcheck disable=SC2086
    run $compiler -Wall -Wextra -Werror -I. -I"$src" -o check "$src/main.c" "$src/other.c" split.c
    run ./check
done

# The C++ accessors: string_view from C++17, span from C++20.
gcc -std=c99 -c -o split.o split.c
for compiler in "g++ -std=c++17" "clang++ -std=c++20"; do
    # shellcheck disable=SC2086
    run $compiler -Wall -Wextra -Werror -I. -I"$src" -o accessors "$src/accessors.cpp" split.o
    run ./accessors
done

# Strict C compiles the braces body, which has no literal length limit.
printf '#include "braces.h"\nint first(void);\nint first(void) { return braces_data_bin[0]; }\n' >strict.c
run gcc -std=c99 -pedantic -Wall -Wextra -Werror -I. -c strict.c
echo "all compiled, linked and checked"
