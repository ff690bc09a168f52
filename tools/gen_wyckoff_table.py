#!/usr/bin/env python3
"""Generate src/tables/wyckoff_info_data.cpp from data/wyckoff_273.tsv.

The data file has one line per row of the Wyckoff-position table (273 settings of the
230 space-group types): row, key (Hermann-Mauguin symbol of the setting), International
Tables number, setting code, number of special positions, the representative triplets in
Wyckoff-letter order separated by ';', and an alternative list of representatives for some
monoclinic cell choices, which is not used here.

Checked on the way: row numbering and count, the setting codes and the numbers, the form
and uniqueness of the keys, the places of the origin-choice-1 and rhombohedral-axes rows
next to their partners, the count of special positions, and the form of every triplet.

Usage: /usr/bin/python3 tools/gen_wyckoff_table.py [output-directory]
"""
import re
from fractions import Fraction

from tablegen import Generator, records, cstr, parse_triplet

gen = Generator('gen_wyckoff_table.py')

ROWS = 273
KEY_WIDTH = 12
POS_WIDTH = 15
MAX_SPECIAL = 26
KEY_FORM = re.compile(r'^[PABCIRF]( (-?[1-6][1-5]?(/[A-Z])?|[A-Z]|-[1-6]))+(:[1R])?$')
FRACTION = re.compile(r'^([1-7])/([2-8])$')
PARAM = re.compile(r'^(-?[xyz](\+[1-7]/[2-8])?|2[xyz])$')


def check_fraction(text, what):
    m = FRACTION.match(text)
    gen.check(m is not None, '%s: bad fraction %s' % (what, text))
    num, den = int(m.group(1)), int(m.group(2))
    gen.check(den in (2, 3, 4, 6, 8) and Fraction(num, den).denominator == den and num < den,
              '%s: fraction %s not in lowest terms between 0 and 1' % (what, text))


def check_triplet(text, what):
    gen.check(len(text) <= POS_WIDTH and ' ' not in text, '%s: triplet %r too long or with blanks' % (what, text))
    parts = text.split(',')
    gen.check(len(parts) == 3, '%s: %r is not a triplet' % (what, text))
    for part in parts:
        if part == '0':
            continue
        if PARAM.match(part):
            if '+' in part:
                check_fraction(part.split('+')[1], what)
            continue
        check_fraction(part, what)
    gen.check(parse_triplet(text) is not None, '%s: %r does not read' % (what, text))


def read_rows():
    rows = []
    for f in records('wyckoff_273.tsv'):
        gen.check(len(f) == 7, 'bad line %r' % f)
        row, key, number, setting, count, entries, alternative = f
        what = 'row %s (%s)' % (row, key)
        gen.check(int(row) == len(rows) + 1, '%s out of order' % what)
        gen.check(len(key) <= KEY_WIDTH and KEY_FORM.match(key) is not None, '%s: bad key' % what)
        gen.check(1 <= int(number) <= 230, '%s: bad number' % what)
        triplets = entries.split(';') if entries else []
        gen.check(int(count) == len(triplets) and len(triplets) <= MAX_SPECIAL, '%s: count %s' % (what, count))
        for t in triplets:
            check_triplet(t, what)
        if alternative:
            gen.check(setting in ('b2', 'b3') and len(alternative.split(';')) == len(triplets),
                      '%s: unexpected alternative list' % what)
            for t in alternative.split(';'):
                check_triplet(t, what)
        rows.append((key, int(number), setting, triplets))
    gen.check(len(rows) == ROWS, '%d rows, not %d' % (len(rows), ROWS))
    return rows


def check_order(rows):
    keys = [r[0] for r in rows]
    gen.check(len(set(keys)) == ROWS, 'repeated key')
    numbers = [r[1] for r in rows]
    gen.check(numbers == sorted(numbers) and set(numbers) == set(range(1, 231)), 'numbers out of order')
    settings = {}
    for i, (key, number, setting, triplets) in enumerate(rows):
        settings[setting] = settings.get(setting, 0) + 1
        if key.endswith(':1'):
            nxt = rows[i + 1]
            gen.check(nxt[0] == key[:-2] and nxt[1] == number and len(nxt[3]) == len(triplets),
                      '%s is not followed by its origin-choice-2 row' % key)
            gen.check(setting == '1' and nxt[2] == '2', '%s: setting codes %s/%s' % (key, setting, nxt[2]))
        elif key.endswith(':R'):
            prv = rows[i - 1]
            gen.check(prv[0] == key[:-2] and prv[1] == number and len(prv[3]) == len(triplets),
                      '%s does not follow its hexagonal-axes row' % key)
            gen.check(setting == 'R' and prv[2] == 'H', '%s: setting codes' % key)
        else:
            gen.check(setting != '1' and setting != 'R', '%s: setting %s without a suffix' % (key, setting))
    gen.check(settings.get('1') == 24 and settings.get('R') == 7, 'wrong number of origin or axes rows')
    gen.check(settings.get('b2', 0) + settings.get('b3', 0) == 12, 'wrong number of monoclinic cell choices')


def main():
    rows = read_rows()
    check_order(rows)
    out = [gen.header('data/wyckoff_273.tsv'), '#include "wyckoff_info_data.hpp"\n\n',
           'namespace zyml::detail {\n\n',
           '// Key, number of special positions, representative triplets joined by \';\'.\n',
           'const std::array<wyckoff_row_data, wyckoff_info_rows> wyckoff_info_data{{\n']
    for i, (key, number, setting, triplets) in enumerate(rows, 1):
        out.append('    {%s, %d, %s},  // %d  (%d)\n' % (cstr(key), len(triplets), cstr(';'.join(triplets)), i, number))
    out.append('}};\n\n}  // namespace zyml::detail\n')
    gen.write('wyckoff_info_data.cpp', ''.join(out))


if __name__ == '__main__':
    main()
