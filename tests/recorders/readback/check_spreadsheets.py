#!/usr/bin/env python3
"""Reads every *.csv in a directory the way a spreadsheet import does (Python's csv
module, ';' between cells, ',' as decimal separator) and compares it with its
.expected file: header, row count and every value."""
import csv
import pathlib
import sys

BOM = b"\xef\xbb\xbf"


def number(cell):
    return float(cell.replace(",", "."))


def rows_of(path):
    """The file's cells, row by row, as a reader splitting only at ';' sees them."""
    raw = path.read_bytes()
    assert raw.startswith(BOM), f"{path.name}: no byte-order mark"
    text = raw[len(BOM):].decode("utf-8")
    assert "\r\n" in text and "\n" not in text.replace("\r\n", ""), f"{path.name}: not CRLF"
    return list(csv.reader(text.splitlines(), delimiter=";"))


def check(path):
    rows = rows_of(path)
    expected = pathlib.Path(str(path) + ".expected").read_text(encoding="utf-8").splitlines()
    header = expected[0].split("\t")
    assert rows[0] == header, f"{path.name}: header {rows[0]} != {header}"
    assert len(rows) == len(expected), f"{path.name}: {len(rows) - 1} rows, want {len(expected) - 1}"
    for line, (got, want) in enumerate(zip(rows[1:], expected[1:]), start=2):
        want = [float(v) for v in want.split("\t")]
        assert len(got) == len(want), f"{path.name}:{line}: {len(got)} cells, want {len(want)}"
        for column, (cell, value) in enumerate(zip(got, want)):
            # The value rounded to the decimals written: within half a step of the last.
            decimals = len(cell.split(",")[1]) if "," in cell else 0
            assert abs(number(cell) - value) <= 0.5 * 10 ** -decimals + 1e-9, \
                f"{path.name}:{line}:{column + 1}: {cell} != {value}"


def main():
    files = sorted(pathlib.Path(sys.argv[1]).glob("*.csv"))
    assert files, "no spreadsheet files"
    for path in files:
        check(path)
    print(f"{len(files)} spreadsheet files read back")


if __name__ == "__main__":
    main()
