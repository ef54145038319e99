#!/usr/bin/env bash
# syntax_only.sh COMPILER ARGUMENTS...: the compiler launcher of the headers' check. It checks the unit's syntax alone
# and leaves an empty object in place of the one that it does not make, so that the build counts the unit done until
# a file that it includes changes.
set -euo pipefail
object=
previous=
for argument; do
    [ "$previous" != -o ] || object=$argument
    previous=$argument
done
"$@" -fsyntax-only
: >"$object"
