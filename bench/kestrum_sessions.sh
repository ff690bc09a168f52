#!/usr/bin/env bash
# Whole sessions of the program, timed end to end: wall time and peak memory of each, output to
# /dev/null. Usage: bash bench/kestrum_sessions.sh [path/to/kestrum]  (default build-release/kestrum)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${1:-build-release/kestrum}")"
export ZYMBREL_DB="$PWD/data/"
unset VORLANDE
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

session() {  # name, input
    printf '%s' "$2" > "$work/in"
    ( cd "$work" && /usr/bin/time -f "%e %M" -o "$work/time" "$bin" < "$work/in" > "$work/out" 2> "$work/err" )
    read -r wall kb < "$work/time"
    printf '%-28s wall %7.2f s   peak memory %7.1f MB   output %6d lines\n' "$1" "$wall" \
        "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$(wc -l < "$work/out")"
}

session 'Pnma, 0 full' $'Pnma\n0 full\n\n'
session 'Fm-3m, 0 full' $'Fm-3m\n0 full\n\n'
shub=""
for _ in $(seq 20); do shub+=$'1236 :: shub\n-1\n'; done
session '1236 :: shub, 20 times' "$shub"$'\n'

# Sessions whose input is made as it is piped in, never stored: lines far beyond the bound of
# 1 MiB, passed over, and lines within it whose texts would ask for gigabytes, refused.
streamed() {  # name, command whose standard output is the input
    ( cd "$work" && { bash -c "$2" | /usr/bin/time -f "%e %M" -o "$work/time" "$bin" > "$work/out" 2> "$work/err" || true; } )
    # The last line: time writes the exit status of a program that fails before it.
    read -r wall kb < <(tail -n 1 "$work/time")
    printf '%-28s wall %7.2f s   peak memory %7.1f MB   output %6d lines\n' "$1" "$wall" \
        "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$(wc -l < "$work/out")"
}

streamed '200 MiB without a line end' "head -c $((200 << 20)) /dev/zero | tr '\\0' a"
streamed '16 MiB of operators, Pnma' \
    "yes 'x,y,z;' | tr -d '\\n' | head -c $(((16 << 20) / 6 * 6)); printf '\\nPnma\\n-1\\n\\n'"
streamed 'x,y,z, 60000 times' "yes 'x,y,z,' | head -n 60000 | tr -d '\\n'; printf '\\n-1\\n\\n'"
streamed '1 MiB of generators' \
    "seq 2 200000 | sed 's|^|x,y,z+1/|' | tr '\\n' ';' | head -c $(((1 << 20) - 20)); printf '\\n-1\\n\\n'"
