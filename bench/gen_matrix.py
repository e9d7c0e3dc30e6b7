#!/usr/bin/env python3
"""Writes the standard benchmark matrices as NEXUS files.

  gen_matrix.py NTAX NCHAR OUT.nex [--plain] [--seed N]

Cells: about 5 % missing (?), 2 % gaps (-), 2 % polymorphisms such as (01), 1 %
uncertainties such as {12}; the rest single states 0 to 3. The default (rich) variant has a
TAXA block, a CHARACTERS block with CHARLABELS and STATELABELS, and a NOTES block; --plain
writes only a DATA block with the matrix, which every NEXUS reader can read.
The same arguments always give the same file.
"""
import argparse
import random

SINGLE = "0123"
CHOICES = ["?", "-", "(01)", "(12)", "{12}", "{03}"] + list(SINGLE)
WEIGHTS = [5, 2, 1, 1, 0.5, 0.5] + [22.5] * 4


def rows(ntax, nchar, rng):
    for t in range(ntax):
        yield "t%05d" % (t + 1), "".join(rng.choices(CHOICES, WEIGHTS, k=nchar))


def write_plain(out, ntax, nchar, rng):
    out.write("#NEXUS\n\nBEGIN DATA;\n")
    out.write("\tDIMENSIONS NTAX=%d NCHAR=%d;\n" % (ntax, nchar))
    out.write('\tFORMAT DATATYPE=STANDARD MISSING=? GAP=- SYMBOLS="0123";\n')
    out.write("\tMATRIX\n")
    for name, cells in rows(ntax, nchar, rng):
        out.write("\t%s  %s\n" % (name, cells))
    out.write("\t;\nEND;\n")


def write_rich(out, ntax, nchar, rng):
    out.write("#NEXUS\n\nBEGIN TAXA;\n\tDIMENSIONS NTAX=%d;\n\tTAXLABELS\n" % ntax)
    for t in range(ntax):
        out.write("\t\tt%05d\n" % (t + 1))
    out.write("\t;\nEND;\n\nBEGIN CHARACTERS;\n\tDIMENSIONS NCHAR=%d;\n" % nchar)
    out.write('\tFORMAT DATATYPE=STANDARD MISSING=? GAP=- SYMBOLS="0123";\n')
    out.write("\tCHARLABELS\n")
    for c in range(nchar):
        out.write("\t\t'character %d'\n" % (c + 1))
    out.write("\t;\n\tSTATELABELS\n")
    for c in range(nchar):
        out.write("\t\t%d absent present reduced 'very large'%s\n" % (c + 1, "," if c + 1 < nchar else ""))
    out.write("\t;\n\tMATRIX\n")
    for name, cells in rows(ntax, nchar, rng):
        out.write("\t%s  %s\n" % (name, cells))
    out.write("\t;\nEND;\n\nBEGIN NOTES;\n")
    for t in range(0, ntax, 10):
        out.write("\tTEXT TAXON=%d TEXT='Specimen examined in the collection.';\n" % (t + 1))
    for c in range(0, nchar, 10):
        out.write("\tTEXT CHARACTER=%d TEXT='Scored from the left side.';\n" % (c + 1))
    out.write("END;\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("ntax", type=int)
    parser.add_argument("nchar", type=int)
    parser.add_argument("out")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with open(args.out, "w", newline="\n") as out:
        (write_plain if args.plain else write_rich)(out, args.ntax, args.nchar, rng)


if __name__ == "__main__":
    main()
