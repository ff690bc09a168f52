#!/usr/bin/python3
"""Oracle for the space-group tables, built on gemmi (Debian package python3-gemmi).

Writes tests/tables/fixtures/spacegroup_ops_gemmi.txt: for each of the 230 space-group
numbers, the full operator list (centring translations included) of the standard setting
as gemmi tabulates it: unique axis b, cell choice 1, origin choice 2, hexagonal axes.

One line per number:
    <number> <tab> <order> <tab> op;op;...
each op being twelve integers "r11 r12 r13 r21 r22 r23 r31 r32 r33 t1 t2 t3" with the
translation in 24ths of the cell edges, reduced to 0..23. Operators are sorted.

It also checks, and reports on standard output, the Hall symbols of data/spgr_info.tsv
against gemmi's Hall-symbol parser: each row's Hall symbol must generate the operators
that gemmi lists for the same Hermann-Mauguin symbol and setting.

Run with Debian's interpreter:  /usr/bin/python3 tools/oracle_spacegroups.py
"""
import os
import sys

import gemmi

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURE = os.path.join(ROOT, 'tests', 'tables', 'fixtures', 'spacegroup_ops_gemmi.txt')
DEN = 24


def op_key(op):
    rot = [v // DEN for row in op.rot for v in row]
    tr = [t % DEN for t in op.tran]
    return tuple(rot + tr)


def op_set(group_ops):
    return sorted(set(op_key(op) for op in group_ops))


def standard_setting(number):
    entries = [s for s in gemmi.spacegroup_table() if s.number == number]
    for s in entries:
        if s.ext in ('2', 'H'):
            return s
    return entries[0]


def gemmi_name(hm, code):
    """Our upper-case HM symbol and setting code as a gemmi extended HM symbol."""
    body, _, suffix = hm.partition(':')
    words = body.split(' ')
    name = ' '.join([words[0]] + [w.lower() for w in words[1:]])
    if suffix:
        return name + ':' + suffix
    if code.startswith('2') or code == '2':
        return name + ':2'
    if code == 'H':
        return name + ':H'
    return name


def check_halls():
    path = os.path.join(ROOT, 'data', 'spgr_info.tsv')
    bad = 0
    checked = 0
    for line in open(path):
        if line.startswith('#'):
            continue
        f = line.rstrip('\n').split('\t')
        row, number, hm, hall, code = int(f[0]), int(f[1]), f[2], f[3], f[4]
        ours = op_set(gemmi.symops_from_hall(hall))
        sg = gemmi.find_spacegroup_by_name(gemmi_name(hm, code))
        if sg is None or sg.number != number:
            continue
        checked += 1
        if op_set(sg.operations()) != ours:
            bad += 1
            print('row %d %s: Hall "%s" differs from gemmi (%s, "%s")' % (row, hm, hall, sg.xhm(), sg.hall))
    print('Hall symbols checked against gemmi settings: %d rows, %d differ' % (checked, bad))


def main():
    lines = []
    for number in range(1, 231):
        sg = standard_setting(number)
        ops = op_set(sg.operations())
        text = ';'.join(' '.join(str(v) for v in op) for op in ops)
        lines.append('%d\t%d\t%s\n' % (number, len(ops), text))
    os.makedirs(os.path.dirname(FIXTURE), exist_ok=True)
    with open(FIXTURE, 'w') as out:
        out.write('# Operators of the standard settings of the 230 space groups, from gemmi %s.\n'
                  % gemmi.__version__)
        out.write('# number, order, operators "r11 .. r33 t1 t2 t3" (t in 24ths, 0..23), sorted.\n')
        out.writelines(lines)
    print('wrote', FIXTURE)
    check_halls()
    return 0


if __name__ == '__main__':
    sys.exit(main())
