#!/usr/bin/env bash
# Re-runs every table generator of tools/ into a temporary directory and compares what it writes
# with the committed sources under src/tables/: a hand edit of a data file or of a generated
# source, without the other, fails here.
#
# A generator joins the check by being named tools/gen_<name>.py and taking the output directory
# as its only argument (without it, it writes into src/tables/ as usual). Every file it writes
# must have its committed twin under src/tables/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
python="${PYTHON:-/usr/bin/python3}"
if ! command -v "$python" >/dev/null 2>&1; then
  echo "FAIL: $python is missing: the table generators need Python 3 (bash tools/install_deps.sh test installs it)" >&2
  exit 1
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0
for gen in "$root"/tools/gen_*.py; do
  name="$(basename "$gen" .py)"
  out="$tmp/$name"
  mkdir -p "$out"
  if ! "$python" "$gen" "$out" >/dev/null; then
    echo "FAIL: $name did not run" >&2
    status=1
    continue
  fi
  if [ -z "$(ls -A "$out")" ]; then
    echo "FAIL: $name wrote nothing into its output directory" >&2
    status=1
    continue
  fi
  for f in "$out"/*; do
    committed="$root/src/tables/$(basename "$f")"
    if [ ! -f "$committed" ]; then
      echo "FAIL: $name writes $(basename "$f"), which is not committed under src/tables/" >&2
      status=1
    elif ! cmp -s "$f" "$committed"; then
      echo "FAIL: src/tables/$(basename "$f") differs from what $name produces:" >&2
      diff -u "$committed" "$f" | head -20 >&2 || true
      status=1
    else
      echo "ok: src/tables/$(basename "$f") ($name)"
    fi
  done
done
exit $status
