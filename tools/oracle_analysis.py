#!/usr/bin/python3
"""Write the fixtures of the group-analysis tests from spglib and cctbx (Debian python3-spglib,
python3-cctbx).

Run with Debian's system interpreter: /usr/bin/python3 tools/oracle_analysis.py

tests/analysis/fixtures/settings_530.tsv, one line per spglib Hall number 1..530:

  hall_number  hall_symbol  number  full_hm  choice  point_group  setting_point_group
  crystal_system  operators

point_group is spglib's pointgroup_international; setting_point_group is the point group written
for the setting, read off spglib's full Hermann-Mauguin symbol of the setting ("P -4 m 2" gives
"-4m2", "P m 2 m" gives "m2m", "P 3 1 2" gives "312"); crystal_system follows from the number;
operators are spglib's operators of the setting as xyz triplets with translations in [0,1),
joined by ';'.

tests/analysis/fixtures/random_settings.tsv, five lines per Hall number:

  hall_number  k  M  p  last_operator

M (nine integers by rows, determinant +1; its columns are the new basis vectors in the old basis)
and p (three fractions, the new origin in the old basis) are a random change of setting; the
operators of the setting in the new basis, W' = M^-1 W M and t' = M^-1 (W p + t - p), are
checked against cctbx's own change of basis of the setting (python3-cctbx, sgtbx); last_operator is
the last operator of spglib's list in the new basis, so that a test can check its own change of
basis. (Neither spglib nor cctbx finds the space-group type of every such setting: their searches
for a change of basis are bounded.)
"""
import os
import random
import sys
from fractions import Fraction

import numpy as np
import spglib
from cctbx import sgtbx

LETTERS = "xyz"


def triplet(rot, tran):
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


def crystal_system(number):
    for last, word in ((2, "Triclinic"), (15, "Monoclinic"), (74, "Orthorhombic"), (142, "Tetragonal"),
                       (167, "Trigonal"), (194, "Hexagonal"), (230, "Cubic")):
        if number <= last:
            return word
    raise ValueError(number)


def setting_point_group(full_hm, number):
    """Point group of the setting from the full symbol: screws dropped, glides made mirrors."""
    words = full_hm.split()[1:]
    parts = []
    for w in words:
        w = w.replace("_1", "").replace("_2", "").replace("_3", "").replace("_4", "").replace("_5", "")
        w = "".join("m" if ch in "abcnde" else ch for ch in w)
        parts.append(w)
    system = crystal_system(number)
    if system == "Triclinic":
        return parts[0]
    if system == "Monoclinic":
        kept = [p for p in parts if p != "1"]
        return kept[0] if kept else "1"
    if system == "Orthorhombic":
        if any("/" in p for p in parts):
            return "mmm"
        return "".join(parts)
    if system == "Cubic":
        key = " ".join(p.split("/")[-1] if "/" in p else p for p in parts)
        return {"2 3": "23", "m -3": "m-3", "4 3 2": "432", "-4 3 m": "-43m", "m -3 m": "m-3m"}[key]
    # Tetragonal, trigonal, hexagonal: main axis, then the secondary and tertiary directions.
    main = parts[0]
    rest = [p.split("/")[-1] if "/" in p else p for p in parts[1:]]
    if not rest:
        return main
    if "/" in main:
        return {"4/m": "4/mmm", "6/m": "6/mmm"}[main]
    if main == "-3":
        if len(rest) == 1:
            return "-3m"
        return "-31m" if rest == ["1", "m"] else "-3m"
    if main == "3":
        if len(rest) == 1:
            return "3" + rest[0]
        return {"12": "312", "21": "32", "m1": "3m", "1m": "31m"}["".join(rest)]
    return main + "".join(rest).replace("1", "")


def rational_op_lists(hall_number):
    sym = spglib.get_symmetry_from_database(hall_number)
    rots = [r.tolist() for r in sym["rotations"]]
    trans = [[Fraction(float(v)).limit_denominator(48) for v in t] for t in sym["translations"]]
    return rots, trans


def mat_inverse_int(m):
    """Inverse of an integer 3x3 matrix of determinant 1 (an integer matrix)."""
    a = [[Fraction(v) for v in row] for row in m]
    det = (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
           + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))
    assert det == 1
    inv = [[None] * 3 for _ in range(3)]
    for i in range(3):
        for j in range(3):
            r1, r2 = [k for k in range(3) if k != j]
            c1, c2 = [k for k in range(3) if k != i]
            minor = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1]
            inv[i][j] = minor * (-1) ** (i + j)
    return inv


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def matvec(a, v):
    return [sum(a[i][k] * v[k] for k in range(3)) for i in range(3)]


def random_unimodular(rng):
    """A random integer matrix of determinant +1 with small entries."""
    while True:
        m = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        # A random signed permutation of determinant +1 ...
        perm = rng.sample(range(3), 3)
        signs = [rng.choice((1, -1)) for _ in range(3)]
        p = [[0] * 3 for _ in range(3)]
        for i in range(3):
            p[i][perm[i]] = signs[i]
        if round(np.linalg.det(np.array(p))) != 1:
            p[0] = [-v for v in p[0]]
        m = matmul(m, p)
        # ... and a few shears.
        for _ in range(rng.randint(2, 5)):
            i, j = rng.sample(range(3), 2)
            e = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
            e[i][j] = rng.choice((-2, -1, 1, 2))
            m = matmul(m, e)
        if max(abs(v) for row in m for v in row) <= 8 and m != [[1, 0, 0], [0, 1, 0], [0, 0, 1]]:
            return m


def transform(rots, trans, m, p):
    mi = mat_inverse_int(m)
    out_r, out_t = [], []
    for w, t in zip(rots, trans):
        w2 = matmul(mi, matmul(w, m))
        wp = matvec(w, p)
        t2 = matvec(mi, [wp[i] + t[i] - p[i] for i in range(3)])
        out_r.append([[int(v) for v in row] for row in w2])
        out_t.append([v % 1 for v in t2])
    return out_r, out_t


def cctbx_check(rots, trans, r2, t2, m, p):
    """cctbx's own change of basis of the setting must give the same operators."""
    sg = sgtbx.space_group()
    for w, t in zip(rots, trans):
        sg.expand_smx(sgtbx.rt_mx(triplet(w, t)))
    mi = mat_inverse_int(m)
    shift = [-v for v in matvec(mi, p)]
    parts = []
    for i in range(3):
        text = "".join("%+d*%s" % (int(mi[i][j]), LETTERS[j]) for j in range(3) if mi[i][j] != 0)
        if shift[i] != 0:
            text += "%+d/%d" % (shift[i].numerator, shift[i].denominator)
        parts.append(text)
    cb = sgtbx.change_of_basis_op(",".join(parts))
    sg2 = sg.change_basis(cb)
    mine = set(triplet(w, t) for w, t in zip(r2, t2))
    theirs = set()
    for op in sg2.all_ops():
        rot = [list(op.r().num()[3 * i:3 * i + 3]) for i in range(3)]
        tr = [Fraction(op.t().num()[i], op.t().den()) for i in range(3)]
        theirs.add(triplet(rot, tr))
    if mine != theirs:
        raise SystemExit("the change of basis %s %s disagrees with cctbx" % (m, p))


def frac_text(f):
    return str(f.numerator) if f.denominator == 1 else "%d/%d" % (f.numerator, f.denominator)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tests", "analysis", "fixtures")
    rng = random.Random(20240613)
    settings = ["# hall_number\thall_symbol\tnumber\tfull_hm\tchoice\tpoint_group\tsetting_point_group\t"
                "crystal_system\toperators  (written by tools/oracle_analysis.py from spglib %s)" % spglib.__version__]
    randoms = ["# hall_number\tk\tM (rows)\tp\tlast_operator  (random settings; written by tools/oracle_analysis.py "
               "from spglib %s)" % spglib.__version__]
    for hall_number in range(1, 531):
        t = spglib.get_spacegroup_type(hall_number)
        number = t["number"]
        rots, trans = rational_op_lists(hall_number)
        ops = ";".join(triplet(r, tr) for r, tr in zip(rots, trans))
        settings.append("\t".join([str(hall_number), t["hall_symbol"], str(number), t["international_full"],
                                   t["choice"], t["pointgroup_international"],
                                   setting_point_group(t["international_full"], number), crystal_system(number), ops]))
        for k in range(1, 6):
            m = random_unimodular(rng)
            p = [Fraction(rng.randrange(12), 12) for _ in range(3)]
            r2, t2 = transform(rots, trans, m, p)
            cctbx_check(rots, trans, r2, t2, m, p)
            randoms.append("\t".join([str(hall_number), str(k), ",".join(str(v) for row in m for v in row),
                                      ",".join(frac_text(v) for v in p), triplet(r2[-1], t2[-1])]))
    os.makedirs(outdir, exist_ok=True)
    with open(os.path.join(outdir, "settings_530.tsv"), "w") as f:
        f.write("\n".join(settings) + "\n")
    with open(os.path.join(outdir, "random_settings.tsv"), "w") as f:
        f.write("\n".join(randoms) + "\n")


if __name__ == "__main__":
    main()
