#!/usr/bin/env python3
"""Writes a DELTA data set (specs, chars, items) for the import benchmark.

  gen_delta.py ITEMS CHARS OUTDIR [--seed N]

Characters are unordered or ordered multistate characters (every fifth a text character,
which the import passes over) with two to six states, named with comments as real sets
have them. Each item gives a value for most characters: mostly a single state, some with
a comment, some several states joined by / or &, some U or -; the value lines are wrapped
at 80 columns. The same arguments always give the same files.
"""
import argparse
import os
import random


def wrap(words, width=80):
    lines, line = [], ""
    for word in words:
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = word if not line else line + " " + word
    if line:
        lines.append(line)
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("items", type=int)
    parser.add_argument("chars", type=int)
    parser.add_argument("outdir")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.outdir, exist_ok=True)
    kinds = []
    states = []
    for c in range(args.chars):
        kinds.append("TE" if c % 5 == 4 else ("OM" if c % 3 == 0 else "UM"))
        states.append(0 if kinds[-1] == "TE" else rng.randint(2, 6))

    with open(os.path.join(args.outdir, "specs"), "w", newline="\n") as out:
        out.write("*SHOW ~ Generated benchmark set - specifications\n\n")
        out.write("*NUMBER OF CHARACTERS %d\n*MAXIMUM NUMBER OF STATES 6\n" % args.chars)
        out.write("*MAXIMUM NUMBER OF ITEMS %d\n\n" % args.items)
        entries = ["%d,%s" % (c + 1, kinds[c]) for c in range(args.chars)]
        out.write(wrap(["*CHARACTER TYPES"] + entries) + "\n\n")
        counts = ["%d,%d" % (c + 1, states[c]) for c in range(args.chars) if states[c]]
        out.write(wrap(["*NUMBERS OF STATES"] + counts) + "\n")

    with open(os.path.join(args.outdir, "chars"), "w", newline="\n") as out:
        out.write("*SHOW ~ Generated benchmark set - characters\n\n*CHARACTER LIST\n\n")
        for c in range(args.chars):
            out.write("#%d. character %d <of the adult, seen from above>/\n" % (c + 1, c + 1))
            for s in range(states[c]):
                out.write("       %d. state %d of character %d <as drawn>/\n" % (s + 1, s + 1, c + 1))
            out.write("\n")

    with open(os.path.join(args.outdir, "items"), "w", newline="\n") as out:
        out.write("*SHOW ~ Generated benchmark set - items\n\n*ITEM DESCRIPTIONS\n\n")
        for i in range(args.items):
            out.write("# Taxon number %d <collected in %d>/\n" % (i + 1, 1900 + i % 120))
            values = []
            for c in range(args.chars):
                roll = rng.random()
                if kinds[c] == "TE":
                    values.append("%d<plain text about item %d>" % (c + 1, i + 1))
                elif roll < 0.05:
                    continue
                elif roll < 0.10:
                    values.append("%d,%s" % (c + 1, rng.choice("U-")))
                elif roll < 0.16:
                    a, b = sorted(rng.sample(range(1, states[c] + 1), 2))
                    values.append("%d,%d%s%d" % (c + 1, a, rng.choice("/&"), b))
                elif roll < 0.22:
                    values.append("%d,%d<rarely>" % (c + 1, rng.randint(1, states[c])))
                else:
                    values.append("%d,%d" % (c + 1, rng.randint(1, states[c])))
            out.write(wrap(values) + "\n\n")


if __name__ == "__main__":
    main()
