#!/usr/bin/python3
"""Write tests/groups/fixtures/hall_settings_530.tsv from independent oracles.

Run with Debian's system interpreter (/usr/bin/python3) and the packages
python3-spglib and python3-gemmi.  For every spglib Hall number 1..530 one line:

  hall_number <TAB> Hall symbol <TAB> generators <TAB> full operator set

Generators come from gemmi's reading of the Hall symbol (the non-identity
rotation generators, then the centring translations); the full operator set is
spglib's table for the Hall number.  Both lists are xyz triplets with the
translations brought into [0,1), items joined by ';'.  The script checks that
the closure of the gemmi generators (done by gemmi) equals spglib's set.
"""
import os
import sys
from fractions import Fraction

import gemmi
import spglib

LETTERS = "xyz"


def triplet(rot, tran):
    """rot: 3x3 integers, tran: three Fractions; translations wrapped into [0,1)."""
    rows = []
    for i in range(3):
        text = ""
        for j in range(3):
            c = int(rot[i][j])
            if c == 0:
                continue
            if c == 1:
                text += "+" + LETTERS[j]
            elif c == -1:
                text += "-" + LETTERS[j]
            else:
                text += ("+" if c > 0 else "") + str(c) + LETTERS[j]
        t = Fraction(tran[i]) % 1
        if t != 0:
            text += "+" + str(t)
        if text.startswith("+"):
            text = text[1:]
        rows.append(text if text else "0")
    return ",".join(rows)


def gemmi_op_key(op):
    den = gemmi.Op.DEN
    rot = [[v // den for v in row] for row in op.rot]
    tran = [Fraction(v, den) % 1 for v in op.tran]
    return triplet(rot, tran)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "tests", "groups", "fixtures",
        "hall_settings_530.tsv")
    lines = ["# hall_number\thall_symbol\tgenerators\toperators"
             "  (xyz triplets, translations in [0,1), items joined by ';';"
             " written by tools/oracle_hall_settings.py from spglib %s and gemmi %s)"
             % (spglib.__version__, gemmi.__version__)]
    for hall_number in range(1, 531):
        sgt = spglib.get_spacegroup_type(hall_number)
        hall = sgt["hall_symbol"] if isinstance(sgt, dict) else sgt.hall_symbol
        sym = spglib.get_symmetry_from_database(hall_number)
        ops = []
        for rot, tr in zip(sym["rotations"], sym["translations"]):
            tran = [Fraction(float(v)).limit_denominator(48) for v in tr]
            ops.append(triplet(rot.tolist(), tran))
        if len(set(ops)) != len(ops):
            raise SystemExit("repeated operator in spglib set %d" % hall_number)

        gens = gemmi.generators_from_hall(hall)
        gen_items = [gemmi_op_key(op) for op in gens.sym_ops[1:]]
        for cen in gens.cen_ops[1:]:
            gen_items.append(triplet([[1, 0, 0], [0, 1, 0], [0, 0, 1]],
                                     [Fraction(v, gemmi.Op.DEN) for v in cen]))
        full = set(gemmi_op_key(op) for op in gemmi.symops_from_hall(hall))
        if full != set(ops):
            raise SystemExit("gemmi and spglib differ for Hall number %d (%s)" % (hall_number, hall))
        if not gen_items:
            gen_items = ["x,y,z"]
        lines.append("%d\t%s\t%s\t%s" % (hall_number, hall, ";".join(gen_items), ";".join(ops)))
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
