#!/usr/bin/env python3
"""Runs a command several times and prints "SECONDS PEAK_KB": the shortest wall time (the
machine may be busy) and the largest peak resident memory of a run, or "fail 0" when a run
fails. The command's output is dropped. Times are taken around each child alone, so that
even a command of a few milliseconds is timed to a tenth of one.

  best_run.py RUNS COMMAND [ARGUMENTS...]
"""
import os
import subprocess
import sys
import time


def main():
    runs = int(sys.argv[1])
    command = sys.argv[2:]
    best = None
    peak = 0
    with open(os.devnull, "wb") as sink:
        for _ in range(runs):
            start = time.perf_counter()
            child = subprocess.Popen(command, stdout=sink, stderr=sink)
            _, status, usage = os.wait4(child.pid, 0)
            seconds = time.perf_counter() - start
            child.returncode = status
            if status != 0:
                print("fail 0")
                return
            best = seconds if best is None else min(best, seconds)
            peak = max(peak, usage.ru_maxrss)
    print("%.5f %d" % (best, peak))


if __name__ == "__main__":
    main()
