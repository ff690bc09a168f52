#!/usr/bin/python3
"""Peer timing for bench_subgroups: cctbx's subgroup search (Debian python3-cctbx, sgtbx.subgroups,
an incomplete search by pairs of operators) on the parents of the benchmark, in one run.

    /usr/bin/python3 bench/peer_cctbx_subgroups.py

Prints the mean wall time per search in milliseconds and the number of subgroups found.
"""
import time

from cctbx import sgtbx
from cctbx.sgtbx import subgroups


def search(symbol, index=None):
    info = sgtbx.space_group_info(symbol=symbol)
    order = info.group().order_z()
    groups = subgroups.subgroups(info).groups_parent_setting()
    if index is not None:
        groups = [g for g in groups if order // g.order_z() == index]
    return len(groups)


CASES = [("Pm-3m (221), all", "P m -3 m", None),
         ("Fm-3m (225), all", "F m -3 m", None),
         ("Pnma (62), index 2", "P n m a", 2)]

for name, symbol, index in CASES:
    search(symbol, index)  # warm up
    runs = 0
    start = time.perf_counter()
    while True:
        n = search(symbol, index)
        runs += 1
        elapsed = time.perf_counter() - start
        if elapsed > 1.0 and runs >= 3:
            break
    print(f"{name:22s} {1000 * elapsed / runs:9.2f} ms  ({n} subgroups, {runs} runs)")
