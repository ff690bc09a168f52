#!/usr/bin/python3
"""Geometric symbols of symmetry operations computed from the exact operation with Python's
fractions, independently of the library: the element, its sense, its screw or glide vector and its
location, every number written as a fraction only when it is one (terms up to 24), else rounded to
four decimals, halves away from zero.

  expect FILE   reads lines "request<TAB>operator" and writes "request<TAB>operator<TAB>symbol"
                (the fixture tests/groups/fixtures/geometric_symbols_exact.tsv);
  check FILE    reads a dump of tools/sweep/symbol_dump ("request<TAB>operator<TAB>symbol" or
                "operator<TAB>symbol") and prints every line whose symbol differs from the exact
                one, with a count at the end;
  diff OLD NEW  reads two dumps of the same settings and prints every line where they differ,
                marked "old wrong" (the new symbol is the exact one and the old one is not), or
                "NEW WRONG"; a count of each at the end.

The location is written in the form of the library: a line with the first coordinate that varies
along it as the free parameter; a plane by its equation, the last coordinate with a non-zero
coefficient in terms of the first when two coefficients are non-zero, the first in terms of the
other two when all three are; the coefficients of a line or plane doubled when one of them is
written with "1/2".
"""
import re
import sys
from fractions import Fraction as F

LETTERS = "xyz"


def parse_op(text):
    """An operator text such as -11x-20y+1/3,6x+11y+7/12,2x+4y-z: rotation rows and translation."""
    rows = text.split(",")[:3]
    w, t = [], []
    for r in rows:
        coef = [F(0)] * 3
        const = F(0)
        for sign, num, letter in re.findall(r"([+-]?)([0-9/]*)([xyz]?)", r.replace(" ", "")):
            if not num and not letter:
                continue
            v = F(num) if num else F(1)
            if sign == "-":
                v = -v
            if letter:
                coef["xyz".index(letter)] += v
            else:
                const += v
        w.append(coef)
        t.append(const)
    return w, t


def matvec(w, v):
    return [sum(w[i][j] * v[j] for j in range(3)) for i in range(3)]


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def det(m):
    return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
            + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))


def minus_identity(w):
    return [[w[i][j] - (1 if i == j else 0) for j in range(3)] for i in range(3)]


def rotation_type(w):
    d, tr = det(w), w[0][0] + w[1][1] + w[2][2]
    if d == 1:
        return {3: 1, 2: 6, 1: 4, 0: 3, -1: 2}.get(tr, 0)
    if d == -1:
        return {1: -2, 0: -3, -1: -4, -2: -6, -3: -1}.get(tr, 0)
    return 0


# ---- numbers as text ----------------------------------------------------------------------------

def fixed4(v, width):
    """v rounded to four decimals, halves away from zero, right-justified in width (asterisks when
    it does not fit), the 0 before the point only when there is room."""
    neg = v < 0
    a = abs(v) * 10000
    n = int(a)
    if a - n >= F(1, 2):
        n += 1
    ip, fp = divmod(n, 10000)
    body = ("%d" % ip if ip else "") + ".%04d" % fp
    s = ("-" if neg else "") + body
    if ip == 0:
        z = ("-0" if neg else "0") + body
        if len(z) <= width:
            s = z
    return "*" * width if len(s) > width else s


def num(v):
    """The text of one number with its sign: +2, -3, 0, +1/2, -0.1230."""
    if v.denominator == 1:
        n = v.numerator
        if v > 0:
            s = str(n)
            return "+" + ("***" if len(s) > 3 else s)
        s = str(n)
        return "****" if len(s) > 4 else s
    if abs(v.numerator) <= 24 and v.denominator <= 24:
        return ("+" if v > 0 else "-") + "%d/%d" % (abs(v.numerator), v.denominator)
    return "+" + fixed4(v, 9) if v > 0 else fixed4(v, 10)


def strip_plus(s):
    return s[1:] if s.startswith("+") else s


def point_text(v):
    return ",".join(strip_plus(num(x)) for x in v)


def param_text(s, c, p):
    """Coordinate text of u(i) = s(i) + c(i) u(p(i)) (p(i) = 0: fixed)."""
    scale = 2 if any("1/2" in num(x) for x in c) else 1
    pieces = []
    for i in range(3):
        cw = scale * c[i]
        if cw == 0:
            pieces.append(strip_plus(num(s[i])))
            continue
        ct = num(cw)
        if abs(cw) == 1:
            ct = "" if cw > 0 else "-"
        else:
            ct = strip_plus(ct)
        piece = ct + (LETTERS[p[i] - 1] if 1 <= p[i] <= 3 else "")
        if s[i] != 0:
            piece += num(s[i])
        pieces.append(piece)
    return ",".join(pieces)


# ---- solution sets --------------------------------------------------------------------------------

def rref(a, b):
    """Row-reduced form of a x = b: (rows, rhs, pivot columns), or None when inconsistent."""
    m = [list(a[i]) + [b[i]] for i in range(3)]
    piv = []
    r = 0
    for col in range(3):
        k = next((i for i in range(r, 3) if m[i][col] != 0), None)
        if k is None:
            continue
        m[r], m[k] = m[k], m[r]
        pv = m[r][col]
        m[r] = [x / pv for x in m[r]]
        for i in range(3):
            if i != r and m[i][col] != 0:
                f = m[i][col]
                m[i] = [m[i][j] - f * m[r][j] for j in range(4)]
        piv.append(col)
        r += 1
    for i in range(r, 3):
        if m[i][3] != 0:
            return None
    return m[:r], piv


def solve_point(a, b):
    red = rref(a, b)
    assert red and len(red[1]) == 3
    m, _ = red
    return [m[i][3] for i in range(3)]


def solve_line(a, b):
    """(s, c, p) of the line a x = b, the first varying coordinate free."""
    red = rref(a, b)
    assert red and len(red[1]) == 2, "not a line"
    m, piv = red
    free = [j for j in range(3) if j not in piv][0]
    x0 = [F(0)] * 3
    d = [F(0)] * 3
    d[free] = F(1)
    for row, col in zip(m, piv):
        x0[col] = row[3]
        d[col] = -row[free]
    k = next(j for j in range(3) if d[j] != 0)
    # re-parametrise by coordinate k
    s = [x0[i] - d[i] * x0[k] / d[k] for i in range(3)]
    c = [d[i] / d[k] for i in range(3)]
    p = [k + 1 if d[i] != 0 else 0 for i in range(3)]
    s[k] = F(0)
    return s, c, p


def plane_text(a, b):
    """The plane a x = b (rank 1)."""
    red = rref(a, b)
    assert red and len(red[1]) == 1, "not a plane"
    row = red[0][0]
    n, rhs = row[:3], row[3]
    nz = [j for j in range(3) if n[j] != 0]
    if len(nz) == 1:
        j = nz[0]
        s = [F(0)] * 3
        c = [F(1)] * 3
        p = [1, 2, 3]
        s[j], c[j], p[j] = rhs / n[j], F(0), 0
        return param_text(s, c, p)
    if len(nz) == 2:
        a_, b_ = nz
        s = [F(0)] * 3
        c = [F(1)] * 3
        p = [1, 2, 3]
        s[b_] = rhs / n[b_]
        c[b_] = -n[a_] / n[b_]
        p[b_] = a_ + 1
        return param_text(s, c, p)
    piv = 0
    pieces = []
    for i in range(3):
        if i != piv:
            pieces.append(LETTERS[i])
            continue
        piece = ""
        for j in range(3):
            if j == piv:
                continue
            q = -n[j] / n[piv]
            piece += "+" if q == 1 else "-" if q == -1 else num(q)
            piece += LETTERS[j]
        s = rhs / n[piv]
        if s != 0 or not piece:
            piece += num(s)
        pieces.append(strip_plus(piece))
    return ",".join(pieces)


def sense(w, c, improper):
    """Sense about the direction of the written axis (c with the free coordinate 1)."""
    u = c
    k = min(range(3), key=lambda i: abs(u[i]))
    e = [F(0)] * 3
    e[k] = F(1)
    v = [u[1] * e[2] - u[2] * e[1], u[2] * e[0] - u[0] * e[2], u[0] * e[1] - u[1] * e[0]]
    d = det([u, v, matvec(w, v)])
    assert d != 0
    if improper:
        return "-" if d > 0 else "+"
    return "+" if d > 0 else "-"


def glide_letter(g):
    h, z = F(1, 2), F(0)
    if g == [h, z, z]:
        letter = "a"
    elif g == [z, h, z]:
        letter = "b"
    elif g == [z, z, h]:
        letter = "c"
    elif g in ([h, h, z], [h, z, h], [z, h, h], [h, h, h], [-h, h, h], [h, -h, h], [h, h, -h]):
        letter = "n"
    else:
        letter = "g"
    q = []
    for x in g:
        y = x - (x.numerator // x.denominator)
        if y > h:
            y -= 1
        q.append(y)
    a = F(1, 4)
    pats = []
    for s in (1, -1):
        pats += [[a, s * a, z], [z, a, s * a], [s * a, z, a], [a, a, s * a], [s * a, a, a], [a, s * a, a],
                 [-a, a, s * a], [s * a, -a, a], [a, s * a, -a]]
    if q in pats:
        letter = "d"
    return letter


def symbol(w, t):
    n = rotation_type(w)
    if n == 0:
        return ""
    if n == 1:
        return "1" if all(x == 0 for x in t) else "t (" + point_text(t) + ")"
    if n == -1:
        return "-1 " + point_text([x / 2 for x in t])
    wi = minus_identity(w)
    if n == -2:
        wt = matvec(w, t)
        g = [(t[i] + wt[i]) / 2 for i in range(3)]
        if all(x == 0 for x in g):
            return "m " + plane_text(wi, [-x for x in t])
        letter = glide_letter(g)
        head = letter
        if letter in "dgn":
            head += " (" + point_text(g) + ")"
        return head + " " + plane_text(wi, [-(t[i] - g[i]) for i in range(3)])
    if n > 0:
        tt, v = [F(0)] * 3, list(t)
        for _ in range(n):
            tt = [tt[i] + v[i] for i in range(3)]
            v = matvec(w, v)
        sv = [x / n for x in tt]
        s, c, p = solve_line(wi, [-(t[i] - sv[i]) for i in range(3)])
        head = str(n) + (sense(w, c, False) if n != 2 else "")
        if any(x != 0 for x in sv):
            head += " (" + point_text(sv) + ")"
        return head + " " + param_text(s, c, p)
    pt = solve_point(wi, [-x for x in t])
    w2i = minus_identity(matmul(w, w))
    wt = matvec(w, t)
    s, c, p = solve_line(w2i, [-(wt[i] + t[i]) for i in range(3)])
    return str(n) + sense(w, c, True) + " " + param_text(s, c, p) + "; " + point_text(pt)


def symbol_of_text(op):
    w, t = parse_op(op)
    return symbol(w, t)


def main(argv):
    if len(argv) == 3 and argv[1] == "expect":
        for line in open(argv[2]):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                print(line)
                continue
            req, op = line.split("\t")[:2]
            print("%s\t%s\t%s" % (req, op, symbol_of_text(op)))
        return 0
    if len(argv) == 3 and argv[1] == "check":
        bad = total = 0
        for line in open(argv[2]):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            f = line.split("\t")
            op, sym = f[-2], f[-1]
            total += 1
            exp = symbol_of_text(op)
            if exp != sym:
                bad += 1
                print("%s\n    printed  %s\n    exact    %s" % (line, sym, exp))
        print("%d symbols, %d differ from the exact ones" % (total, bad))
        return 0
    if len(argv) == 4 and argv[1] == "diff":
        old_wrong = new_wrong = total = 0
        settings = set()
        with open(argv[2]) as a, open(argv[3]) as b:
            for la, lb in zip(a, b):
                fa, fb = la.rstrip("\n").split("\t"), lb.rstrip("\n").split("\t")
                assert fa[:-1] == fb[:-1], (la, lb)
                total += 1
                if fa[-1] == fb[-1]:
                    continue
                exp = symbol_of_text(fa[-2])
                if fb[-1] == exp and fa[-1] != exp:
                    old_wrong += 1
                    settings.add(fa[0])
                    print("old wrong\t%s\n    old %s\n    new %s" % ("\t".join(fa[:-1]), fa[-1], fb[-1]))
                else:
                    new_wrong += 1
                    print("NEW WRONG\t%s\n    old   %s\n    new   %s\n    exact %s" % ("\t".join(fa[:-1]), fa[-1], fb[-1], exp))
        print("%d symbols compared; %d differ where the old one was wrong (%d settings), %d where the new one is not the exact one"
              % (total, old_wrong, len(settings), new_wrong))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
