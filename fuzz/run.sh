#!/usr/bin/env bash
# run.sh TARGET CORPUS WORK [libFuzzer options...]: fuzzes over the committed corpus; new inputs
# and any crash go to WORK, never into the corpus.
set -euo pipefail
target="$1" corpus="$2" work="$3"
shift 3
mkdir -p "$work/new" "$corpus"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec "$target" -artifact_prefix="$work/" -print_final_stats=1 "$@" "$work/new" "$corpus"
