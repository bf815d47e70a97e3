#!/bin/bash
# Completes typed command lines with the orvane-convert completion and
# compares the candidates. Usage: completion_test.sh COMPLETION-FILE
. "$1"
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
mkdir web
touch a.orvd b.txt web/x.css

failed=0
# expect "WANTED" WORD... : the sorted candidates for the last word.
expect()
{
    local wanted=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _orvane_convert 2>/dev/null
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    if [[ $got != "$wanted" ]]; then
        echo "FAIL: [${*:2}] gave '$got', wanted '$wanted'"
        failed=1
    fi
}

expect "--form" orvane-convert --fo
expect "--gzip --gzip-min-saving" orvane-convert --gz
expect "asm c exact lwip" orvane-convert --form ""
expect "asm c exact lwip" orvane-convert --form = ""
expect "web" orvane-convert -b ""
expect "web" orvane-convert --base = w
expect "a.orvd web" orvane-convert -l ""
expect "a.orvd b.txt web" orvane-convert -o x.h ""
expect "a.orvd b.txt web" orvane-convert --form c --source ""
expect "web/x.css" orvane-convert -o x.h web/
expect "" orvane-convert --index ""
expect "" orvane-convert -- -
exit $failed
