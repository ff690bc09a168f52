#!/usr/bin/python3
"""Write tests/tables/fixtures/wyckoff_cctbx.tsv: cctbx's view of every special position of the
Wyckoff-position table (data/wyckoff_273.tsv).

Run with Debian's system interpreter and python3-cctbx. For each of the 273 settings the group
is cctbx's reading of the setting's Hall symbol in data/spgr_info.tsv; each representative
triplet, with its free parameters at fixed generic values, is placed by
`sgtbx.wyckoff_table.mapping`, which gives the Wyckoff letter and multiplicity that cctbx
assigns to it. One line per setting:

  row <TAB> key <TAB> Hall symbol <TAB> cctbx's number of Wyckoff positions (general one
  included) <TAB> letters <TAB> multiplicities (',' separated)

cctbx letters refer to its reference settings; in other settings (origin choice 1, cell
choices 2 and 3) it carries them over with its own change of basis, so letters there may be a
permutation of the table's.

Usage: /usr/bin/python3 tools/oracle_wyckoff.py [output-file]
"""
import os
import sys
from fractions import Fraction

from cctbx import crystal, sgtbx

from tablegen import DATA, ROOT, parse_triplet, records

# Keys of the Wyckoff table that the settings table spells otherwise.
SETTINGS_KEY = {'R 3 C:R': 'R 3 N:R', 'R -3 C:R': 'R -3 N:R'}
GENERIC = (0.1413, 0.2671, 0.3819)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'tests', 'tables', 'fixtures',
                                                             'wyckoff_cctbx.tsv')
    hall = {}
    for f in records('spgr_info.tsv'):
        hall.setdefault(f[2], f[3])
    lines = ['# row\tkey\thall\tpositions (cctbx)\tletters (cctbx)\tmultiplicities (cctbx)']
    differ = 0
    for f in records('wyckoff_273.tsv'):
        row, key, entries = f[0], f[1], f[5]
        symbol = hall[SETTINGS_KEY.get(key, key)]
        info = sgtbx.space_group_info(symbol='Hall: ' + symbol)
        table = info.wyckoff_table()
        settings = crystal.special_position_settings(
            crystal.symmetry(info.any_compatible_unit_cell(volume=1000), space_group_info=info),
            min_distance_sym_equiv=0.001)
        letters, mults = '', []
        for t in (entries.split(';') if entries else []):
            mat, shift = parse_triplet(t)
            site = [float(sum(mat[i][j] * GENERIC[j] for j in range(3)) + shift[i]) for i in range(3)]
            position = table.mapping(settings.site_symmetry(site)).position()
            letters += position.letter()
            mults.append(str(position.multiplicity()))
        if letters != ''.join(chr(ord('a') + i) for i in range(len(letters))):
            differ += 1
        lines.append('\t'.join([row, key, symbol, str(table.size()), letters, ','.join(mults)]))
    with open(out, 'w', encoding='ascii') as f:
        f.write('\n'.join(lines) + '\n')
    print('wrote %s (%d rows; letters differ from the table in %d)' % (out, len(lines) - 1, differ))


if __name__ == '__main__':
    main()
