#!/usr/bin/env bash
# Dumps the program's report of all 1651 magnetic space groups, each group requested four ways,
# one output file per way:
#   by_number.txt   "<n> :: shub"      n the BNS order number 1..1651 (the magnetic database entry)
#   by_bns.txt      "<BNS symbol>"     the text road (the BNS symbol is found in the Shubnikov table)
#   by_og.txt       "<OG symbol> :: shub"   the magnetic database road, found by its OG label
#   by_uni.txt      "UNI <unified symbol>"  the text road, generators of the unified symbol's row
# Each request is answered with -1 at the subgroup-index prompt (no search). The groups come in BNS
# order, read from data/shubnikov_table.tsv of this source tree; ZYMBREL_DB is set to its data/.
# The program runs in an empty temporary directory. A summary of each dump (requests read, group
# reports, reports that carry a BNS symbol, identification warnings) is printed and written to
# summary.txt; 1651 requests and 1651 reports mean that every request was accepted. (Through the
# BNS road the 230 symbols of groups without primes are Hermann-Mauguin symbols, built as ordinary
# space groups, so their reports carry no BNS symbol.)
#
# Usage: tools/sweep/report_dump.sh <path to kestrum> <output directory>
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <kestrum> <output directory>" >&2
  exit 2
fi
kestrum=$(realpath "$1")
out=$(mkdir -p "$2" && realpath "$2")
src=$(cd "$(dirname "$0")/../.." && pwd)
table="$src/data/shubnikov_table.tsv"
[ -x "$kestrum" ] || { echo "not an executable: $kestrum" >&2; exit 2; }
[ -f "$table" ] || { echo "missing $table" >&2; exit 2; }

export ZYMBREL_DB="$src/data/"
unset VORLANDE || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The rows in BNS order: the BNS number "62.441" carries the order number after its dot.
# Columns of the table: row, bns_num, bns_symb, og_num, og_symb, uni_symb, mhall, generators.
awk -F'\t' 'NR > 1 { split($2, p, "."); print p[2] "\t" $3 "\t" $5 "\t" $6 }' "$table" | sort -n -k1,1 \
  > "$work/rows.tsv"
count=$(wc -l < "$work/rows.tsv")
[ "$count" -eq 1651 ] || { echo "expected 1651 rows in $table, found $count" >&2; exit 1; }

# One input per way: the request line, then -1 at the index prompt; a blank line ends the run.
make_input() {  # $1: awk expression of the request line from n, bns, og, uni
  awk -F'\t' -v OFS='' "{ n = \$1; bns = \$2; og = \$3; uni = \$4; print $1; print \"-1\" } END { print \"\" }" \
    "$work/rows.tsv"
}
make_input 'n, " :: shub"' > "$work/by_number.in"
make_input 'bns' > "$work/by_bns.in"
make_input 'og, " :: shub"' > "$work/by_og.in"
make_input '"UNI ", uni' > "$work/by_uni.in"

summary="$out/summary.txt"
: > "$summary"
for way in by_number by_bns by_og by_uni; do
  mkdir "$work/run_$way"
  start=$(date +%s.%N)
  status=0
  (cd "$work/run_$way" && "$kestrum" < "$work/$way.in" > "$out/$way.txt" 2> "$out/$way.err") || status=$?
  end=$(date +%s.%N)
  cp "$work/$way.in" "$out/$way.in"
  # A group report asks for the subgroup index once; a failed request prints its message instead and
  # the -1 that followed it is read as a request of its own (which fails too).
  reports=$(grep -c "Introduce the index of subgroups" "$out/$way.txt" || true)
  requests=$(grep -c "Introduce generators, HM or Hall symbol" "$out/$way.txt" || true)
  warnings=$(grep -c "WARNING" "$out/$way.txt" || true)
  magnetic=$(grep -c "Shubnikov Group BNS-symbol" "$out/$way.txt" || true)
  printf '%-10s %5d requests read, %5d group reports (%4d with a BNS symbol), %4d warnings, exit %d, %.1f s, %s\n' \
    "$way" "$((requests - 1))" "$reports" "$magnetic" "$warnings" "$status" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
    "$out/$way.txt" | tee -a "$summary"
done
