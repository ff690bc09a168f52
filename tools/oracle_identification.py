#!/usr/bin/python3
"""Write the magnetic space groups of spglib, with their numbers, as the identification fixture.

Run with Debian's /usr/bin/python3 and python3-spglib:

    /usr/bin/python3 tools/oracle_identification.py [repo-root]

For every u = 1..1651 (spglib's uni_number, our position in BNS order) the group comes from
spglib.get_magnetic_symmetry_from_database(u) in its BNS setting (origin choice 2, hexagonal
axes), and its numbers from spglib.get_magnetic_spacegroup_type(u).  The fixture
tests/analysis/fixtures/magnetic_groups_spglib.tsv holds one line per group:

    <u> <litvin> <bns> <og> <type> <family number> <order> <generators>

separated by tabs: <litvin> is spglib's litvin_number (the row of the Shubnikov table), <order>
the number of operators of the conventional cell (centrings included), <generators> a short
generating list (greedy, in spglib's order of the operators) written as operator symbols
"-y+1/2,x,z+1/4,-1" (time inversion last) joined by ";".
"""

import os
import sys
from fractions import Fraction

import spglib

DEN = 24


def key(rot, t24, tr):
    return (tuple(int(v) for v in rot.flatten()), tuple(int(v) % DEN for v in t24), int(tr))


def product(a, b):
    ra, ta, sa = a
    rb, tb, sb = b
    r = [[sum(ra[3 * i + k] * rb[3 * k + j] for k in range(3)) for j in range(3)] for i in range(3)]
    t = [(sum(ra[3 * i + k] * tb[k] for k in range(3)) + ta[i]) % DEN for i in range(3)]
    return (tuple(v for row in r for v in row), tuple(t), sa * sb)


def closure(gens):
    identity = ((1, 0, 0, 0, 1, 0, 0, 0, 1), (0, 0, 0), 1)
    group = {identity}
    frontier = [identity]
    while frontier:
        nxt = []
        for a in frontier:
            for g in gens:
                c = product(a, g)
                if c not in group:
                    group.add(c)
                    nxt.append(c)
        frontier = nxt
    return group


def term(c, letter):
    if c == 0:
        return ""
    if c == 1:
        return "+" + letter
    if c == -1:
        return "-" + letter
    return "%+d%s" % (c, letter)


def symbol(op):
    r, t, s = op
    parts = []
    for i in range(3):
        text = "".join(term(r[3 * i + j], "xyz"[j]) for j in range(3))
        f = Fraction(t[i], DEN)
        if f != 0:
            text += "+%s" % f
        parts.append(text.lstrip("+"))
    return ",".join(parts) + (",1" if s == 1 else ",-1")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    out_path = os.path.join(root, "tests", "analysis", "fixtures", "magnetic_groups_spglib.tsv")
    lines = ["# spglib %s: get_magnetic_symmetry_from_database(u) and get_magnetic_spacegroup_type(u),"
             " u = 1..1651; written by tools/oracle_identification.py." % spglib.__version__,
             "# u\tlitvin\tbns\tog\ttype\tnumber\torder\tgenerators"]
    for u in range(1, 1652):
        sym = spglib.get_magnetic_symmetry_from_database(u)
        info = spglib.get_magnetic_spacegroup_type(u)
        ops = []
        for rot, tr, tinv in zip(sym["rotations"], sym["translations"], sym["time_reversals"]):
            t24 = []
            for x in tr:
                f = Fraction(float(x)).limit_denominator(DEN)
                assert (f * DEN).denominator == 1, (u, tr)
                t24.append(int(f * DEN) % DEN)
            ops.append((tuple(int(v) for v in rot.flatten()), tuple(t24), -1 if tinv else 1))
        full = set(ops)
        gens = []
        group = closure([])
        for op in ops:
            if op not in group:
                gens.append(op)
                group = closure(gens)
        assert group == full, u
        if not gens:
            gens = [((1, 0, 0, 0, 1, 0, 0, 0, 1), (0, 0, 0), 1)]
        lines.append("\t".join([str(u), str(info["litvin_number"]), info["bns_number"], info["og_number"],
                                str(info["type"]), str(info["number"]), str(len(ops)),
                                ";".join(symbol(g) for g in gens)]))
    with open(out_path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
