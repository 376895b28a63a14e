# SPDX-License-Identifier: MIT
"""The FreeDOS package SETBYTE.ZIP unpacked: 8.3 upper-case names, the LSM's fields (within 80
columns, the copyright holder as its author), text with CR LF, and the case table run in DOSBox by BIN\\SETBYTE.COM from it, found on the PATH as an
installed package's program is."""
import os
import re
import shutil
import sys
import tempfile

import changelog
import run_dosbox
import table
import unpack

NAME_83 = re.compile(r"[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?")
HOLDS = ["APPINFO/SETBYTE.LSM", "BIN/SETBYTE.COM", "DOC/SETBYTE/SETBYTE.TXT",
         "DOC/SETBYTE/LICENSE.TXT", "SOURCE/SETBYTE/SOURCES.ZIP"]
FIELDS = ["Title", "Version", "Entered-date", "Description", "Keywords", "Author",
          "Maintained-by", "Primary-site", "Platforms", "Copying-policy"]
BINARY = (".COM", ".ZIP")


def name_problems(names):
    bad = sorted({part for n in names for part in n.split("/") if not NAME_83.fullmatch(part)})
    missing = [n for n in HOLDS if n not in names]
    loose = [n for n in names if "/" not in n and n not in ("APPINFO", "BIN", "DOC", "SOURCE")]
    return ([f"not 8.3 upper case: {bad}"] * bool(bad) + [f"missing: {missing}"] * bool(missing)
            + [f"outside the package's folders: {loose}"] * bool(loose))


# An LSM is read on an 80-column screen.
LSM_WIDTH = 80


def lsm_problems(path, version, holder):
    """What keeps the LSM at `path` from describing `version` of the program whose copyright
    `holder` wrote it."""
    with open(path, "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")[:-1]
    if not lines or lines[0] != "Begin3" or lines[-1] != "End":
        return ["not framed by Begin3 ... End"]
    wide = [f"{len(line)} columns: {line!r}" for line in lines if len(line) > LSM_WIDTH]
    fields = dict(line.split(":", 1) for line in lines[1:-1] if ":" in line)
    fields = {k.strip(): v.strip() for k, v in fields.items()}
    problems = wide + [f"no {f}" for f in FIELDS if not fields.get(f)]
    if fields.get("Author") != holder:
        problems.append(f"Author {fields.get('Author')!r}, not the copyright holder {holder!r}")
    if fields.get("Version") != version:
        problems.append(f"Version {fields.get('Version')!r}, expected {version!r}")
    if "8086 or later" not in fields.get("Description", ""):
        problems.append(f"Description {fields.get('Description')!r} does not say 8086 or later")
    if fields.get("Platforms") != "DOS":
        problems.append(f"Platforms {fields.get('Platforms')!r}, expected 'DOS'")
    released = changelog.release_date(version).isoformat()
    if fields.get("Entered-date") != released:
        problems.append(f"Entered-date {fields.get('Entered-date')!r}, expected {released!r}, "
                        "the date of the version's entry in CHANGELOG.md")
    return problems


def run_table(work, drive, report):
    """The DOS case table, with the package's BIN on the PATH and nothing else to run."""
    cases = run_dosbox.RUNNER.load()
    broken = run_dosbox.prepare(drive, cases)
    os.rename(os.path.join(drive, "RUN.BAT"), os.path.join(drive, "CASES.BAT"))
    with open(os.path.join(drive, "RUN.BAT"), "wb") as f:
        f.write(b"@ECHO OFF\r\nPATH C:\\BIN\r\nCALL CASES.BAT\r\n")
    before = run_dosbox.listing(drive)
    run_dosbox.run_dosbox(work, drive)
    if run_dosbox.read(drive, "DONE.TXT") is None:
        report.case("the batch", ["RUN.BAT did not finish in DOSBox"])
        return
    for i, case in cases:
        report.case(f"BIN\\SETBYTE.COM: {case['name']}", broken.get(i) or run_dosbox.check(drive, i, case))
    if run_dosbox.listing(drive) != before:
        report.case("no file created", [f"new: {sorted(run_dosbox.listing(drive) - before)}"])


def main():
    archive, version = sys.argv[1:3]
    report = table.Report()
    if shutil.which("dosbox") is None:
        report.case("DOSBox", ["dosbox is not installed"])
        return report.finish()
    with tempfile.TemporaryDirectory() as work:
        drive = os.path.join(work, "c")
        names = unpack.unpack(archive, drive)
        report.case("names", name_problems(names))
        if "APPINFO/SETBYTE.LSM" in names and "DOC/SETBYTE/LICENSE.TXT" in names:
            holder = unpack.copyright_holder(os.path.join(drive, "DOC", "SETBYTE", "LICENSE.TXT"))
            report.case("LSM", lsm_problems(os.path.join(drive, "APPINFO", "SETBYTE.LSM"),
                                            version, holder))
        for name in names:
            path = os.path.join(drive, name)
            if os.path.isfile(path) and not name.endswith(BINARY):
                report.case(f"{name} has CR LF", unpack.crlf_problems(path))
        if "BIN/SETBYTE.COM" in names:
            run_table(work, drive, report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
