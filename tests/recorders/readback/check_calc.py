#!/usr/bin/env python3
"""Opens every *.csv in a directory with LibreOffice Calc as a double-click does, under
both separator presets a teacher meets in its import dialog: ';' alone, and ',', ';' and
TAB together (the preset of a new installation). Calc saves each file as .xlsx; read back
with openpyxl, every header cell must be the header's text and every other cell a number
equal to the value in the file. Needs soffice (libreoffice-calc-nogui) and
python3-openpyxl."""
import pathlib
import subprocess
import sys

import openpyxl

from check_spreadsheets import number, rows_of

# Calc's CSV filter options: separators (ASCII codes joined by '/'), text delimiter '"',
# UTF-8, from line 1, no column formats, German (decimal comma).
PRESETS = {
    "semicolon": "CSV:59,34,76,1,,1031",
    "comma-semicolon-tab": "CSV:44/59/9,34,76,1,,1031",
}


def convert(files, filter_options, out_dir, profile):
    """All files in one run of Calc: its start-up takes most of the time."""
    subprocess.run(["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless",
                    f"--infilter={filter_options}", "--convert-to", "xlsx",
                    "--outdir", str(out_dir), *map(str, files)],
                   check=True, capture_output=True, text=True, timeout=240)


def check(csv_path, xlsx_path, preset):
    where = f"{csv_path.name} ({preset})"
    assert xlsx_path.exists(), f"{where}: Calc wrote no {xlsx_path.name}"
    rows = rows_of(csv_path)
    sheet = openpyxl.load_workbook(xlsx_path).active
    got = [list(row) for row in sheet.iter_rows()]
    assert len(got) == len(rows), f"{where}: {len(got)} rows, the file has {len(rows)}"
    assert sheet.max_column == len(rows[0]), \
        f"{where}: {sheet.max_column} columns, the file has {len(rows[0])}"
    for line, (cells, texts) in enumerate(zip(got, rows), start=1):
        assert len(cells) == len(texts), \
            f"{where}:{line}: {[c.value for c in cells]} from {texts}"
        for cell, text in zip(cells, texts):
            if line == 1:
                assert cell.data_type == "s" and cell.value == text, \
                    f"{where}:{cell.coordinate}: {cell.value!r}, the header is {text!r}"
            else:
                assert cell.data_type == "n" and cell.value == number(text), \
                    f"{where}:{cell.coordinate}: {cell.value!r} ({cell.data_type}) from {text!r}"


def main():
    directory = pathlib.Path(sys.argv[1]).resolve()
    files = sorted(directory.glob("*.csv"))
    assert files, "no spreadsheet files"
    for preset, filter_options in PRESETS.items():
        out_dir = directory / preset
        convert(files, filter_options, out_dir, directory / f"profile-{preset}")
        for path in files:
            check(path, out_dir / (path.stem + ".xlsx"), preset)
    print(f"{len(files)} spreadsheet files read back from Calc with {len(PRESETS)} presets")


if __name__ == "__main__":
    main()
