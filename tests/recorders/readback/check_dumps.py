#!/usr/bin/env python3
"""Reads every *.vcd in a directory with sigrok-cli, as logic-analyser software does,
and compares every millisecond it reports with the recording in the .expected file:
the eight inputs E0..E7 hold each sample's levels from its time until the next."""
import pathlib
import subprocess
import sys


def read_with_sigrok(path):
    out = subprocess.run(["sigrok-cli", "-I", "vcd", "-i", str(path), "-O", "csv"],
                         check=True, capture_output=True, text=True).stdout
    channels, values = None, []
    for line in out.splitlines():
        if line.startswith("; Channels"):
            channels = line.split(":", 1)[1].strip().split(", ")
        elif line and line[0].isdigit():
            values.append([int(v) for v in line.split(",")])
    return channels, values


def check(path):
    channels, values = read_with_sigrok(path)
    assert channels == [f"E{i}" for i in range(8)], f"{path.name}: channels {channels}"
    samples = [tuple(int(v) for v in line.split("\t"))
               for line in pathlib.Path(str(path) + ".expected").read_text().splitlines()]
    end = samples[-1][0]
    assert len(values) >= end, f"{path.name}: {len(values)} ms read, recording lasts {end}"
    for (t, byte), following in zip(samples, samples[1:] + [(len(values), None)]):
        for ms in range(t, min(following[0], len(values))):
            levels = [(byte >> i) & 1 for i in range(8)]
            assert values[ms] == levels, f"{path.name}: at {ms} ms {values[ms]} != {levels}"


def main():
    files = sorted(pathlib.Path(sys.argv[1]).glob("*.vcd"))
    assert files, "no dump files"
    for path in files:
        check(path)
    print(f"{len(files)} dump files read back")


if __name__ == "__main__":
    main()
