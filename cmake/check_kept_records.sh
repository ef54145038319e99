#!/usr/bin/env bash
# check_kept_records.sh FOLDER: fails when a source of FOLDER writes an undo of its own. A feature declares its records
# to the journal (engine/model/kept_record.h); `on_rollback`, the journal's keeping helpers (`keep_unless_brought_anew`,
# `keep_beneath_answers`, `journal_keeping::`) and the `..._for_rollback` wrappers built on them belong to the journal
# and the command processor alone: engine/model/ and engine/commands/ of the src/ that FOLDER lies in.
set -u
folder=${1%/}
src=$(dirname "$folder")
own=("$src/engine/model/" "$src/engine/commands/")
pattern='on_rollback|_for_rollback|\bkeep_unless_brought_anew\b|\bkeep_beneath_answers\b|\bjournal_keeping::'
found=$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$folder" | while IFS= read -r line; do
    for allowed in "${own[@]}"; do
        [[ $line == "$allowed"* ]] && continue 2
    done
    printf '%s\n' "${line#"$src/"}"
done)
[ -z "$found" ] && exit 0
printf '%s\n' "$found"
echo "error: $(basename "$folder")/ writes undo of its own: declare the record to the journal (engine/model/kept_record.h)" >&2
exit 1
