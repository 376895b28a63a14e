# SPDX-License-Identifier: MIT
"""The manual page as man-db shows it, through groff's mdoc: its header names the page, and
its header and footer the program and its version, never BSD (which groff's mdoc puts there
for a page that says nothing of its system).

Usage: man_test.py PAGE VERSION"""
import os
import shutil
import subprocess
import sys

import table


def frame_problems(page, version):
    shown = subprocess.run(["man", "-P", "cat", "-l", page], capture_output=True, text=True,
                           env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"), check=False)
    if shown.returncode != 0:
        return [f"man -l: status {shown.returncode}: {shown.stderr}"]
    lines = [line.strip() for line in shown.stdout.splitlines() if line.strip()]
    if not lines:
        return ["man -l shows nothing"]
    header, footer = lines[0], lines[-1]
    problems = [] if header.startswith("SETBYTE(1)") else [f"header {header!r} names no SETBYTE(1)"]
    problems += [f"{where} {line!r} names BSD" for where, line in (("header", header),
                                                                   ("footer", footer))
                 if "BSD" in line.split()]
    problems += [f"{where} {line!r} does not name setbyte {version}"
                 for where, line in (("header", header), ("footer", footer))
                 if f"setbyte {version}" not in line]
    return problems


def main():
    page, version = sys.argv[1:3]
    report = table.Report()
    if shutil.which("man") is None:
        report.case("man", ["man (man-db) is not installed"])
    else:
        report.case("man -l: header and footer", frame_problems(page, version))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
