#!/usr/bin/env python3
"""Generate src/tables/system_equiv_data.cpp from data/system_equiv.tsv.

The data file has one line per space-group type (International Tables number 1 to 230):
number, Schoenflies symbol, and the four coordinate transformations, each in double quotes
with its leading blank kept.

Checked on the way: numbering and count; field widths, each reached by some row; the form of
the Schoenflies symbols, with the point group of each type taken from the settings table
(data/spgr_info.tsv, data/laue_point_group.tsv) and sequence numbers running from 1 within
each point group; the form of the transformations, the leading-blank rule, their
determinants, the primitive cells of the third transformation; the number of rows that hold
the default value of each field.

Usage: /usr/bin/python3 tools/gen_system_equiv.py [output-directory]
"""
import re
from fractions import Fraction

from tablegen import Generator, records, unquote, cstr, parse_triplet, det3, matvec

gen = Generator('gen_system_equiv.py')

WIDTHS = [6, 17, 18, 32, 18]
DEFAULTS = ['x,y,z', ' x,y,z', ' x,y,z', ' x,y,z']
DEFAULT_ROWS = [181, 130, 75, 183]
# Point-group symbols of the settings table and the Schoenflies letter and subscript of each.
SCHOENFLIES = {
    '1': ('C', '_1'), '-1': ('C', '_i'), '2': ('C', '_2'), 'm': ('C', '_s'), '2/m': ('C', '_2h'),
    '222': ('D', '_2'), 'mm2': ('C', '_2v'), 'm2m': ('C', '_2v'), '2mm': ('C', '_2v'), 'mmm': ('D', '_2h'),
    '4': ('C', '_4'), '-4': ('S', '_4'), '4/m': ('C', '_4h'), '422': ('D', '_4'), '4mm': ('C', '_4v'),
    '-42m': ('D', '_2d'), '-4m2': ('D', '_2d'), '4/mmm': ('D', '_4h'),
    '3': ('C', '_3'), '-3': ('C', '_3i'), '32': ('D', '_3'), '312': ('D', '_3'), '3m': ('C', '_3v'),
    '31m': ('C', '_3v'), '-3m': ('D', '_3d'), '-31m': ('D', '_3d'), '-3m1': ('D', '_3d'),
    '6': ('C', '_6'), '-6': ('C', '_3h'), '6/m': ('C', '_6h'), '622': ('D', '_6'), '6mm': ('C', '_6v'),
    '-62m': ('D', '_3h'), '-6m2': ('D', '_3h'), '6/mmm': ('D', '_6h'),
    '23': ('T', ''), 'm-3': ('T', '_h'), 'm3': ('T', '_h'), '432': ('O', ''), '-43m': ('T', '_d'),
    'm-3m': ('O', '_h'), 'm3m': ('O', '_h'),
}
RHOMBOHEDRAL = {146, 148, 155, 160, 161, 166, 167}
AXES_EXCHANGED = {26, 30, 62, 63, 64}
LATTICE_POINTS = {'P': 1, 'A': 2, 'B': 2, 'C': 2, 'I': 2, 'R': 3, 'F': 4}
CENTRINGS = {
    'P': [], 'A': [(0, Fraction(1, 2), Fraction(1, 2))], 'C': [(Fraction(1, 2), Fraction(1, 2), 0)],
    'I': [(Fraction(1, 2),) * 3],
    'R': [(Fraction(2, 3), Fraction(1, 3), Fraction(1, 3)), (Fraction(1, 3), Fraction(2, 3), Fraction(2, 3))],
    'F': [(0, Fraction(1, 2), Fraction(1, 2)), (Fraction(1, 2), 0, Fraction(1, 2)), (Fraction(1, 2), Fraction(1, 2), 0)],
}
SCHOENFLIES_FORM = re.compile(r'^([CDSTO])([1-9][0-9]?)(_[1-6]?[ivhds]?)?$')


def standard_settings():
    """Number -> (lattice letter, point-group symbol) of the first settings-table row of each number."""
    groups = {int(f[1]): f[2] for f in records('laue_point_group.tsv') if f[0] == 'point_group'}
    out = {}
    for f in records('spgr_info.tsv'):
        number = int(f[1])
        if number not in out:
            out[number] = (f[2][0], groups[int(f[6])])
    gen.check(sorted(out) == list(range(1, 231)), 'settings table incomplete')
    return out


def check_schoenflies(rows, std):
    previous, seq = None, 0
    for n, (symbol, *_rest) in enumerate(rows, 1):
        m = SCHOENFLIES_FORM.match(symbol)
        gen.check(m is not None, 'row %d: bad Schoenflies symbol %s' % (n, symbol))
        letter, sub = SCHOENFLIES[std[n][1]]
        seq = seq + 1 if (letter, sub) == previous else 1
        previous = (letter, sub)
        gen.check(symbol == '%s%d%s' % (letter, seq, sub),
                  'row %d: %s, but the point group %s gives %s%d%s' % (n, symbol, std[n][1], letter, seq, sub))


def check_transformation(n, field, text, lattice):
    what = 'row %d, transf_%d %r' % (n, field, text)
    body = text[1:] if text.startswith(' ') else text
    gen.check(body == body.strip() and ' ' not in body, what + ': stray blanks')
    if field == 1:
        gen.check(not text.startswith(' '), what + ': leading blank')
    else:
        exceptions = field == 2 and (n in (38, 39, 40, 41, 57))
        gen.check(text.startswith(' ') == (body[0].isalpha() or exceptions), what + ': leading blank rule')
    parsed = parse_triplet(body)
    gen.check(parsed is not None, what + ': does not read')
    mat, shift = parsed
    gen.check(all(abs(c) <= 3 for row in mat for c in row), what + ': coefficient above 3')
    gen.check(all(s.denominator in (1, 2, 3, 4, 6, 8) and abs(s.numerator) <= 15 for s in shift),
              what + ': unexpected constant')
    det = det3(mat)
    if field == 3:
        gen.check(det == LATTICE_POINTS[lattice], what + ': determinant %d for lattice %s' % (det, lattice))
        for t in CENTRINGS[lattice]:
            gen.check(all(v.denominator == 1 for v in matvec(mat, [Fraction(c) for c in t])),
                      what + ': centring %s not taken to integers' % (t,))
    elif field == 1:
        gen.check(det == 1, what + ': determinant %d' % det)
    else:
        expected = 3 if n in RHOMBOHEDRAL else (-1 if field == 2 and n in AXES_EXCHANGED else 1)
        gen.check(det == expected, what + ': determinant %d, not %d' % (det, expected))


def read_rows():
    rows = []
    for f in records('system_equiv.tsv'):
        gen.check(len(f) == 6, 'bad line %r' % f)
        gen.check(int(f[0]) == len(rows) + 1, 'number %s out of order' % f[0])
        rows.append([f[1]] + [unquote(gen, v) for v in f[2:]])
    gen.check(len(rows) == 230, '%d rows, not 230' % len(rows))
    return rows


def main():
    rows = read_rows()
    std = standard_settings()
    check_schoenflies(rows, std)
    for k, width in enumerate(WIDTHS):
        lengths = [len(r[k]) for r in rows]
        gen.check(max(lengths) == width, 'field %d: longest value %d, not %d' % (k, max(lengths), width))
    for n, row in enumerate(rows, 1):
        for field in range(1, 5):
            check_transformation(n, field, row[field], std[n][0])
    for field in range(1, 5):
        count = sum(r[field] == DEFAULTS[field - 1] for r in rows)
        gen.check(count == DEFAULT_ROWS[field - 1],
                  'transf_%d: %d rows hold the default, not %d' % (field, count, DEFAULT_ROWS[field - 1]))
    out = [gen.header('data/system_equiv.tsv'), '#include "system_equiv_data.hpp"\n\n',
           'namespace zyml::detail {\n\n',
           '// Schoenflies symbol and the four transformations, without the blanks on the right.\n',
           'const std::array<system_equiv_row_data, system_equiv_rows> system_equiv_data{{\n']
    for n, row in enumerate(rows, 1):
        out.append('    {%s},  // %d\n' % (', '.join(cstr(v) for v in row), n))
    out.append('}};\n\n}  // namespace zyml::detail\n')
    gen.write('system_equiv_data.cpp', ''.join(out))


if __name__ == '__main__':
    main()
