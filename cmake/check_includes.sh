#!/usr/bin/env bash
# check_includes.sh FOLDER ALLOWED...: fails when a source of FOLDER includes a folder that is not allowed.
# A quoted include names a path from src/; one in angle brackets that starts with a folder of src/ counts the same,
# and neither may climb with "..".
set -u
folder=$1
shift
src=$(dirname "$folder")
folders=$(find "$src" -mindepth 1 -maxdepth 1 -type d -printf '%f ')
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$folder" |
    awk -v allowed=" $* " -v folders=" $folders " '
    {
        directive = $0
        sub(/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", directive)
        quoted = substr(directive, 1, 1) == "\""
        path = substr(directive, 2)
        sub(/[>"].*/, "", path)
        top = path
        sub(/\/.*/, "", top)
        if (!quoted && (top == path || index(folders, " " top " ") == 0))
            next
        if (index(allowed, " " top " ") == 0 || ("/" path "/") ~ /\/\.\.?\//) {
            print
            failed = 1
        }
    }
    END { exit failed }'
status=$?
[ $status = 0 ] || echo "error: $(basename "$folder")/ may only include: $*" >&2
exit $status
