#!/usr/bin/env bash
# dev_test.sh: ./dev refuses wrong arguments before it builds or runs anything. Its cmake and ctest are stand-ins
# here that note being called, so that a refusal that comes after the build shows.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
# Configuring succeeds and everything after it fails, so that a build is reached whether or not this checkout has
# configured the preset before.
for tool in cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/called"\n[ "$1" = --preset ] && exit 0\nexit 1\n' "$tool" "$fake" >"$fake/$tool"
    chmod +x "$fake/$tool"
done

failures=0
# expect CODE MESSAGE [VAR=VALUE...] -- ARGUMENT...: the exit code and a piece of what it says, which is no error of
# the shell's.
expect() {
    local code=$1 message=$2 settings=()
    shift 2
    while [ "$1" != -- ]; do settings+=("$1") && shift; done
    shift
    rm -f "$fake/called"
    local said status=0
    said=$(cd "$root" && env PATH="$fake:$PATH" "${settings[@]}" "$root/dev" "$@" 2>&1 >/dev/null) || status=$?
    local what="${settings[*]} ./dev $*"
    if [ "$status" != "$code" ]; then
        echo "FAILED: $what exits with $status, not $code: $said" && failures=$((failures + 1))
    elif [[ $said != *"$message"* ]]; then
        echo "FAILED: $what says '$said', not '$message'" && failures=$((failures + 1))
    elif [[ $said == *": line "* || $said == *"bash:"* ]]; then
        echo "FAILED: $what says '$said', not '$message'" && failures=$((failures + 1))
    elif [ "$code" = 2 ] && [ -e "$fake/called" ]; then
        echo "FAILED: $what builds before it refuses: $(cat "$fake/called")" && failures=$((failures + 1))
    fi
}

expect 2 "STEPS is a whole number from 1, not 'abc'" -- soak abc
expect 2 "STEPS is a whole number from 1, not '-5'" -- soak -5
expect 2 "STEPS is a whole number from 1, not '0'" -- soak 0
expect 2 "STEPS is a whole number from 1, not '1e6'" -- soak 1e6
expect 2 "STEPS is a whole number from 1, not '99999999999999999999'" -- soak 99999999999999999999
expect 2 "soak takes one number of STEPS, not 10 20" -- soak 10 20
expect 2 "SEED is a whole number from 0, not 'x'" SEED=x -- soak 10
expect 2 "SEQUENCES is a whole number from 0, not '-1'" SEQUENCES=-1 -- soak 10
expect 2 "SEQUENCES is a percentage from 0 to 100, not 101" SEQUENCES=101 -- soak 10
expect 2 "STEPS is a whole number from 1, not '00'" -- soak 00
expect 2 "JOBS is a whole number from 1, not '0'" JOBS=0 -- test
expect 2 "JOBS is a whole number from 1, not 'all'" JOBS=all -- run
expect 2 "run: there is no no_such.scenario" -- run no_such.scenario
expect 2 "run: there is no /no/such.scenario" -- run /no/such.scenario
expect 2 "run: scenarios is a folder; give its scenarios, as in scenarios/*.scenario" -- run scenarios
expect 2 "run takes scenario FILEs, - and -v, not '--no_such_option'" -- run --no_such_option
expect 2 "run takes scenario FILEs, - and -v, not '-x'" -- run -x scenarios/tour.scenario
expect 2 "boo* has no tests and no scenarios" -- test 'boo*'
expect 2 "no_such_folder has no tests and no scenarios" -- sanitize no_such_folder
expect 2 "no_such_folder has no tests and no scenarios" -- clang no_such_folder
expect 2 "checks one FOLDER or all, not boosters map" -- test boosters map
expect 2 "bench passes only the benchmarks' options" -- bench --no_such_option
expect 2 "bench passes only the benchmarks' options" -- bench --benchmark_no_such_option
expect 2 "bench: --benchmark_repetitions is a whole number from 1, not 'many'" -- bench --benchmark_repetitions=many
expect 2 "bench: --benchmark_format is one of console json csv, not 'xml'" -- bench --benchmark_format=xml
expect 2 "bench: --benchmark_list_tests is true or false, not 'yes please'" -- bench "--benchmark_list_tests=yes please"
expect 2 "bench: --benchmark_min_time is a number of seconds, not '1 s'" -- bench "--benchmark_min_time=1 s"
expect 2 "bench: --benchmark_filter takes a value" -- bench --benchmark_filter
expect 2 "format: there is no no/such/path" -- format no/such/path
expect 2 "format: /tmp lies outside the checkout" -- format /tmp
expect 2 "help takes no arguments" -- help soak
expect 2 "usage:" -- soke 10
# Sound arguments go on to the build, which the stand-in fails.
expect 1 "" -- soak 10
expect 1 "" SEQUENCES=100 -- soak 10
expect 1 "" SEED=7 JOBS=2 -- run scenarios/tour.scenario
expect 1 "" -- run -v - --verbose scenarios/tour.scenario
expect 1 "" -- bench --benchmark_filter=at_size --benchmark_repetitions=3 --benchmark_format=json --benchmark_list_tests \
    --benchmark_min_time=0.5 --v=0
# Leading zeros are decimal, as the programs read them.
expect 1 "" SEED=09 JOBS=08 -- soak 010
grep -q -- "-j 8 " "$fake/called" || { echo "FAILED: JOBS=08 builds with $(cat "$fake/called")" && failures=$((failures + 1)); }
[ -e "$fake/called" ] || { echo "FAILED: the stand-in for cmake was never called" && failures=$((failures + 1)); }

[ "$failures" = 0 ] && echo "passed"
