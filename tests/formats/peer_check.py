#!/usr/bin/env python3
"""Checks that independent NEXUS readers read what tavik-convert writes.

For every NEXUS file of the shared corpus that the converter loads, for the test data's
rich matrix (notes, pictures, ordered characters, sets, PAUP text) and for generated
matrices (bench/gen_matrix.py), the converter writes the matrix as NEXUS (-t nexus) and:

  * DendroPy must read the written file with the same taxa, characters and cells as the
    converter's own reading (-t dump), compared with the corpus tools' digests;
  * Biopython must read the written file too, with the same taxa and cells, wherever it
    reads the source; what it refuses in both is listed.

  peer_check.py CONVERTER [CORPUS_DIR] [--sizes 100x1000,300x3000] [--extra FILE...]
                [--repair] [--as-read FILE...] [--verbose]

With --as-read the peers read the given files themselves (not what the converter writes
of them): DendroPy must read the same taxa and cells as the converter, and so must
Biopython where it reads the file; no corpus file or generated matrix is checked then.

With --repair the sources are read with repairs, so that the check covers what a file
opened with repairs is saved as.

Exits 0 when DendroPy agrees on every file and Biopython on every file it reads; skips
(exit 0 with a message) when the shared corpus or its tools are absent.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GEN_MATRIX = os.path.join(HERE, "..", "..", "bench", "gen_matrix.py")


def load_peer_tools(corpus):
    tools = os.path.join(os.path.dirname(os.path.abspath(corpus)), "tools")
    if not os.path.exists(os.path.join(tools, "peer_read.py")):
        return None
    sys.path.insert(0, tools)
    import peer_read  # noqa: E402  (the shared corpus tools)
    return peer_read


def run(converter, *args):
    env = dict(os.environ, SOURCE_DATE_EPOCH="0")
    return subprocess.run([converter, *args], capture_output=True, timeout=600, env=env)


# Converter options for reading the sources (--repair reads them with repairs).
READING = []


def our_reading(converter, path, peer_read):
    """The converter's own taxa and cells, as digests; None when it does not load."""
    proc = run(converter, *READING, path, "-t", "dump")
    if proc.returncode != 0:
        return None
    lines = proc.stdout.decode("latin-1").split("\n")
    header = re.match(r"ntax (\d+) nchar (\d+)$", lines[0])
    taxa, rows = [], []
    for line in lines[1:]:
        if line:
            name, _, cells = line.partition("\t")
            taxa.append(name)
            rows.append(cells.split(" ") if cells else [])
    if not taxa or int(header.group(2)) == 0:
        return None
    result = {"ntax": int(header.group(1)), "nchar": int(header.group(2))}
    # Sets of bases (the repairing reading's ambiguity codes) compare as their codes.
    result.update(peer_read.digests(taxa, rows, peer_read.declared_datatype(path)))
    return result


def agrees(ours, theirs):
    return (theirs.get("parsed") and theirs.get("ntax") == ours["ntax"]
            and theirs.get("nchar") == ours["nchar"]
            and theirs.get("rows_sha256") == ours["rows_sha256"])


def check(converter, source, work, peer_read, report):
    ours = our_reading(converter, source, peer_read)
    if ours is None:
        return
    name = os.path.basename(source)
    written = os.path.join(work, "written.nex")
    proc = run(converter, *READING, source, "-t", "nexus", "-o", written)
    if proc.returncode != 0:
        report["failures"].append("%s: the converter did not write NEXUS: %s" % (name, proc.stderr))
        return
    report["files"] += 1
    with open(written, "rb") as written_file:
        raw = written_file.read()
    try:
        raw.decode("utf-8")
    except UnicodeDecodeError:
        # The peers read UTF-8 only; the file's 8-bit text is given to them re-encoded.
        report["transcoded"].append(name)
        with open(written, "wb") as out:
            out.write(raw.decode("latin-1").encode("utf-8"))
    # DendroPy may hang on a kept command it refuses in the source too (a CHARSET that
    # names characters by their labels): such a file gets a short time.
    source_read = peer_read.run_peer_isolated("dendropy", source, 600).get("parsed")
    dendropy = peer_read.run_peer_isolated("dendropy", written, 600 if source_read else 30)
    if not dendropy.get("parsed") and not source_read:
        # A block kept as it stood that DendroPy refuses in the source file too.
        report["dendropy_refused_source"].append(name)
    elif not agrees(ours, dendropy):
        report["failures"].append("%s: DendroPy: %s" % (name, dendropy.get("error") or
                                  "ntax %s nchar %s rows %s" % (dendropy.get("ntax"),
                                  dendropy.get("nchar"), dendropy.get("rows_sha256"))))
    biopython = peer_read.run_peer_isolated("biopython", written, 600)
    if not biopython.get("parsed"):
        if peer_read.run_peer_isolated("biopython", source, 600).get("parsed"):
            report["failures"].append("%s: Biopython reads the source but not the save: %s" %
                                      (name, biopython.get("error")))
        else:
            report["biopython_refused"].append("%s: %s" % (name, biopython.get("error")))
    elif not agrees(ours, biopython):
        report["failures"].append("%s: Biopython read other cells: ntax %s nchar %s" % (
            name, biopython.get("ntax"), biopython.get("nchar")))


def check_as_read(converter, source, peer_read, report):
    """The peers' reading of `source` itself against the converter's."""
    name = os.path.basename(source)
    ours = our_reading(converter, source, peer_read)
    if ours is None:
        report["failures"].append("%s: the converter does not load it" % name)
        return
    report["files"] += 1
    dendropy = peer_read.run_peer_isolated("dendropy", source, 600)
    if not agrees(ours, dendropy):
        report["failures"].append("%s: DendroPy read %s" % (
            name, dendropy.get("error") or "other cells"))
    biopython = peer_read.run_peer_isolated("biopython", source, 600)
    if not biopython.get("parsed"):
        report["biopython_refused"].append("%s: %s" % (name, biopython.get("error")))
    elif not agrees(ours, biopython):
        report["failures"].append("%s: Biopython read other cells" % name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("converter")
    parser.add_argument("corpus", nargs="?",
                        default=os.path.join(HERE, "..", "..", "..", "shared", "corpus"))
    parser.add_argument("--sizes", default="100x1000,300x3000")
    parser.add_argument("--extra", nargs="*",
                        default=[os.path.join(HERE, "..", "data", "rich_matrix.nex")])
    parser.add_argument("--as-read", nargs="*", default=None,
                        help="files the peers must read as the converter does")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--repair", action="store_true",
                        help="read the sources with repairs (what the repairing reading saves)")
    args = parser.parse_args()
    if args.repair:
        READING.append("--repair")
    if not os.path.isdir(os.path.join(args.corpus, "nexus")):
        print("peer check skipped: no shared corpus at %s" % args.corpus)
        return 0
    peer_read = load_peer_tools(args.corpus)
    if peer_read is None:
        print("peer check skipped: the corpus tools (peer_read.py) are not there")
        return 0
    report = {"files": 0, "failures": [], "biopython_refused": [], "transcoded": [],
              "dendropy_refused_source": []}
    if args.as_read is not None:
        for path in args.as_read:
            check_as_read(args.converter, path, peer_read, report)
        print("%d files read by DendroPy as the converter reads them; Biopython refused %d"
              % (report["files"], len(report["biopython_refused"])))
        for line in report["biopython_refused"]:
            print("  Biopython refuses %s" % line)
        for line in report["failures"]:
            print("FAIL: %s" % line)
        return 1 if report["failures"] else 0
    with tempfile.TemporaryDirectory() as work:
        nexus = os.path.join(args.corpus, "nexus")
        for name in sorted(os.listdir(nexus)):
            check(args.converter, os.path.join(nexus, name), work, peer_read, report)
        for path in args.extra:
            check(args.converter, path, work, peer_read, report)
        for size in filter(None, args.sizes.split(",")):
            ntax, nchar = size.split("x")
            generated = os.path.join(work, "matrix_%s.nex" % size)
            subprocess.run([sys.executable, GEN_MATRIX, ntax, nchar, generated], check=True)
            check(args.converter, generated, work, peer_read, report)
    print("%d written files read by DendroPy; Biopython refused %d of them, as it refuses "
          "their sources" % (report["files"], len(report["biopython_refused"])))
    if report["dendropy_refused_source"]:
        print("  DendroPy refuses these as it refuses their sources (a block kept as it "
              "stood): %s" % ", ".join(report["dendropy_refused_source"]))
    if report["transcoded"]:
        print("  given to the peers re-encoded from 8-bit text to UTF-8: %s" %
              ", ".join(report["transcoded"]))
    if args.verbose or report["biopython_refused"]:
        for line in report["biopython_refused"]:
            print("  Biopython refuses %s" % line)
    for line in report["failures"]:
        print("FAIL: %s" % line)
    return 1 if report["failures"] else 0


if __name__ == "__main__":
    sys.exit(main())
