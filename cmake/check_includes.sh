#!/usr/bin/env bash
# check_includes.sh FOLDER NAME ALLOWED... [--inside TABLE...]: fails when a source of FOLDER includes a folder that is
# not allowed.
# A quoted include names a path from src/; one in angle brackets that starts with a folder of src/, or of the folder
# that FOLDER lies in, counts the same, and neither may climb with "..". An "internal" folder is the inside of the
# engine: only engine/ and headless/ may include from it.
# The TABLE after --inside checks the folders inside FOLDER in the same way: "core: A B ..." names the core, whose
# folders include one another and nothing else, and each "F: C D ..." names a folder F with what it may include
# besides itself and the core. Every folder inside FOLDER has its row; the files at the top of FOLDER may include any
# of them, and any of them those files.
set -u
folder=$1
shift
name=$1
shift
allowed=("$name")
while [ $# -gt 0 ] && [ "$1" != --inside ]; do
    allowed+=("$1")
    shift
done
[ $# -gt 0 ] && shift
inside="$*"
src=$(dirname "$0")/../src
folders=$(find "$src" "$(dirname "$folder")" -mindepth 1 -maxdepth 1 -type d -printf '%f ')
subfolders=$(find "$folder" -mindepth 1 -maxdepth 1 -type d -printf '%f ')
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$folder" |
    awk -v allowed=" ${allowed[*]} " -v folders=" $folders " -v name="$name" -v root="${folder%/}/" \
        -v inside="$inside" -v subfolders=" $subfolders " '
    BEGIN {
        # The table: the allowed folders of each row, and the core.
        words = split(inside, word, " ")
        for (i = 1; i <= words; i++) {
            if (word[i] ~ /:$/) {
                row = substr(word[i], 1, length(word[i]) - 1)
                if (row != "core" && index(subfolders, " " row " ") == 0) {
                    print "error: the table has a row for " name "/" row "/, which does not exist" > "/dev/stderr"
                    inside_failed = 1
                }
                rows[row] = " "
                continue
            }
            if (row == "") {
                print "error: the table starts with " word[i] ", not with a row such as \"core:\"" > "/dev/stderr"
                inside_failed = 1
            }
            rows[row] = rows[row] word[i] " "
            if (row == "core")
                is_core[word[i]] = 1
        }
        count = split(subfolders, each_folder, " ")
        for (i = 1; inside != "" && i <= count; i++)
            if (!(each_folder[i] in is_core) && !(each_folder[i] in rows)) {
                print "error: " name "/" each_folder[i] "/ has no row in the table of its folders" > "/dev/stderr"
                inside_failed = 1
            }
    }
    # The folder inside FOLDER that a source lies in; empty for one at its top.
    function subfolder_of(file,    rest) {
        rest = substr(file, length(root) + 1)
        return index(rest, "/") ? substr(rest, 1, index(rest, "/") - 1) : ""
    }
    # What a folder inside FOLDER may include besides itself, as a row of the table.
    function row_of(sub_name) {
        if (sub_name in is_core)
            return rows["core"]
        return sub_name in rows ? rows["core"] rows[sub_name] : ""
    }
    {
        file = $0
        sub(/:[0-9]+:.*/, "", file)
        directive = $0
        sub(/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", directive)
        quoted = substr(directive, 1, 1) == "\""
        path = substr(directive, 2)
        sub(/[>"].*/, "", path)
        top = path
        sub(/\/.*/, "", top)
        if (!quoted && (top == path || index(folders, " " top " ") == 0))
            next
        internal = ("/" path "/") ~ /\/internal\// && name != "engine" && name != "headless"
        if (index(allowed, " " top " ") == 0 || ("/" path "/") ~ /\/\.\.?\// || internal) {
            print
            failed = 1
            next
        }
        if (inside == "" || top != name)
            next
        # An include from one folder inside FOLDER into another.
        from = subfolder_of(file)
        to = substr(path, length(name) + 2)
        if (from == "" || index(to, "/") == 0)
            next
        to = substr(to, 1, index(to, "/") - 1)
        # A folder without its row has been reported as such.
        if (to == from || !(from in is_core) && !(from in rows))
            next
        if (index(row_of(from), " " to " ") == 0) {
            print
            refused[from] = 1
            inside_failed = 1
        }
    }
    END {
        for (each in refused) {
            listed = row_of(each)
            gsub(/ +/, " ", listed)
            gsub(/^ | $/, "", listed)
            print "error: " name "/" each "/ may only include, of " name "/: " listed > "/dev/stderr"
        }
        exit failed ? 1 : inside_failed ? 2 : 0
    }'
status=$?
unique=()
for top in "${allowed[@]}"; do
    [[ " ${unique[*]} " == *" $top "* ]] || unique+=("$top")
done
[ $status = 1 ] && echo "error: $(basename "$folder")/ may only include: ${unique[*]}, and nothing internal to the engine" >&2
[ $status = 0 ]
