#!/usr/bin/python3
"""Loads a NEXUS matrix with one of the readers pipeline users pick, for timing.

  peer_load.py biopython|dendropy FILE

Prints the number of taxa read.
"""
import sys


def main():
    peer, path = sys.argv[1], sys.argv[2]
    if peer == "biopython":
        from Bio.Nexus import Nexus
        print(len(Nexus.Nexus(path).taxlabels))
    elif peer == "dendropy":
        import dendropy
        print(len(dendropy.StandardCharacterMatrix.get(path=path, schema="nexus")))
    else:
        sys.exit("unknown reader " + peer)


if __name__ == "__main__":
    main()
