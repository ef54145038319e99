#!/usr/bin/env bash
# includes_test.sh: the include check holds the folders inside a library to its table, in a small tree of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
library=$tree/src/lib
mkdir -p "$library"/{base,view,shop,bank} "$tree/src/support"

# source FILE INCLUDE...: the file holds those includes alone.
source() {
    local file=$library/$1
    shift
    printf '#include %s\n' "$@" >"$file"
}
# The tree as the table allows it: the core (base, view) stands on no feature, the shop on the bank.
allowed_tree() {
    source base/a.h '"support/x.h"' '<vector>'
    source view/v.cpp '"lib/base/a.h"' '"lib/top.h"'
    source shop/s.cpp '"lib/bank/b.h"' '"lib/view/v.h"' '<lib/base/a.h>'
    source bank/b.h '"lib/base/a.h"'
    source top.cpp '"lib/shop/s.h"' '"lib/bank/b.h"'
}
table=(core: base view shop: bank bank:)

failures=0
# expect CODE MESSAGE -- TABLE...: the check of the tree exits with the code, and says the message (empty for none).
expect() {
    local code=$1 message=$2 said status=0
    shift 3
    said=$(bash "$root/cmake/check_includes.sh" "$library" lib support "$@" 2>&1) || status=$?
    if [ "$status" != "$code" ]; then
        echo "FAILED: the check of '$*' exits with $status, not $code: $said" && failures=$((failures + 1))
    elif [[ $said != *"$message"* ]]; then
        echo "FAILED: the check of '$*' says '$said', not '$message'" && failures=$((failures + 1))
    fi
}

allowed_tree
expect 0 "" -- --inside "${table[@]}"
# Without a table the folders inside are not checked.
source base/a.h '"lib/shop/s.h"'
expect 0 "" --
expect 1 'lib/base/a.h:1:#include "lib/shop/s.h"' -- --inside "${table[@]}"
expect 1 "lib/base/ may only include, of lib/: base view" -- --inside "${table[@]}"

allowed_tree
source bank/b.h '<lib/shop/s.h>'
expect 1 "lib/bank/ may only include, of lib/: base view" -- --inside "${table[@]}"

allowed_tree
expect 1 "lib/bank/ has no row in the table of its folders" -- --inside core: base view shop: bank
expect 1 "the table has a row for lib/till/, which does not exist" -- --inside "${table[@]}" till:
expect 1 "the table starts with base" -- --inside base core: view shop: bank bank:

# A folder outside the library's allowed ones still fails as before.
source top.cpp '"headless/x.h"'
expect 1 "lib/ may only include: lib support" -- --inside "${table[@]}"

[ "$failures" = 0 ] && echo "passed"
