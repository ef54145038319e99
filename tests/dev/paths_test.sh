#!/usr/bin/env bash
# paths_test.sh PROGRAM...: run from the checkout's root, each program names its sources from there: in its debug
# information, which a debugger and the sanitizers' stacks read, and in the file names that its failures print. A
# checkout's build takes most of its objects from the compiler cache that all checkouts share, so a name fixed by
# the build that filled the cache would point into another checkout.
set -euo pipefail
failures=0
named=$(mktemp)
trap 'rm -f "$named"' EXIT
for program; do
    # Each compilation unit's folder and file, as the symbolizer joins them.
    readelf --debug-dump=info --dwarf-depth=1 "$program" | awk -v program="$program" '
        / DW_TAG_compile_unit/ { name = ""; folder = "" }
        / DW_AT_name / { name = $NF }
        / DW_AT_comp_dir / { folder = $NF; if (name != "") print program, (name ~ /^\// ? name : folder "/" name) }'
    # The names of the sources in the failures that a test prints.
    objcopy -O binary --only-section=.rodata "$program" /dev/stdout | strings | grep -E '^[^ ]*/[a-z_]+_test\.cpp$' | sed "s|^|$program |" || true
done | sort -u -k2 >"$named"

while read -r program path; do
    case $path in
    /usr/*) ;;
    /*) echo "FAILED: $program names $path" && failures=$((failures + 1)) ;;
    *) [ -e "$path" ] || { echo "FAILED: $program names $path, which is not here" && failures=$((failures + 1)); } ;;
    esac
done <"$named"
[ -s "$named" ] || { echo "FAILED: the programs name no sources" && failures=$((failures + 1)); }
[ "$failures" = 0 ] && echo "passed"
