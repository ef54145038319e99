#!/usr/bin/env bash
# kept_records_test.sh: the check of undo written by hand lets the journal's own folders keep it, and fails on it in any
# other folder, in a small tree of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/src/engine/{model,commands,quests} "$tree/src/shop/deals"

# source FILE LINE...: the file holds those lines alone.
source() {
    local file=$tree/src/$1
    shift
    printf '%s\n' "$@" >"$file"
}
# The tree as the rule allows it: the journal keeps its undo, a feature declares its record.
allowed_tree() {
    source engine/model/journal.cpp 'void change_journal::on_rollback(callback undo) {}'
    source engine/commands/local_state.h 'void keep_unless_brought_anew(); void keep_beneath_answers();'
    source engine/quests/quests.cpp 'kept_map<int, int> m_runs{"quests", unless_brought_anew{}};'
    source shop/deals/deal.cpp 'kept_record<int> m_deal{"the deal"}; // keep_open_until_tapped'
}

failures=0
# expect FOLDER CODE MESSAGE: the check of the folder of src/ exits with the code, and says the message (empty for none).
expect() {
    local folder=$1 code=$2 message=$3 said status=0
    said=$(bash "$root/cmake/check_kept_records.sh" "$tree/src/$folder" 2>&1) || status=$?
    if [ "$status" != "$code" ]; then
        echo "FAILED: the check of $folder/ exits with $status, not $code: $said" && failures=$((failures + 1))
    elif [[ $said != *"$message"* ]]; then
        echo "FAILED: the check of $folder/ says '$said', not '$message'" && failures=$((failures + 1))
    fi
}

allowed_tree
expect engine 0 ""
expect shop/ 0 ""

# A stray undo in a feature folder, deep inside it or inside the engine, fails with its place.
source shop/deals/deal.cpp 'void deal::buy(local_state& state) {' '    state.on_rollback([this] { m_open = true; });' '}'
expect shop 1 "shop/deals/deal.cpp:2:    state.on_rollback([this] { m_open = true; });"
expect shop 1 "error: shop/ writes undo of its own"

allowed_tree
source engine/quests/quests.cpp 'game().journal().on_rollback([] {});'
expect engine 1 "engine/quests/quests.cpp:1:"
expect engine 1 "error: engine/ writes undo of its own"

# The journal's keeping helpers, and a wrapper around them, fail as well.
for line in 'state.keep_unless_brought_anew(take, put);' 'state.keep_beneath_answers(take, put, rebase);' \
    'journal_keeping::keep(journal, std::move(how));' 'void keep_totals_for_rollback(const std::string& number);'; do
    allowed_tree
    source shop/deals/deal.cpp "$line"
    expect shop 1 "shop/deals/deal.cpp:1:$line"
done

[ "$failures" = 0 ] && echo "passed"
