#!/usr/bin/python3
"""Write spglib's magnetic space-group database as the fixture of the magnetic database tests.

Run with Debian's /usr/bin/python3 and python3-spglib:

    /usr/bin/python3 tools/oracle_magnetic_database.py [repo-root]

For every b = 1..1651 (spglib's uni_number) the group comes from
spglib.get_magnetic_symmetry_from_database(b, hall) in the standard setting of its BNS family
space group: origin choice 2 where the family has two origin choices, hexagonal axes for the
rhombohedral families.  The fixture tests/databases/fixtures/magnetic_spglib.txt holds, per
group, one line

    <b> <bns number> <og number> <type> <order> <centrings> <operators>

<order> counts every operator of the conventional cell (centrings included); <centrings> is the
list of the pure translations with time inversion +1 other than the null one, written
"t1,t2,t3" and joined by ";" ("-" for none); <operators> holds one operator per coset of those
translations, joined by ";".  An operator is its rotation as nine characters row by row ("-"
for -1, "0", "1"), a colon, its translation as three numerators over 24 in [0, 24) joined by
",", a colon, and "+" or "-" for its time inversion.  Lines starting with "#" are comments.
"""

import os
import sys
from fractions import Fraction

import spglib

DENOM = 24
DIGIT = {-1: "-", 0: "0", 1: "1"}


def twenty_fourths(x):
    f = Fraction(float(x)).limit_denominator(48)
    f -= f.numerator // f.denominator
    n = f * DENOM
    if n.denominator != 1:
        sys.exit("translation %s is not a multiple of 1/%d" % (f, DENOM))
    return int(n)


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
        "# spglib %s get_magnetic_symmetry_from_database(b), b = 1..1651; written by"
        " tools/oracle_magnetic_database.py." % spglib.__version__,
        "# Settings: standard setting of the BNS family, origin choice 2, hexagonal axes.",
        "# b bns og type order centrings operators (rotation:translation*24:time inversion)",
    ]
    for b in range(1, 1652):
        info = spglib.get_magnetic_spacegroup_type(b)
        data = spglib.get_magnetic_symmetry_from_database(b, halls.get(info["number"], 0))
        if data is None:
            sys.exit("spglib gives no group for %d" % b)
        ops = []
        for rot, trans, tr in zip(data["rotations"], data["translations"], data["time_reversals"]):
            r = tuple(int(rot[i][j]) for i in range(3) for j in range(3))
            if any(v not in DIGIT for v in r):
                sys.exit("rotation entry out of range in group %d" % b)
            ops.append((r, tuple(twenty_fourths(x) for x in trans), int(tr)))
        if len(set(ops)) != len(ops):
            sys.exit("repeated operator in group %d" % b)
        unit = (1, 0, 0, 0, 1, 0, 0, 0, 1)
        centrings = [op[1] for op in ops if op[0] == unit and op[2] == 0 and op[1] != (0, 0, 0)]
        keyset = set(ops)
        reps, covered = [], set()
        for op in ops:
            if op in covered:
                continue
            reps.append(op)
            for c in [(0, 0, 0)] + centrings:
                moved = (op[0], tuple((op[1][i] + c[i]) % DENOM for i in range(3)), op[2])
                if moved not in keyset:
                    sys.exit("group %d is not closed under its centrings" % b)
                covered.add(moved)
        cent = ";".join(",".join(str(x) for x in c) for c in centrings) or "-"
        optext = ";".join("".join(DIGIT[v] for v in r) + ":" + ",".join(str(x) for x in t) + ":" +
                          ("-" if tr else "+") for r, t, tr in reps)
        out.append("%d %s %s %d %d %s %s" % (b, info["bns_number"], info["og_number"], info["type"],
                                             len(ops), cent, optext))
    target = os.path.join(root, "tests", "databases", "fixtures", "magnetic_spglib.txt")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
