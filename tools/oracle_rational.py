#!/usr/bin/python3
"""Writes tests/rational/fixtures/rational_oracle.txt: rational operations with the answers of
Python's exact fractions module, for the test that compares the library with them.

Run with Debian's /usr/bin/python3:  /usr/bin/python3 tools/oracle_rational.py

Line format (blank-separated tokens; a rational is written as two integers, numerator and
denominator as stored; a matrix as its rows one after the other):
  add|sub|mul|div  a b  -> r | ovf | dz
  addi|subi|muli|divi  a i  -> r | ovf | dz      (rational op integer)
  iadd|isub|imul|idiv  i a  -> r | ovf | dz      (integer op rational)
  neg|simp|lat  a  -> r | ovf                    (lat: a value in [0,1) comes back as stored)
  nint|int  a  -> integer | ovf
  modi|remi  a i  -> r | dz                      (floor and truncated remainder by an integer)
  cmp  a b  -> eq lt gt ge (0 or 1 each)
  dot  k u(k) v(k)  -> r
  det  n A(n x n)  -> r | ovf
  inv  n A(n x n)  -> A^-1 | sing
  matmul  r k c A(r x k) B(k x c)  -> C(r x c)
  rank  r c A(r x c)  -> integer
"""
import math
import os
import random
from fractions import Fraction

I64_MIN = -(1 << 63)
I64_MAX = (1 << 63) - 1

rng = random.Random(20261216)


def fits(f):
    return I64_MIN <= f.numerator <= I64_MAX and f.denominator <= I64_MAX


def rat_text(f):
    return f"{f.numerator} {f.denominator}"


def result(f):
    return rat_text(f) if fits(f) else "ovf"


def small_term():
    n = rng.randint(-12, 12)
    d = rng.choice([1, 1, 2, 3, 4, 6, 8, 12, 5, 7])
    k = rng.choice([1, 1, 1, 2, 3, -1])  # unreduced or negative stored denominators
    return n * k, d * k


def mid_term():
    n = rng.randint(-(1 << 31), 1 << 31)
    d = rng.randint(1, 1 << 31) * rng.choice([1, 1, 1, -1])
    return n, d


def big_term():
    edge = [I64_MIN, I64_MAX, I64_MAX - 1, -I64_MAX, 1 << 62, -(1 << 62), 3037000493, 4294967311]
    n = rng.choice(edge + [rng.randint(I64_MIN, I64_MAX)] * 4)
    d = rng.choice([1, 2, 3, I64_MAX, 1 << 62, 3037000493, 4294967291, rng.randint(1, I64_MAX)])
    if rng.random() < 0.2:
        d = -d if d != I64_MIN else d
    return n, d


def any_term():
    r = rng.random()
    if r < 0.5:
        return small_term()
    if r < 0.8:
        return mid_term()
    return big_term()


def any_int():
    r = rng.random()
    if r < 0.6:
        return rng.randint(-12, 12)
    if r < 0.85:
        return rng.randint(-(1 << 31), 1 << 31)
    return rng.choice([I64_MIN, I64_MAX, rng.randint(I64_MIN, I64_MAX)])


def F(t):
    return Fraction(t[0], t[1])


def nearest(f):
    a = abs(f)
    q = math.floor(a + Fraction(1, 2))
    return q if f >= 0 else -q


def small_rational(dens=(1, 1, 1, 2, 3, 4, 6)):
    return Fraction(rng.randint(-6, 6), rng.choice(dens))


def mat_text(m):
    return " ".join(rat_text(x) for row in m for x in row)


def gauss_det(m):
    n = len(m)
    a = [row[:] for row in m]
    det = Fraction(1)
    for k in range(n):
        p = next((i for i in range(k, n) if a[i][k] != 0), None)
        if p is None:
            return Fraction(0)
        if p != k:
            a[k], a[p] = a[p], a[k]
            det = -det
        det *= a[k][k]
        for i in range(k + 1, n):
            f = a[i][k] / a[k][k]
            for j in range(k, n):
                a[i][j] -= f * a[k][j]
    return det


def inverse(m):
    n = len(m)
    a = [row[:] + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(m)]
    for k in range(n):
        p = next((i for i in range(k, n) if a[i][k] != 0), None)
        if p is None:
            return None
        a[k], a[p] = a[p], a[k]
        piv = a[k][k]
        a[k] = [x / piv for x in a[k]]
        for i in range(n):
            if i != k and a[i][k] != 0:
                f = a[i][k]
                a[i] = [x - f * y for x, y in zip(a[i], a[k])]
    return [row[n:] for row in a]


def rank(m):
    a = [row[:] for row in m]
    r = 0
    cols = len(a[0]) if a else 0
    for c in range(cols):
        p = next((i for i in range(r, len(a)) if a[i][c] != 0), None)
        if p is None:
            continue
        a[r], a[p] = a[p], a[r]
        for i in range(r + 1, len(a)):
            f = a[i][c] / a[r][c]
            a[i] = [x - f * y for x, y in zip(a[i], a[r])]
        r += 1
    return r


def matmul(a, b):
    return [[sum((a[i][k] * b[k][j] for k in range(len(b))), Fraction(0)) for j in range(len(b[0]))]
            for i in range(len(a))]


def augmented(order):
    m = [[Fraction(0)] * order for _ in range(order)]
    for i in range(order - 1):
        for j in range(order - 1):
            m[i][j] = Fraction(rng.choice([0, 0, 0, 1, -1, 1, -1, 2]))
        m[i][order - 1] = Fraction(rng.randint(-13, 24), rng.choice([1, 2, 3, 4, 6, 8, 12]))
    m[order - 1][order - 1] = Fraction(1)
    return m


def main():
    lines = []
    # Scalar operations.
    for _ in range(900):
        a, b = any_term(), any_term()
        fa, fb = F(a), F(b)
        lines.append(f"add {a[0]} {a[1]} {b[0]} {b[1]} {result(fa + fb)}")
        lines.append(f"sub {a[0]} {a[1]} {b[0]} {b[1]} {result(fa - fb)}")
        lines.append(f"mul {a[0]} {a[1]} {b[0]} {b[1]} {result(fa * fb)}")
        lines.append(f"div {a[0]} {a[1]} {b[0]} {b[1]} {'dz' if fb == 0 else result(fa / fb)}")
        lines.append(f"cmp {a[0]} {a[1]} {b[0]} {b[1]} {int(fa == fb)} {int(fa < fb)} {int(fa > fb)} {int(fa >= fb)}")
    for _ in range(100):  # equal values with different terms
        a = any_term()
        k = rng.choice([2, 3, -1, -5])
        if abs(a[0] * k) <= I64_MAX and abs(a[1] * k) <= I64_MAX:
            lines.append(f"cmp {a[0]} {a[1]} {a[0] * k} {a[1] * k} 1 0 0 1")
    for _ in range(500):
        a, i = any_term(), any_int()
        fa = F(a)
        lines.append(f"addi {a[0]} {a[1]} {i} {result(fa + i)}")
        lines.append(f"subi {a[0]} {a[1]} {i} {result(fa - i)}")
        lines.append(f"muli {a[0]} {a[1]} {i} {result(fa * i)}")
        lines.append(f"divi {a[0]} {a[1]} {i} {'dz' if i == 0 else result(fa / i)}")
        lines.append(f"iadd {i} {a[0]} {a[1]} {result(i + fa)}")
        lines.append(f"isub {i} {a[0]} {a[1]} {result(i - fa)}")
        lines.append(f"imul {i} {a[0]} {a[1]} {result(i * fa)}")
        lines.append(f"idiv {i} {a[0]} {a[1]} {'dz' if fa == 0 else result(i / fa)}")
    for _ in range(700):
        a = any_term()
        fa = F(a)
        lines.append(f"neg {a[0]} {a[1]} {result(-fa)}")
        lines.append(f"simp {a[0]} {a[1]} {result(fa)}")
        q = nearest(fa)
        lines.append(f"nint {a[0]} {a[1]} {q if I64_MIN <= q <= I64_MAX else 'ovf'}")
        t = math.trunc(fa)
        lines.append(f"int {a[0]} {a[1]} {t if I64_MIN <= t <= I64_MAX else 'ovf'}")
        if 0 <= fa < 1:
            lines.append(f"lat {a[0]} {a[1]} {a[0]} {a[1]}")
        else:
            lines.append(f"lat {a[0]} {a[1]} {result(fa - math.floor(fa))}")
        i = rng.choice([1, 1, 2, 3, -1, -2, 5, 0, any_int()])
        if i == 0:
            lines.append(f"modi {a[0]} {a[1]} 0 dz")
            lines.append(f"remi {a[0]} {a[1]} 0 dz")
        else:
            lines.append(f"modi {a[0]} {a[1]} {i} {result(fa - math.floor(fa / i) * i)}")
            lines.append(f"remi {a[0]} {a[1]} {i} {result(fa - math.trunc(fa / i) * i)}")
    for _ in range(150):
        k = rng.randint(0, 10)
        u = [small_term() for _ in range(k)]
        v = [small_term() for _ in range(k)]
        s = sum((F(x) * F(y) for x, y in zip(u, v)), Fraction(0))
        terms = " ".join(f"{x[0]} {x[1]}" for x in u + v)
        lines.append(f"dot {k} {terms} {rat_text(s)}".replace("  ", " "))

    # Determinants of orders 2 to 10, some singular.
    for _ in range(200):
        dens = rng.choice([(1,), (1, 1, 1, 2, 3, 4, 6), (1, 2, 3, 5, 7, 11, 13, 1000)])
        # Mixed large denominators only at small orders: at orders 8 to 10 their elimination
        # needs terms beyond 128 bits, which the library reports as an overflow.
        n = rng.randint(2, 10 if len(dens) < 8 else 6)
        m = [[small_rational(dens) for _ in range(n)] for _ in range(n)]
        if rng.random() < 0.15:
            i, j = rng.sample(range(n), 2)
            c = small_rational()
            m[i] = [c * x for x in m[j]]
        lines.append(f"det {n} {mat_text(m)} {result(gauss_det(m))}")

    # Inverses: random matrices, settings with small determinants, augmented transformations.
    for _ in range(160):
        kind = rng.random()
        if kind < 0.5:
            n = rng.randint(2, 7)
            m = [[small_rational() for _ in range(n)] for _ in range(n)]
            if rng.random() < 0.15:
                m[-1] = [x + y for x, y in zip(m[0], m[1 % n])] if n > 2 else [2 * x for x in m[0]]
        elif kind < 0.8:
            m = augmented(4)
            s = rng.choice([1, 2, 3, 20, 1000])
            for i in range(3):
                for j in range(3):
                    m[i][j] = m[i][j] / s if rng.random() < 0.5 else m[i][j]
        else:
            n = rng.choice([5, 8, 10])
            m = [[Fraction(rng.choice([0, 0, 0, 1, -1, 2])) for _ in range(n)] for _ in range(n)]
            for i in range(n):
                m[i][i] += Fraction(rng.choice([1, 2, 3, 1000]), rng.choice([1, 2, 20]))
        inv = inverse(m)
        n = len(m)
        if inv is not None and not all(fits(x) for row in inv for x in row):
            continue
        lines.append(f"inv {n} {mat_text(m)} {'sing' if inv is None else mat_text(inv)}")

    # Products: augmented operators of orders 3, 4, 5, 10 and general rational matrices.
    for _ in range(250):
        kind = rng.random()
        if kind < 0.6:
            order = rng.choice([3, 4, 4, 4, 5, 10])
            a, b = augmented(order), augmented(order)
            r = k = c = order
        else:
            r, k, c = rng.randint(1, 5), rng.randint(1, 5), rng.randint(1, 5)
            a = [[small_rational((1, 2, 3, 4, 5, 6, 7)) for _ in range(k)] for _ in range(r)]
            b = [[small_rational((1, 2, 3, 4, 5, 6, 7)) for _ in range(c)] for _ in range(k)]
        lines.append(f"matmul {r} {k} {c} {mat_text(a)} {mat_text(b)} {mat_text(matmul(a, b))}")

    # Ranks.
    for _ in range(120):
        r, c = rng.randint(1, 6), rng.randint(1, 6)
        m = [[small_rational() for _ in range(c)] for _ in range(r)]
        for i in range(r):
            if rng.random() < 0.3 and i > 0:
                j = rng.randrange(i)
                f = small_rational()
                m[i] = [f * x for x in m[j]]
        lines.append(f"rank {r} {c} {mat_text(m)} {rank(m)}")

    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "tests", "rational", "fixtures", "rational_oracle.txt")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as fh:
        fh.write("# Written by tools/oracle_rational.py (Python fractions); do not edit.\n")
        fh.write("\n".join(lines) + "\n")
    print(f"{len(lines)} cases written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
