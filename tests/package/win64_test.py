"""The Windows zip unpacked: its three files, text with CR LF, and setbyte.exe from it run under
Wine on every Windows case of the table, as the Windows end-to-end run does."""
import os
import sys
import tempfile

import run_wine
import table
import unpack

HOLDS = ["LICENSE.txt", "README.txt", "setbyte.exe"]


def main():
    archive = sys.argv[1]
    report = table.Report()
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "setbyte")
        names = unpack.unpack(archive, folder)
        report.case("files", [] if sorted(names) == HOLDS else [f"holds {sorted(names)}, expected {HOLDS}"])
        for name in ("README.txt", "LICENSE.txt"):
            if name in names:
                report.case(f"{name} has CR LF", unpack.crlf_problems(os.path.join(folder, name)))
        if "setbyte.exe" in names:
            run_wine.run_table(os.path.join(folder, "setbyte.exe"), report, "setbyte.exe: ")
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
