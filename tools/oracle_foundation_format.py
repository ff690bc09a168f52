#!/usr/bin/python3
"""Writes tests/foundation/fixtures/fixed_fields.txt: single-precision values with their fixed-point
(Fw.d) and exponent (Ew.d) fields, computed independently with exact decimal arithmetic.

Rules: the exact binary value is rounded to d decimals (F) or d significant digits (E), halves away
from zero; right-aligned; the 0 before the point is dropped only when the field is too narrow; a
field that still does not fit is all asterisks. Each line: hex bits of the float, w, d, kind, text
between bars.
"""
import random
import struct
from decimal import Decimal, ROUND_HALF_UP, getcontext
from pathlib import Path

getcontext().prec = 400


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def fit(s, w):
    return '*' * w if len(s) > w else ' ' * (w - len(s)) + s


def fixed(v, w, d):
    neg = v < 0
    q = abs(Decimal(v)).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    text = format(q, 'f')
    if '.' not in text:
        text += '.'
    ip, fp = text.split('.')
    ip = ip.lstrip('0')
    body = ip + '.' + fp
    sign = '-' if neg else ''
    if ip == '' and len(sign + '0' + body) <= w:
        return fit(sign + '0' + body, w)
    return fit(sign + body, w)


def expo(v, w, d):
    neg = v < 0
    if v == 0:
        digits, e = '0' * d, 0
    else:
        q = abs(Decimal(v))
        e = q.adjusted() + 1
        m = q.scaleb(-e).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
        if m >= 1:
            m = Decimal(1).scaleb(-1).quantize(Decimal(1).scaleb(-d))
            e += 1
        digits = format(m, 'f').split('.')[1]
    tail = '.' + digits + 'E' + ('-' if e < 0 else '+') + '%02d' % abs(e)
    sign = '-' if neg else ''
    s = sign + '0' + tail
    if len(s) > w:
        s = sign + tail
    return fit(s, w)


def main():
    rng = random.Random(20261216)
    values = [0.0, 0.5, -0.5, 0.125, -0.125, 2.5, 0.05, 0.95, 9.995, 99.95, 1.0e-7, 123456.7]
    for _ in range(400):
        mag = 10.0 ** rng.uniform(-6, 8)
        values.append(f32(rng.choice([-1, 1]) * mag))
    for _ in range(100):
        # values near a rounding boundary: k/2^n
        values.append(f32(rng.randint(-4000, 4000) / 2 ** rng.randint(1, 12)))
    lines = []
    for v in values:
        v = f32(v)
        for w, d in ((10, 4), (8, 3), (6, 2), (5, 3), (12, 0), (16, 5)):
            lines.append('%08x %d %d F |%s|' % (bits(v), w, d, fixed(v, w, d)))
        for w, d in ((10, 4), (12, 5), (9, 4), (14, 7)):
            lines.append('%08x %d %d E |%s|' % (bits(v), w, d, expo(v, w, d)))
    out = Path(__file__).resolve().parent.parent / 'tests' / 'foundation' / 'fixtures' / 'fixed_fields.txt'
    out.write_text('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
