#!/usr/bin/env bash
# check_includes.sh FOLDER ALLOWED...: fails when a source of FOLDER includes a folder that is not allowed.
folder=$1
shift
allowed=$(IFS='|' && echo "$*")
if grep -rnE --include='*.h' --include='*.cpp' '^#include "' "$folder" | grep -vE "#include \"($allowed)/"; then
    echo "error: $1/ may only include: $*" >&2
    exit 1
fi
