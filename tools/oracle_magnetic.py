#!/usr/bin/python3
"""Write the magnetic space groups of spglib's database as a test fixture.

Run with Debian's /usr/bin/python3 and python3-spglib:

    /usr/bin/python3 tools/oracle_magnetic.py [repo-root]

For every position b = 1..1651 in BNS order (spglib's uni_number), the group is
taken from spglib.get_magnetic_symmetry_from_database in the standard setting of
its BNS family space group, origin choice 2 where the space group has two origin
choices, hexagonal axes for the rhombohedral groups (the settings of the
generator lists of the Shubnikov table).  The fixture
tests/tables/fixtures/shubnikov/magnetic_spglib.txt holds, per group:

    group <b> <bns_number> <og_number> <magnetic type> <order> <number of centrings>
    centrings <vector>;<vector>...      pure translations with time inversion +1
    ops <op>;<op>...                    one operator per coset of those centrings

A vector is "t1 t2 t3" in lowest-terms fractions; an operator is written in the
form "-y+1/2,x-y,z+1/3,-1" (time inversion last), translations in [0,1).  The
first operator of each coset in spglib's order stands for it.  Lines starting
with "#" are comments.
"""

import os
import sys
from fractions import Fraction

import numpy as np
import spglib


def frac(x):
    f = Fraction(float(x)).limit_denominator(48)
    f -= f.numerator // f.denominator  # into [0, 1)
    return f


def coord(row, t):
    out = ""
    for j, letter in enumerate("xyz"):
        c = int(row[j])
        if c == 0:
            continue
        if abs(c) != 1:
            out += ("%+d" % c) + letter
        else:
            out += ("+" if c > 0 else "-") + letter
    if t != 0:
        out += "+%d/%d" % (t.numerator, t.denominator) if t.denominator != 1 else "+%d" % t.numerator
    return out[1:] if out.startswith("+") else out


def op_text(rot, trans, tr):
    return ",".join(coord(rot[i], trans[i]) for i in range(3)) + ("," + ("-1" if tr else "1"))


def origin_choice_2_halls():
    halls = {}
    for h in range(1, 531):
        t = spglib.get_spacegroup_type(h)
        if t["choice"] == "2":
            halls[t["number"]] = h
    return halls


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    halls = origin_choice_2_halls()
    out = [
        "# Magnetic space groups of spglib %s (get_magnetic_symmetry_from_database), BNS order." % spglib.__version__,
        "# Written by tools/oracle_magnetic.py; settings: BNS family standard setting, origin choice 2, hexagonal axes.",
    ]
    identity = np.eye(3, dtype=int)
    for b in range(1, 1652):
        info = spglib.get_magnetic_spacegroup_type(b)
        hall = halls.get(info["number"], 0)
        data = spglib.get_magnetic_symmetry_from_database(b, hall)
        if data is None:
            sys.exit("spglib gives no group for %d" % b)
        ops = []
        for rot, trans, tr in zip(data["rotations"], data["translations"], data["time_reversals"]):
            ops.append((tuple(map(tuple, rot)), tuple(frac(x) for x in trans), int(tr)))
        if len(set(ops)) != len(ops):
            sys.exit("repeated operator in group %d" % b)
        centrings = [op[1] for op in ops if op[0] == tuple(map(tuple, identity)) and op[2] == 0]
        keyset = set(ops)
        reps = []
        covered = set()
        for op in ops:
            if op in covered:
                continue
            reps.append(op)
            for c in centrings:
                moved = (op[0], tuple((op[1][i] + c[i]) % 1 for i in range(3)), op[2])
                if moved not in keyset:
                    sys.exit("group %d is not closed under its centrings" % b)
                covered.add(moved)
        out.append("group %d %s %s %d %d %d" % (b, info["bns_number"], info["og_number"], info["type"], len(ops),
                                                len(centrings)))
        out.append("centrings " + ";".join(" ".join(str(x) for x in c) for c in centrings))
        out.append("ops " + ";".join(op_text(*op) for op in reps))
    target = os.path.join(root, "tests", "tables", "fixtures", "shubnikov", "magnetic_spglib.txt")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
