#!/usr/bin/python3
"""Write tests/analysis/fixtures/hall_writer_gemmi.tsv: gemmi's reading of the Hall symbols that
the writer of this library gives the 612 rows of the settings table.

Run with Debian's system interpreter (/usr/bin/python3) and python3-gemmi, after a build:

  /usr/bin/python3 tools/oracle_hall_writer.py [path of the test_analysis program]

(default build-release/test_analysis).  The script runs the test HallWriterOracle.SettingsTable
with ZYML_HALL_WRITER_DUMP set, which makes it write "row <TAB> written symbol" for every row, and
reads every written symbol with gemmi.symops_from_hall.  The face-diagonal axis that this library
writes "^" is written "'" in gemmi's notation.  One line per row:

  row <TAB> written symbol <TAB> gemmi's symmetry operators <TAB> gemmi's centring translations

operators as xyz triplets, centrings as "x+1/2,y+1/2,z" triplets, items joined by ';'.  The test
compares the written symbol with the one stored here and the operators gemmi builds with the
group's own operators.
"""
import os
import subprocess
import sys
import tempfile
from fractions import Fraction

import gemmi

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURE = os.path.join(ROOT, "tests", "analysis", "fixtures", "hall_writer_gemmi.tsv")


def centring_triplet(t):
    items = []
    for letter, value in zip("xyz", t):
        f = Fraction(int(value), gemmi.Op.DEN) % 1
        items.append(letter if f == 0 else f"{letter}+{f.numerator}/{f.denominator}")
    return ",".join(items)


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-release", "test_analysis")
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "written.tsv")
        env = dict(os.environ, ZYML_HALL_WRITER_DUMP=dump)
        # The comparison with a fixture that is out of date fails; the dump is written all the same.
        subprocess.run([program, "--gtest_filter=HallWriterOracle.SettingsTable"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(dump) as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    out = [f"# row\twritten Hall symbol\tsymmetry operators\tcentrings  (gemmi {gemmi.__version__} "
           "reading the symbols written by get_hall_from_generators; tools/oracle_hall_writer.py)"]
    for row, symbol in rows:
        if not symbol.strip():
            sys.exit(f"row {row}: no symbol was written")
        ops = gemmi.symops_from_hall(symbol.replace("^", "'"))
        sym = ";".join(op.triplet() for op in ops.sym_ops)
        cen = ";".join(centring_triplet(t) for t in ops.cen_ops)
        out.append(f"{row}\t{symbol}\t{sym}\t{cen}")
    with open(FIXTURE, "w") as f:
        f.write("\n".join(out) + "\n")
    print(f"{len(rows)} rows written to {os.path.relpath(FIXTURE, ROOT)}")


if __name__ == "__main__":
    main()
