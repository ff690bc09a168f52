#!/usr/bin/python3
"""Write tests/hall/fixtures/hall_table_612.tsv: the operator sets of the Hall symbols of the
space-group settings table (data/spgr_info.tsv), as read by gemmi's independent Hall parser.

Run with Debian's system interpreter (/usr/bin/python3) and the package python3-gemmi:

    /usr/bin/python3 tools/oracle_hall_table.py [spgr_info.tsv [output.tsv]]

One line per table row:

    row <TAB> Hall symbol as in the table <TAB> full operator set

The operators are xyz triplets with their translations brought into [0,1), sorted, joined by ';'.
Our notation writes the face-diagonal axis of standard Hall symbols as "^"; it is turned back
into "'" for gemmi.
"""
import os
import sys
from fractions import Fraction

import gemmi

LETTERS = "xyz"
HERE = os.path.dirname(os.path.abspath(__file__))


def triplet(rot, tran):
    """rot: 3x3 integers, tran: three Fractions in [0,1)."""
    rows = []
    for i in range(3):
        text = ""
        for j in range(3):
            c = rot[i][j]
            if c == 0:
                continue
            if c == 1:
                text += "+" + LETTERS[j]
            elif c == -1:
                text += "-" + LETTERS[j]
            else:
                text += ("+" if c > 0 else "") + str(c) + LETTERS[j]
        if tran[i] != 0:
            text += "+" + str(tran[i])
        if text.startswith("+"):
            text = text[1:]
        rows.append(text if text else "0")
    return ",".join(rows)


def gemmi_key(op):
    den = gemmi.Op.DEN
    rot = [[v // den for v in row] for row in op.rot]
    tran = [Fraction(v, den) % 1 for v in op.tran]
    return triplet(rot, tran)


def hall_column(header):
    names = header.lstrip("#").strip().split("\t")
    names = [n.strip().split(" ")[0] for n in names]
    return names.index("hall") if "hall" in names else 3


def main():
    table = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "data", "spgr_info.tsv")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        HERE, "..", "tests", "hall", "fixtures", "hall_table_612.tsv")
    column = 3
    rows = []
    with open(table) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                continue
            if line.startswith("#"):
                column = hall_column(line)
                continue
            fields = line.split("\t")
            rows.append((fields[0], fields[column].strip()))
    if len(rows) != 612:
        raise SystemExit("expected 612 rows, found %d" % len(rows))
    lines = ["# row\thall_symbol\toperators  (xyz triplets, translations in [0,1), sorted, joined"
             " by ';'; written by tools/oracle_hall_table.py with gemmi %s)" % gemmi.__version__]
    for row, hall in rows:
        ops = sorted(set(gemmi_key(op) for op in gemmi.symops_from_hall(hall.replace("^", "'"))))
        lines.append("%s\t%s\t%s" % (row, hall, ";".join(ops)))
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
