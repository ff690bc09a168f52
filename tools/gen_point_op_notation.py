#!/usr/bin/env python3
"""Generate src/tables/point_op_notation_data.cpp: the notation tables of the point operations
of m-3m and 6/mmm, the crystal-system names and the lattice-centring texts and vectors.

Inputs (data/):
    point_ops_cubic.tsv      the 48 operations of m-3m: triplet, International Tables symbol,
                             Zak, Kovalev, Bradley-Cracknell and Miller-Love notations
    point_ops_hexagonal.tsv  the 24 operations of 6/mmm in the same notations
    litvin_point_ops.tsv     Litvin's labels and triplets in Litvin's order, with the row of
                             the same operation in the two tables above
    lattice_centrings.tsv    the eight centring texts and the centring vectors
    crystal_systems.tsv      the names of the seven crystal systems

The actions on a magnetic moment (magmat) and on a displacement (depmat) are computed here
from the triplets: a displacement is a polar vector and transforms with the matrix R of the
operation, a magnetic moment is an axial vector and transforms with det(R) R.

Checked on the way: row counts and numbering, widths and alignment, the column layout of the
triplets (each triplet is rewritten from its matrix and must come out the same), the 48 and
24 matrices form the two holohedries with rows 1-24 (1-12) proper and the second half the
inversion times the first, the Litvin rows against the operations they name and the rule of
their labels, the Kovalev and Miller-Love numberings, the centring texts and vectors.

Usage: /usr/bin/python3 tools/gen_point_op_notation.py [output-directory]
"""
import re
import struct
from fractions import Fraction

from tablegen import Generator, records, unquote, padded, det3, matmul

gen = Generator('gen_point_op_notation.py')

CUBIC_WIDTHS = [10, 14, 11, 3, 5, 2]
CUBIC_NAMES = ['x_oh', 'intsymoh', 'zak_oh', 'kov_oh', 'bc_oh', 'ml_oh']
HEX_WIDTHS = [14, 14, 7, 3, 5, 2]
HEX_NAMES = ['x_d6h', 'intsymd6h', 'zak_d6h', 'kov_d6h', 'bc_d6h', 'ml_d6h']
LITVIN = {'cubic': ('litvin_point_op_label', 8, 'litvin_point_op', 8),
          'hexagonal': ('litvin_point_op_hex_label', 5, 'litvin_point_op_hex', 10)}
MOMENT_WIDTH = 19
SYS_CRY_WIDTH = 12
LATT_WIDTH = 51
CENTRING_TABLES = ['A', 'B', 'C', 'I', 'R', 'F']

CUBIC_FORM = re.compile(r'^\(([ -][xyz]),([ -][xyz]),([ -][xyz])\)$')
HEX_FORM = re.compile(r'^\(( x|-x|  )( y|-y|\+y|  ),( x|-x|  )( y|-y|\+y|  ),([ -]z)\)$')


def term(coef, letter, first):
    """A two-character term of a triplet column: sign column and letter, or two blanks."""
    if coef == 0:
        return '  '
    gen.check(coef in (1, -1), 'coefficient %d in a point operation' % coef)
    return ('-' if coef < 0 else (' ' if first else '+')) + letter


def cubic_terms(m):
    terms = []
    for row in m:
        nonzero = [j for j in range(3) if row[j] != 0]
        gen.check(len(nonzero) == 1, 'cubic row %r is not a signed permutation' % row)
        terms.append([term(row[nonzero[0]], 'xyz'[nonzero[0]], True)])
    return terms


def hex_terms(m):
    gen.check(m[0][2] == m[1][2] == m[2][0] == m[2][1] == 0 and m[2][2] in (1, -1), 'hexagonal %r' % m)
    terms = []
    for i in range(2):
        x = term(m[i][0], 'x', True)
        terms.append([x, term(m[i][1], 'y', x == '  ')])
    terms.append([term(m[2][2], 'z', True)])
    return terms


def layout(terms, letter=''):
    """The triplet text of a matrix in its table layout; with a letter (M or D) each non-blank
    term becomes the sign column, the letter and the coordinate, a blank term three blanks."""
    def widen(t):
        if not letter:
            return t
        return '   ' if t == '  ' else t[0] + letter + t[1]
    return '(' + ','.join(''.join(widen(t) for t in comp) for comp in terms) + ')'


def read_cubic(m):
    return [[(1 if t[0] == ' ' else -1) if t[1] == 'xyz'[j] else 0 for j in range(3)] for t in m.groups()]


def read_hex(m):
    g = m.groups()
    def coef(t):
        return 0 if t == '  ' else (-1 if t[0] == '-' else 1)
    return [[coef(g[0]), coef(g[1]), 0], [coef(g[2]), coef(g[3]), 0], [0, 0, coef(g[4])]]


def neg(m):
    return [[-v for v in row] for row in m]


def check_width(value, width, what, align=None):
    gen.check(0 < len(value) <= width, '%s %r longer than %d' % (what, value, width))
    gen.check(value == value.rstrip(), '%s %r has trailing blanks' % (what, value))
    if align == 'right':
        gen.check(len(value) == width, '%s %r not right-aligned' % (what, value))
    if align == 'left':
        gen.check(value == value.lstrip(), '%s %r not left-aligned' % (what, value))


def read_holohedry(name, widths, names, form, reader, formatter):
    rows, mats = [], []
    for f in records(name):
        gen.check(len(f) == 7 and int(f[0]) == len(rows) + 1, '%s: bad line %r' % (name, f))
        values = [unquote(gen, v) for v in f[1:]]
        for v, w, n in zip(values, widths, names):
            check_width(v, w, n, 'right' if n.startswith(('kov', 'ml')) else None)
        m = form.match(values[0])
        gen.check(m is not None, '%s: triplet %r out of layout' % (name, values[0]))
        mat = reader(m)
        gen.check(layout(formatter(mat)) == values[0], '%s: %r not in column layout' % (name, values[0]))
        rows.append(values)
        mats.append(mat)
    return rows, mats


def check_holohedry(mats, n, what):
    gen.check(len(mats) == n, '%s: %d rows, not %d' % (what, len(mats), n))
    half = n // 2
    keys = [str(m) for m in mats]
    gen.check(len(set(keys)) == n, '%s: repeated operation' % what)
    for a in mats:
        for b in mats:
            gen.check(str(matmul(a, b)) in keys, '%s: not closed under products' % what)
    gen.check(mats[0] == [[1, 0, 0], [0, 1, 0], [0, 0, 1]], '%s: row 1 is not the identity' % what)
    for i in range(half):
        gen.check(det3(mats[i]) == 1, '%s: row %d is not proper' % (what, i + 1))
        gen.check(mats[half + i] == neg(mats[i]), '%s: row %d is not the inversion times row %d' % (what, half + i + 1, i + 1))


def litvin_label_of_second_half(label):
    if label == '1':
        return '-1'
    if label.startswith('2'):
        return 'm' + label[1:]
    return '-' + label


def read_litvin(holo_rows, holo_mats):
    out = {}
    for f in records('litvin_point_ops.tsv'):
        gen.check(len(f) == 5 and f[0] in LITVIN, 'litvin_point_ops.tsv: bad line %r' % f)
        kind, k, label, triplet, row = f[0], int(f[1]), unquote(gen, f[2]), unquote(gen, f[3]), int(f[4])
        rows = out.setdefault(kind, [])
        gen.check(k == len(rows) + 1, 'Litvin %s row %d out of order' % (kind, k))
        label_name, label_width, op_name, op_width = LITVIN[kind]
        check_width(label, label_width, label_name, 'left')
        check_width(triplet, op_width, op_name, 'left')
        gen.check(triplet == holo_rows[kind][row - 1][0].replace(' ', '')[1:-1],
                  'Litvin %s row %d: %s is not row %d of the holohedry table' % (kind, k, triplet, row))
        rows.append((label, triplet, row))
    for kind, rows in out.items():
        n = len(holo_rows[kind])
        gen.check(len(rows) == n and sorted(r[2] for r in rows) == list(range(1, n + 1)),
                  'Litvin %s: not a permutation of the operations' % kind)
        half = n // 2
        for k in range(half):
            gen.check(holo_mats[kind][rows[half + k][2] - 1] == neg(holo_mats[kind][rows[k][2] - 1]),
                      'Litvin %s row %d is not the inversion times row %d' % (kind, half + k + 1, k + 1))
            gen.check(rows[half + k][0] == litvin_label_of_second_half(rows[k][0]),
                      'Litvin %s label %s does not follow from %s' % (kind, rows[half + k][0], rows[k][0]))
    return out


def check_numberings(cubic, hexagonal):
    for i, r in enumerate(cubic):
        gen.check(r[3].lstrip() == 'h' + r[5].lstrip(), 'cubic row %d: Kovalev %s, Miller-Love %s' % (i + 1, r[3], r[5]))
    for i, r in enumerate(hexagonal):
        same = r[3].lstrip() == 'h' + r[5].lstrip()
        gen.check(same == (i < 6 or 12 <= i < 18), 'hexagonal row %d: Kovalev and Miller-Love numbering' % (i + 1))
    for table in (cubic, hexagonal):
        for col in range(6):
            gen.check(len({r[col] for r in table}) == len(table), 'repeated entry in a notation column')


def nearest_float(value):
    f = struct.unpack('<f', struct.pack('<f', float(value)))[0]
    text = repr(f) if f in (0.0, 0.5) else '%.9g' % f
    return text + ('f' if '.' in text else '.0f')


def read_lattices():
    latt, vectors = [], {}
    for f in records('lattice_centrings.tsv'):
        gen.check(len(f) == 4 and int(f[0]) == len(latt) + 1, 'lattice_centrings.tsv: bad line %r' % f)
        letter, text = f[1], unquote(gen, f[2])
        check_width(text, LATT_WIDTH, 'latt')
        gen.check(text.startswith('  %s: { 000' % letter) and text.endswith('}' if letter == 'P' else '}+'),
                  'latt row %s: %r' % (f[0], text))
        latt.append(text)
        if f[3]:
            vecs = [[Fraction(c) for c in v.split(',')] for v in f[3].split(';')]
            gen.check(all(len(v) == 3 and all(0 <= c < 1 for c in v) for v in vecs) and vecs[0] == [0, 0, 0],
                      'centring vectors of %s' % letter)
            vectors[letter] = vecs
    gen.check([t[2] for t in latt] == list('PABCIRFZ'), 'lattice letters out of order')
    gen.check(sorted(vectors) == sorted(CENTRING_TABLES), 'centring vector tables')
    gen.check(len(latt[6]) == LATT_WIDTH, 'the F text does not fill its width')
    for letter, count in zip(CENTRING_TABLES, [2, 2, 2, 2, 3, 4]):
        gen.check(len(vectors[letter]) == count, '%s has %d vectors' % (letter, len(vectors[letter])))
    return latt, vectors


def read_systems():
    names = []
    for f in records('crystal_systems.tsv'):
        gen.check(len(f) == 2 and int(f[0]) == len(names) + 1, 'crystal_systems.tsv: bad line %r' % f)
        check_width(f[1], SYS_CRY_WIDTH, 'sys_cry', 'left')
        names.append(f[1])
    gen.check(len(names) == 7, 'seven crystal systems')
    return names


def text_table(name, values, width, comment=None):
    out = ['const std::array<std::string_view, %d> %s{{\n' % (len(values), name)]
    for i, v in enumerate(values, 1):
        out.append('    %s,  // %d%s\n' % (padded(v, width), i, '' if comment is None else '  ' + comment[i - 1]))
    out.append('}};\n\n')
    return out


def main():
    cubic, cubic_mats = read_holohedry('point_ops_cubic.tsv', CUBIC_WIDTHS, CUBIC_NAMES, CUBIC_FORM,
                                       read_cubic, cubic_terms)
    hexagonal, hex_mats = read_holohedry('point_ops_hexagonal.tsv', HEX_WIDTHS, HEX_NAMES, HEX_FORM,
                                         read_hex, hex_terms)
    check_holohedry(cubic_mats, 48, 'm-3m')
    check_holohedry(hex_mats, 24, '6/mmm')
    check_numberings(cubic, hexagonal)
    litvin = read_litvin({'cubic': cubic, 'hexagonal': hexagonal}, {'cubic': cubic_mats, 'hexagonal': hex_mats})
    latt, vectors = read_lattices()
    systems = read_systems()

    # Displacements (polar) move with R, magnetic moments (axial) with det(R) R.
    magmat, depmat = [], []
    for mats, formatter in ((cubic_mats, cubic_terms), (hex_mats, hex_terms)):
        for m in mats:
            depmat.append(layout(formatter(m), 'D'))
            magmat.append(layout(formatter(m if det3(m) == 1 else neg(m)), 'M'))
    for v in magmat + depmat:
        gen.check(len(v) <= MOMENT_WIDTH, 'moment action %r too long' % v)
    gen.check(all(len(v) == MOMENT_WIDTH for v in magmat[48:]), 'hexagonal moment actions not 19 characters')

    out = [gen.header('data/point_ops_cubic.tsv, point_ops_hexagonal.tsv, litvin_point_ops.tsv, '
                      'lattice_centrings.tsv and crystal_systems.tsv'),
           '#include <zymbrel/tables/point_op_notation.hpp>\n\n', 'namespace zyml {\n\n']
    out += text_table('sys_cry', systems, SYS_CRY_WIDTH)
    out += text_table('latt', latt, LATT_WIDTH)
    for letter in CENTRING_TABLES:
        vecs = vectors[letter]
        cols = ', '.join('{%s}' % ', '.join(nearest_float(c) for c in v) for v in vecs)
        out.append('const std::array<std::array<float, 3>, %d> ltr_%s{{%s}};\n' % (len(vecs), letter.lower(), cols))
    out.append('\n')
    for col, (name, width) in enumerate(zip(CUBIC_NAMES, CUBIC_WIDTHS)):
        out += text_table(name, [r[col] for r in cubic], width)
    for kind in ('cubic', 'hexagonal'):
        label_name, label_width, op_name, op_width = LITVIN[kind]
        rows = litvin[kind]
        where = ['row %d' % r[2] for r in rows]
        out += text_table(label_name, [r[0] for r in rows], label_width)
        out += text_table(op_name, [r[1] for r in rows], op_width, where)
    for col, (name, width) in enumerate(zip(HEX_NAMES, HEX_WIDTHS)):
        out += text_table(name, [r[col] for r in hexagonal], width)
    out += text_table('magmat', magmat, MOMENT_WIDTH)
    out += text_table('depmat', depmat, MOMENT_WIDTH)
    out[-1] = '}};\n\n}  // namespace zyml\n'
    gen.write('point_op_notation_data.cpp', ''.join(out))


if __name__ == '__main__':
    main()
