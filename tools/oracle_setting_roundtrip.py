#!/usr/bin/python3
"""Write tests/requests/fixtures/setting_roundtrip_612.tsv from cctbx.

Run with Debian's system interpreter (/usr/bin/python3) and python3-cctbx.  For every row of
data/spgr_info.tsv one line:

  row <TAB> number <TAB> Hall symbol <TAB> Hall symbol of the number's default row <TAB> setting

where the setting, written as a setting symbol "a',b',c';o" (new basis vectors and new origin in
the old basis), moves the row's group onto the default row's group: every operator M of the row
becomes S^-1 M S with its translation brought into [0,1), and the two operator sets (centring
translations included) are then equal.  The default row of a number is the row a bare number
selects in the settings table (the same rule as the table lookup).  The setting comes from
cctbx's changes of basis to the reference setting; the script checks every line with exact
fractions before writing it.
"""
import os
import sys
from fractions import Fraction

from cctbx import sgtbx

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "data", "spgr_info.tsv")
OUT = os.path.join(ROOT, "tests", "requests", "fixtures", "setting_roundtrip_612.tsv")


def read_rows():
    rows = []
    with open(TABLE) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t")
            rows.append((int(parts[0]), int(parts[1]), parts[2], parts[3]))
    return rows


def default_rows(rows):
    """Number -> row position (1-based) that a bare number selects."""
    result = {}
    for number in range(1, 231):
        first = next(i for i, r in enumerate(rows) if r[1] == number)
        pos = first + 1
        chosen = first
        if 15 <= pos <= 162:
            chosen = first + 1
        elif (163 <= pos <= 494) or pos >= 554:
            if ":" in rows[first][2]:
                chosen = first + 1
        result[number] = chosen + 1
    return result


def matrix_of(rt):
    """4x4 augmented matrix of Fractions from a cctbx rt_mx."""
    r = rt.r().as_rational()
    t = rt.t().as_rational()
    m = [[Fraction(0)] * 4 for _ in range(4)]
    for i in range(3):
        for j in range(3):
            m[i][j] = Fraction(str(r[3 * i + j]))
        m[i][3] = Fraction(str(t[i]))
    m[3][3] = Fraction(1)
    return m


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def inverse(a):
    n = 4
    m = [row[:] + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(a)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        piv = m[c][c]
        m[c] = [x / piv for x in m[c]]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [row[n:] for row in m]


def op_set(group):
    ops = set()
    for op in group.all_ops():
        m = matrix_of(op)
        ops.add(key(m))
    return ops


def key(m):
    rot = tuple(m[i][j] for i in range(3) for j in range(3))
    tr = tuple(m[i][3] % 1 for i in range(3))
    return rot, tr


def transformed(ops_matrices, s):
    """The operators in the new setting, each also combined with the old lattice translations
    0..2 along every axis (these give the centrings of a larger new cell)."""
    s_inv = inverse(s)
    result = set()
    for m in ops_matrices:
        for u in range(3):
            for v in range(3):
                for w in range(3):
                    shifted = [row[:] for row in m]
                    for i, t in enumerate((u, v, w)):
                        shifted[i][3] += t
                    result.add(key(mul(mul(s_inv, shifted), s)))
    return result


def coefficient_text(c, letter):
    if c == 1:
        return "+" + letter
    if c == -1:
        return "-" + letter
    sign = "+" if c > 0 else "-"
    c = abs(c)
    num = "" if c.numerator == 1 else str(c.numerator)
    den = "" if c.denominator == 1 else "/" + str(c.denominator)
    return sign + num + letter + den


def setting_text(s):
    items = []
    for j in range(3):
        text = "".join(coefficient_text(s[i][j], "abc"[i]) for i in range(3) if s[i][j] != 0)
        items.append(text[1:] if text.startswith("+") else text)
    origin = [str(s[i][3]) for i in range(3)]
    return ",".join(items) + ";" + ",".join(origin)


def main():
    rows = read_rows()
    defaults = default_rows(rows)
    lines = []
    for pos, number, hm, hall in rows:
        d = defaults[number]
        hall_d = rows[d - 1][3]
        info_r = sgtbx.space_group_info(symbol="Hall: " + hall)
        info_d = sgtbx.space_group_info(symbol="Hall: " + hall_d)
        c_r = matrix_of(info_r.change_of_basis_op_to_reference_setting().c())
        c_d = matrix_of(info_d.change_of_basis_op_to_reference_setting().c())
        # x_default = C_d^-1 C_r x_row, so S = (C_d^-1 C_r)^-1 = C_r^-1 C_d.
        s = mul(inverse(c_r), c_d)
        row_ops = [matrix_of(op) for op in info_r.group().all_ops()]
        if transformed(row_ops, s) != op_set(info_d.group()):
            sys.exit("row %d (%s): the setting does not map the group onto the default row" % (pos, hall))
        det = (s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1])
               - s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0])
               + s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]))
        if det <= 0:
            sys.exit("row %d: determinant %s" % (pos, det))
        lines.append("%d\t%d\t%s\t%s\t%s" % (pos, number, hall, hall_d, setting_text(s)))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("# row\tnumber\thall\tdefault_hall\tsetting  (written by tools/oracle_setting_roundtrip.py "
                "from cctbx; the setting moves the row's group onto the default row's group)\n")
        for line in lines:
            f.write(line + "\n")
    print("wrote %d rows to %s" % (len(lines), OUT))


if __name__ == "__main__":
    main()
