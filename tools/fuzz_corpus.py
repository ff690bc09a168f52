#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/) from texts taken
from the unit tests, and the inputs the fuzzers once found, so that a fuzzer starts deep inside
each reader. Run from the repository root; the files are committed.

Inputs of the Hall target begin with a flag byte (bit 0: real origin shift); inputs of the
setting target begin with the order byte (order 3 + byte % 9: "?" 3, "@" 4, "A" 5, "B" 6).
"""
import hashlib
import os
import shutil

OPERATOR = [
    "x,y,z", "-x,-y,z", "x,-y,z+1/2", "x,-y,z+1/2,-1", "x, -y, z+1/2", "x,y,z-1/4", "-x,-y,1/2+z",
    "2x/3,y,z", "2/3x,-x/3+y,z", "x+x,y,z", "x,y,z+1/4+1/2", "x,y,z+0/2", "x1,x2,-x3,x4+1/2,-1",
    "a,-c,b;1/2,0,0", "a,b,c;-1/4,0,0", "-y,x-y,z+1/3", "x-y,x,z+1/6,-1", "y+3/4,x+1/4,-z+1/4",
    "x,y,z,t", "-x,-y,z,-t,+1", "x1,x2,x3,x10,x5,x6,x7,x8,x9,x4", "x,y,z,t,u,v,w,p,q,r",
    "x+1/2147483647,y+1/2147483629,z+1/2147483587",
    "999983x/999979+999979y/999983,999979x/999983+999983y/999979,z",
    "x,y/2000003+z/2000029,3y/2000003+3z/2000029", "x,y,-z+131073/4295032832",
    "t+1/2,1-y,4x/4,z", "x,y44,z", "x,2y3,z", "x,y,z+1/2/0", "x,y/2/3,z", "x+y,x+y,z",
    "x+-y,y,z", "x,,z", "X,Y,Z", "x,y,z,a", "x,y", "a,b,c;1/0,0,0",
    # Axes whose equations have no zero coefficient (inclined and primitive cells).
    "y-z,x-z,-z", "-y,-y+z,x-y", "-y+z+1/2,y+3/4,-x-y+1/4", "y+z+47/48,-x+y-z+47/48,-z",
    # Blanks after the sign of a time item; control bytes quoted in the messages.
    "x,y,z,- 1", "x,y,z,+\t 1", "x,y,z,- -1", "x+1/2\n4,-y,z", "x,y\r,z+1/2",
    # Blanks that would join two numbers, or a letter and a number.
    "x+1/2 4,-y,z", "x1,-x2,x3,x 4", "x,y,z+0 .5,-1",
]

GENERATORS = [
    "x,y,z", "x,y,z,+1", "x,y,z,-1", "-x,-y,z;-x,y,-z", "-x,-y,z;x,-y,-z", "-y,x,z;-x,-y,-z",
    "-y,x-y,z;-x,-y,-z", "x+1/2,y+1/2,z;-x,-y,z", "z,x,y;-y,x,z+1/4;-x,-y,-z",
    "x,y,z,-1;-x,-y,z,+1", "(x,y,z)' (-x,-y,z)", "-x,-y,z,-t;x+1/2,y+1/2,z,t+1/2",
    "x,y,z,t+1/3;-x,-y,z,-t", "y/2,2x,z", "x-y,x,5x/3+z", "x-y+1/2,x,5x/3+z", "x,y,-z+1/65536+1/65537",
    "x,y,z,t,+1", "", ";;", "x,y,z;x,y", "x,2147483649y,z", "-x,-x+y,z;-x+y,y,-z+2748364813y",
    # Operators that map no lattice onto themselves; superspace rows of x, y, z with internal terms.
    "-x,-y,z+x/2", "-y,x-y,z+x/3", "x1,x2,x3,-x4+x1/2", "-x,-y,z,t;x+t,y,z,t", "x,-y,-z,x-t;-x,-y,-z,-t",
    # More coordinates than any operator; many different generators.
    "x,y,z,x,y,z,x,y,z,x,y,z,", ",,,,,,,,,,,,,,,,", "x,y,z;x,y,z+1/2;x,y,z+1/3;x,y,z+1/4;x,y,z+1/5",
    # The bracketed form: touching items, primes after blanks, and what stands outside the brackets.
    "(x,y,-z)'(-x,y,z)", "(x,y,-z)(-x,y,z)", "(-x,y,-z)(x,y,-z)'(-x,-y,-z)", "(x+1/2,-y,z+1/4)'(-x,-y,-z)",
    "(x1,x2,-x3,x4)'(-x1,x2,x3,x4)", "(x, y,-z) '\t;(-x,y,z);", "(x,y,-z)'';(-x,y,z)", "(x,y,-z)',(-x,y,z)",
    "(x,y,-z)'|(-x,y,z)", "(x,y,-z,-1);(-x,y,z)", "((x,y,z))", "(x,y,z", "x,y,z)", "()(x,y,z)'", "'(x,y,z)",
    "(x,y, 1 2)'", "x,y,z;x+1/2 4,-y,z", "(x+1/2 4,-y,z) (-x,-y,z)'",
    # Blanks after the sign of a time item.
    "-x,y,-z,+ 1;x,y,z,-\t1", "x1,-x2,x3,x4+1/2,- 1;-x1,-x2,-x3,-x4,1", "x,y,z, - 1", "-x,-y,z,+-1",
    # A ";" inside one pair of brackets, operators of two orders, tabs, time items with zeros.
    "(x,y,-z;-x,y,z)'", "(x,y,-z,-1;-x,y,z)", "(x,-y,z,t)(-x,-y,-z)", "(x,y,-z)'(x,y,q)", "x,\t-y,z;-x,y,z",
    "x,y,z,-01", "x,y,z,+1;x,y,z", "x1,-x2,x3,x4,1;x \t  \t1,x2,x3,x4+1/2,-1",
]

HALL = [
    "P 1", "-P 1", "P 2y", "P 2yb", "-P 2yc", "P 2 2", "-P 2 2ab", "P 4", "P 4 2 3", "-F 4 2 3",
    "P 3 2^1", "P 31 2c (0 0 1)", "-P 6c 2c", "P 2' 2", "P 21' 1'C", "P 1'c", "P 2 1'an", "P 21z",
    "P 32 2c 1'c (0 0 -1)", "C 2c 2", "R 3", "I 4bw 2bw 3", "P 2x!!", "P 2xQ7", "P 4 2 3#",
    "P212121", "P 212121", "-P2", "P 33", "P 31 2\"c (0  0 -1)", "P 2c 2^ (0  0  5)",
    # Screw digits in their place and out of it: "1'" typed without its blank.
    "P 3 21^", "P 31x", "P 2 21'", "P 4 21'c", "P 61' 2' (0 0 -1)", "-P 2ac 2n1'", "-P 2a 2bc1'a",
    "P 2x1'", "P 2'1",
    # Words typed without their blanks.
    "-I4bd2c", "-P4a2a", "-F4vw2vw3", "-P 2x2y", "P 4'2'",
    # With a real origin shift.
    b"\x01P 2 (0 0 0.5)", b"\x01-P 4 2 (0.25 -0.125 1E1)",
]

SETTING = [
    "@a,-c,b;1/2,0,0", "@a,b,c;1/4,1/4,1/4", "@-a+b,-a,c;0,0,0", "@a,b,c", "@x,y,z",
    "Aa,b,c,d;0,0,0,0", "?a,b;1/3,0", "@65536a,b,c;1/65537,0,0", "@a,b,c;1/4294967311,0,0",
    "@a-b,a+b,c;1/2,0,0", "@2a,b,c;0,0,0", "Ba1,a2,a3,a4,a5;0,0,0,0,0", "@(a,b,c;0,0,1/2)",
    # Texts that are no setting: coordinate letters, a time item; basis letters without "b".
    "@y,z,x", "@x,y,z,-1", "@-y,x,z;1/2,0,0", "@a,b,z;0,0,0", "@a,b,c,-1;0,0,0", "@a,b,c, - 1;0,0,0",
    "Ax1,x2,x3,x4;0,0,0,0", "Ay,z,x,t", "Aa1,a2,a3,a4,-1;0,0,0,0", "@a,c,a", "@a,c,e;0,0,0", "@1,2,3",
    "Aa2,-a 1,a3,a4;0,0,1/2,0",
    # Blanks that would join two numbers, or a letter and a number, and blanks that join nothing.
    "@541 62 -c,b,a;0,0,0", "Aa1,a2,a3,a 4;0,0,0,0", "@-c,b,a;1/4 0,0,0", "@- c, b, a; 0, 0, 1 /4",
    # A time item without ";"; tabs.
    "Aa1,a2,a3,a4,-1", "Ab,-a,c,d,1", "@a,\tb,c;\t1/2,0,0", "@-c,b,a  2;0,0,0",
]

REQUEST = [
    "P 1", "P1", "2", "14", "230", "P 21/c", "P 1 21/c 1", "Fm-3m", "F m -3 m", "Pnma", "pnma", "-P 2ybc",
    "-F 4 2 3", "P 2yb (0 0 1)", "Ia-3d:2", "R -3 c:H", "P4_2/mnm", "-x,-y,z;-x,y,-z", "x,y,z,-1;-x,-y,z",
    "(x,y,z)' (-x,-y,z)", "P_C2'", "P4'/mm'm", "Pn'ma'", "UNI P2'", "-x,-y,z,-t;x+1/2,y+1/2,z,t+1/2",
    "P 21/c\na,-c,b;1/2,0,0", "Fm-3m\n-a+b,-a,c;0,0,0", "-x,-y,z;x+1/2,y+1/2,z\n2a,b,c;0,0,0",
    "Pnma\na,b,c;1/4,0,0", "P 2yb\nx,y", "", " ", "999", "P 9", "x,y,z,t,+1", "-x,-y,-z", "-y,x-y,z+1/3",
    "x1,-x2,x3,x4", "a,b,c", "x,y", "P 31 2c (0 0 1)", "-P 2ac 2n (3 0 0)", "P 31 2c' (0 0 1)",
    "1/2-x,-y,-z", "3/4-x,y,-z", "2/3+x,y,z", "P212121", "P43212", "231", "-3", "1236 shub", "UNI Pxyz",
    "14\na,b/2,c;0,0,0", "P_a2\na/2,b,c;0,0,0", "166\n2a/3+b/3+c/3,-a/3+b/3+c/3,-a/3-2b/3+c/3;0,0,0",
    # Tabs are blanks; magnetic symbols whose case names a translation.
    "P 3 2 1\t", "P\t2 1 1", "R 3 2\t", "C_Acc2", "P_C4", "P_S1", "C 2 -2c 1'A", "P -2yc\t1'C",
    # Operators that map no lattice onto themselves, and texts of more coordinates than any operator.
    "-x,-y,z+x/2", "-y,x-y,z+x/3", "x1,x2,x3,-x4+x1/2", "x,y,z,x,y,z,x,y,z,x,y,z,", ",,,,,,,,,,,,,,,,",
    # Bracketed lists with touching items and primes.
    "(x,y,-z)'(-x,y,z)", "(x,y,-z)'';(-x,y,z)", "(x,y,-z,-1);(-x,y,z)",
    # Blanks after the sign of a time item.
    "x,y,z,- 1", "-x,y,-z,+ 1;x,y,z,-1", "x,y,z,--1",
]

LINE = [
    "P 21/c", "Fm-3m", "-x,-y,z;-x,y,-z", "P 21/c :: a,-c,b;1/2,0,0", "P 21/c :: a,-c,b;1/2,0,0 trn_to",
    "Pnma :: -a+b,-a,c;0,0,0", "-x,-y,z :: 2a,b,c;0,0,0", "P_C2' :: shub", "1.1 :: shub", "P 2' :: a,b,c shub",
    "-P 2ybc ::", "P 21/c trn_to :: a,b,c", "x1,x2,x3,x4 :: a1,a2,a3,a4;0,0,0,0 sup", "1.1.1 :: sup",
    "P 1 :: d sup", "P 4/m :: a+b,-a+b,c;0,0,0", "  ", "::", "trn_to", "Pn'ma :: a/2,b,c;0,0,0 shub",
    "62 :: 2a,b,c;0,0,0 trn_to",
    "P 3 2 1\t:: a,b,c;0,0,0", "3 :: a,b,c,d+a;0,0,0,0 sup", "-x,-y,z,-t :: a,b,c,d+a;0,0,0,0",
    "x,y,z,x,y,z,x,y,z,x,y,z, :: a,b,c;0,0,0",
    "541 :: shub -c,b,a;0,0,0", "541 :: a,b,c;0,0,0 shub :: -c,b,a;0,0,0", "62 :: trn_to -c,b,a;0,0,0",
    "62 :: y,z,x", "62 :: y,z,x trn_to", "541 :: y,z,x,-1 shub", "3 :: y,z,x,t;0,0,0,0 sup",
    "3 :: a2,-a 1,a3,a4;0,0,1/2,0 sup", "62 :: a,b,c,-1;0,0,0", "62 :: a,c,a",
    "Pn'ma :: a,b,c;0,0,0 1/4 shub", "62 :: -c,b,a;1/4 0,0,0", "UNI Pnna.1'_a[Pncm] :: 541 62 -c,b,a;0,0,0",
    "1236\t::\tshub\t", "\t\t", "P 3 2 1\x1b", "1236 shub :: a,b,c;0,0,0", "541 :: :: shub",
    "221 :: a1,a2,a3,a4,-1 sup", "221 :: b,-a,c,d,1 sup", "(x,y,-z;-x,y,z)'", "abc (x,y,-z)'(-x,y,z)",
]

# First byte: bit 0 superspace database, bit 1 the one-line parser, bit 2 its setting applied.
DATABASE = [
    b"\x00" + t for t in (b"1", b"2", b"1651", b"2.7", b"62.441", b"P_C2'", b"Pn'ma'", b"3.1 :: a,-c,b;1/2,0,0",
                          b"2.7 :: a,b,c;1/4,0,0 trn_to", b"0", b"1652", b"", b" ", b"99999999999999999999")
] + [
    b"\x01" + t for t in (b"1", b"2", b"3", b"P-1(abg)0", b"Cmmm(00g)s00", b"2.1.1.1 :: a1,a2,a3,a4;0,0,0,0", b"7",
                          b"99999999999999999999")
] + [
    b"\x06" + t for t in (b"SHUB 2.7 :: a,b,c;1/2,0,0", b"HALL -P 2ybc :: a,-c,b;0,0,0", b"P 21/c", b"GEN -x,-y,z",
                          b" 62.441 :: a,b,c shub", b"trn_to", b"::", b"SHUB 2.7 :: a,b,c;0,0,0 trn_to foo",
                          b"2.7\t::\ta,b,c;0,0,0\tshub", b"62.441 :: shub a,b,c;0,0,0")
] + [
    b"\x07" + t for t in (b"SSG 2 :: a1,a2,a3,a4;0,0,0,0 d", b"3.1.1.1 sup", b"SUPER 1")
]

TEXT = [
    "1 2 3", "-1.5E3 2.25 7", "1.234(5) 7 2.5(12)", "(3F10.4,2X,I5)", "2_556", "_2.556", ".",
    "a-b-c|-|+", "aab|ab|bbaa", "x1 y1|1|11", "abab|ab|ba", "b\na\nc\na",
    "word \"quoted words\" tail", "a,b,,c", "11111111111111111111", "1.2.3", "1\t2.5 -3", "1.25(3)\t7",
]


def write(target, texts, binary_prefix=b""):
    folder = os.path.join("tests", "fuzz", "corpus", target)
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    for t in texts:
        data = t if isinstance(t, bytes) else binary_prefix + t.encode("utf-8")
        name = hashlib.sha1(data).hexdigest()[:16]
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    write("operator_symbol", OPERATOR)
    write("generator_list", GENERATORS)
    write("hall_symbol", HALL, b"\x00")
    write("setting_text", SETTING)
    write("text_tools", TEXT)
    write("spacegroup_request", REQUEST)
    write("request_line", LINE)
    write("database_request", DATABASE)


if __name__ == "__main__":
    main()
