#!/usr/bin/python3
"""Write tests/tables/fixtures/magnetic_point_ops.tsv: the point-operator tables at the head of
the magnetic database file (the 48 operations of m-3m, then the 24 of 6/mmm on hexagonal axes).

Each operator line of the database holds its number, its label and its triplet in double
quotes, and the nine entries of its matrix column by column. The script checks the numbering
and that every matrix is the one its triplet spells, and writes one line per operator:

  holohedry (cubic or hexagonal) <TAB> number <TAB> label <TAB> triplet <TAB> matrix rows
  (entries blank-separated, rows ';'-separated)

Usage: /usr/bin/python3 tools/extract_magnetic_point_ops.py [magnetic_data.txt [output-file]]
       (default: data/magnetic_data.txt and tests/tables/fixtures/magnetic_point_ops.tsv)
"""
import os
import shlex
import sys

from tablegen import ROOT, Generator, parse_triplet

gen = Generator('extract_magnetic_point_ops.py')


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'data', 'magnetic_data.txt')
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, 'tests', 'tables', 'fixtures',
                                                             'magnetic_point_ops.tsv')
    lines = ['# holohedry\tnumber\tlabel\ttriplet\tmatrix rows']
    with open(source, encoding='ascii') as f:
        for kind, count in (('cubic', 48), ('hexagonal', 24)):
            for k in range(1, count + 1):
                words = shlex.split(f.readline())
                gen.check(len(words) == 12 and int(words[0]) == k, '%s operator %d: bad line %r' % (kind, k, words))
                label, triplet = words[1], words[2]
                entries = [int(v) for v in words[3:]]
                rows = [[entries[3 * j + i] for j in range(3)] for i in range(3)]
                parsed = parse_triplet(triplet)
                gen.check(parsed is not None and parsed[0] == rows and not any(parsed[1]),
                          '%s operator %d: matrix %r is not %s' % (kind, k, rows, triplet))
                lines.append('\t'.join([kind, str(k), label, triplet,
                                        ';'.join(' '.join(str(v) for v in row) for row in rows)]))
    with open(out, 'w', encoding='ascii') as f:
        f.write('\n'.join(lines) + '\n')
    print('wrote %s (%d operators)' % (out, len(lines) - 1))


if __name__ == '__main__':
    main()
