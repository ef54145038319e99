#!/usr/bin/env bash
# paths_test.sh PROGRAM...: run from the checkout's root, each program names its sources from there: in its debug
# information, which a debugger and the sanitizers' stacks read, and in the file names that its failures print. A
# checkout's build takes most of its objects from the compiler cache that all checkouts share, so a name fixed by
# the build that filled the cache would point into another checkout.
set -euo pipefail
failures=0
for program; do
    # Each compilation unit's folder and file, as the symbolizer joins them.
    while read -r folder file; do
        case $file in /*) path=$file ;; *) path=$(realpath -m --relative-base=. "$folder/$file") ;; esac
        case $path in
        /usr/*) ;;
        /*) echo "FAILED: $program names $path" && failures=$((failures + 1)) ;;
        *) [ -e "$path" ] || { echo "FAILED: $program names $path, which is not here" && failures=$((failures + 1)); } ;;
        esac
    done < <(readelf --debug-dump=info --dwarf-depth=1 "$program" | awk '
        / DW_TAG_compile_unit/ { name = ""; folder = "" }
        / DW_AT_name / { name = $NF }
        / DW_AT_comp_dir / { folder = $NF; if (name != "") print folder, name }' | sort -u)
    # The names of the sources in the failures that a test prints.
    while read -r file; do
        [ -e "$file" ] || { echo "FAILED: $program prints failures in $file, which is not here" && failures=$((failures + 1)); }
    done < <(strings -a "$program" | grep -E '^[^ ]*/[a-z_]+_test\.cpp$' | sort -u)
done
[ "$failures" = 0 ] && echo "passed"
