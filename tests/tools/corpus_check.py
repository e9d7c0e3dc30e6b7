#!/usr/bin/env python3
"""Reads every NEXUS file of the shared corpus with tavik-convert and compares the result
with what independent readers found (the corpus manifest).

A file must either load with the same number of taxa and characters and the same rows
(labels and cells, compared after the manifest's normalisation) as a reader that parsed
it, or fail with the reader's error line ("Error: <message>, offending token = ...") and a
location line. No file may crash the converter or make it hang.

  corpus_check.py CONVERTER [CORPUS_DIR] [--repair] [--loaded=N] [--at-least=N] [--verbose]

--repair reads every file with repairs; a file that the strict reading loads must then
load to the same taxa and cells. --loaded=N fails unless exactly N files load,
--at-least=N unless N or more do.

Prints the count of each outcome. Exits 0 when every file passes, 1 otherwise, and skips
(exit 0 with a message) when the corpus is absent.
"""
import json
import os
import re
import subprocess
import sys

OUTCOMES = ("loaded, agrees with a peer", "loaded, no peer to compare",
            "rejected with an error code")


def load_peer_tools(corpus):
    tools = os.path.join(os.path.dirname(os.path.abspath(corpus)), "tools")
    sys.path.insert(0, tools)
    import peer_read  # noqa: E402  (the shared corpus tools)
    return peer_read


def read_dump(text):
    lines = text.split("\n")
    header = re.match(r"ntax (\d+) nchar (\d+)$", lines[0])
    taxa, rows = [], []
    for line in lines[1:]:
        if not line:
            continue
        name, _, cells = line.partition("\t")
        taxa.append(name)
        rows.append(cells.split(" ") if cells else [])
    return int(header.group(1)), int(header.group(2)), taxa, rows


# The repairing reading takes the protein ambiguity codes as the sets they stand for; the
# peers keep the code, and the manifest's normalisation maps sets to codes for nucleotides
# only. These sets are compared as their codes.
PROTEIN_CODES = {"{ACDEFGHIKLMNPQRSTVWY}": "X", "{DN}": "B", "{EQ}": "Z"}

# Readers whose result is the reference. The third reader of the manifest lower-cases and
# reshapes some cells; it is only used when it agrees with one of these.
RELIABLE_PEERS = ("dendropy", "biopython")


def peer_results(entry):
    return [p for p in entry.get("peers", {}).values()
            if p.get("peer") in RELIABLE_PEERS and p.get("parsed") and "rows_sha256" in p]


def check_file(converter, path, entry, peer_read, verbose, repair=False):
    command = [converter] + (["--repair"] if repair else []) + [path, "-t", "dump"]
    try:
        proc = subprocess.run(command, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        return "fail", "the converter did not finish in 120 s"
    stderr = proc.stderr.decode("latin-1")
    if proc.returncode == 1:
        lines = stderr.splitlines()
        if lines and lines[0] == "Invalid file":
            return "rejected with an error code", "not a NEXUS file"
        if len(lines) >= 2 and re.match(r'Error: .*, offending token = ".*"$', lines[0]) and \
                re.match(r".*:\d+:\d+: error \d+ at ", lines[1]):
            return "rejected with an error code", lines[0]
        return "fail", "unexpected error output: " + stderr[-300:]
    if proc.returncode != 0:
        return "fail", "exit status %d: %s" % (proc.returncode, stderr[-300:])
    ntax, nchar, taxa, rows = read_dump(proc.stdout.decode("latin-1"))
    dtype = peer_read.declared_datatype(path)
    if dtype == "protein":
        rows = [[PROTEIN_CODES.get(cell, cell) for cell in row] for row in rows]
    ours = peer_read.digests(taxa, rows, dtype)
    peers = peer_results(entry)
    if not peers:
        return "loaded, no peer to compare", "ntax %d nchar %d" % (ntax, nchar)
    for peer in peers:
        if peer.get("ntax") == ntax and peer.get("nchar") == nchar and \
                peer["rows_sha256"] == ours["rows_sha256"]:
            return "loaded, agrees with a peer", peer["peer"]
    summary = ", ".join("%s ntax %s nchar %s" % (p["peer"], p.get("ntax"), p.get("nchar")) for p in peers)
    return "fail", "loaded ntax %d nchar %d but no peer agrees (%s)" % (ntax, nchar, summary)


def same_as_strict(converter, path):
    """For a file the strict reading loads: does the repairing one give the same dump?"""
    strict = subprocess.run([converter, path, "-t", "dump"], capture_output=True, timeout=120)
    if strict.returncode != 0:
        return True
    repaired = subprocess.run([converter, "--repair", path, "-t", "dump"], capture_output=True,
                              timeout=120)
    return repaired.stdout == strict.stdout


def option_value(name):
    for argument in sys.argv[1:]:
        if argument.startswith(name + "="):
            return int(argument.split("=", 1)[1])
    return None


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    verbose = "--verbose" in sys.argv
    repair = "--repair" in sys.argv
    exactly = option_value("--loaded")
    at_least = option_value("--at-least")
    if not args:
        print(__doc__)
        return 2
    converter = args[0]
    here = os.path.dirname(os.path.abspath(__file__))
    corpus = args[1] if len(args) > 1 else os.path.join(here, "..", "..", "..", "shared", "corpus")
    manifest_path = os.path.join(corpus, "manifest.json")
    if not os.path.exists(manifest_path):
        print("corpus not found at %s: skipping the corpus check" % corpus)
        return 0
    peer_read = load_peer_tools(corpus)
    with open(manifest_path) as fh:
        manifest = json.load(fh)["files"]
    counts = {name: 0 for name in OUTCOMES}
    failures = []
    for key in sorted(manifest):
        path = os.path.join(corpus, key)
        outcome, detail = check_file(converter, path, manifest[key], peer_read, verbose, repair)
        if repair and outcome != "fail" and not same_as_strict(converter, path):
            outcome, detail = "fail", "reads other taxa or cells with repairs than strictly"
        if outcome == "fail":
            failures.append((key, detail))
        else:
            counts[outcome] += 1
        if verbose:
            print("%-60s %s: %s" % (key, outcome, detail))
    for name in OUTCOMES:
        print("%3d %s" % (counts[name], name))
    for key, detail in failures:
        print("FAIL %s: %s" % (key, detail))
    loaded = counts[OUTCOMES[0]] + counts[OUTCOMES[1]]
    print("%d files, %d loaded%s, %d failures" % (len(manifest), loaded,
                                                  " with repairs" if repair else "", len(failures)))
    if exactly is not None and loaded != exactly:
        print("FAIL: %d files load, not %d" % (loaded, exactly))
        return 1
    if at_least is not None and loaded < at_least:
        print("FAIL: %d files load, fewer than %d" % (loaded, at_least))
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
