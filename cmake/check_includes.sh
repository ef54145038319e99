#!/usr/bin/env bash
# check_includes.sh FOLDER NAME ALLOWED...: fails when a source of FOLDER includes a folder that is not allowed.
# A quoted include names a path from src/; one in angle brackets that starts with a folder of src/, or of the folder
# that FOLDER lies in, counts the same, and neither may climb with "..". An "internal" folder is the inside of the
# engine: only engine/ and headless/ may include from it.
set -u
folder=$1
shift
name=$1
src=$(dirname "$0")/../src
folders=$(find "$src" "$(dirname "$folder")" -mindepth 1 -maxdepth 1 -type d -printf '%f ')
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$folder" |
    awk -v allowed=" $* " -v folders=" $folders " -v name="$name" '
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
        inside = ("/" path "/") ~ /\/internal\// && name != "engine" && name != "headless"
        if (index(allowed, " " top " ") == 0 || ("/" path "/") ~ /\/\.\.?\// || inside) {
            print
            failed = 1
        }
    }
    END { exit failed }'
status=$?
allowed=()
for top in "$@"; do
    [[ " ${allowed[*]} " == *" $top "* ]] || allowed+=("$top")
done
[ $status = 0 ] || echo "error: $(basename "$folder")/ may only include: ${allowed[*]}, and nothing internal to the engine" >&2
exit $status
