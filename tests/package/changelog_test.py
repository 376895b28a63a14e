# SPDX-License-Identifier: MIT
"""The packages' changelogs as the configure step makes them from CHANGELOG.md, over a table of
CHANGELOG.md files of the test's own, each configured in a copy of the sources: with two entries,
the Debian changelog (as dpkg-parsechangelog reads it) and the RPM one open with the newest and
give each version its own changes; a date that is no day, a heading not in the form
`## VERSION (YYYY-MM-DD)` and a version's second entry are refused, in one line naming the
line of CHANGELOG.md.

Usage: changelog_test.py CMAKE SOURCE VERSION"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import changelog
import table

TITLE = "# Changes\n\nWhat each version changed, the newest first.\n\n"
# A version older than any the project will have, for the entry below this version's.
OLDER = "0.9.0"


def newest(version, date="2026-12-22"):
    """An entry for VERSION of two changes, the first on two lines."""
    return (f"## {version} ({date})\n\n- The newest entry's first change, its words\n"
            "  on two lines.\n- The newest entry's second change.\n\n")


def older(heading=f"## {OLDER} (2026-06-30)"):
    """An entry of one change under HEADING."""
    return f"{heading}\n\n- The older entry's only change.\n\n"


def cases(version):
    """(name, CHANGELOG.md after its title, and what the configure step must make of it: the
    entries, newest first, as changelog.entries() gives them; or the line of CHANGELOG.md it
    refuses and a word its one line of refusal holds)."""
    both = [(version, datetime.date(2026, 12, 22),
             ["The newest entry's first change, its words on two lines.",
              "The newest entry's second change."]),
            (OLDER, datetime.date(2026, 6, 30), ["The older entry's only change."])]
    return [
        ("two entries: the newest first, each with its own changes",
         newest(version) + older(), both),
        ("September 31 in this version's entry refused",
         newest(version, "2026-09-31") + older(), (f"## {version} (2026-09-31)", "2026-09-31")),
        ("September 31 in an older entry refused",
         newest(version) + older(f"## {OLDER} (2026-09-31)"),
         (f"## {OLDER} (2026-09-31)", "2026-09-31")),
        ("a heading without the parentheses round its date refused",
         newest(version) + older(f"## {OLDER} 2026-06-30"),
         (f"## {OLDER} 2026-06-30", f"'## {OLDER} 2026-06-30'")),
        ("a heading with no date refused",
         newest(version) + older(f"## [{OLDER}]"), (f"## [{OLDER}]", f"'## [{OLDER}]'")),
        ("a heading without the parentheses above this version's refused",
         older("## 1000.0.0 2027-01-01") + newest(version),
         ("## 1000.0.0 2027-01-01", "'## 1000.0.0 2027-01-01'")),
        ("a second entry for a version refused",
         newest(version) + older() + newest(version, "2026-01-05"),
         (f"## {version} (2026-01-05)", version)),
    ]


def refusal_problems(done, text, refused, word):
    """The configure step failed in one line of message, naming the line REFUSED of TEXT (by
    its number in CHANGELOG.md) and holding WORD."""
    if done.returncode == 0:
        return ["the configure step succeeded"]
    number = (TITLE + text).split("\n").index(refused) + 1
    lines = (done.stdout + done.stderr).split("\n")
    errors = [n for n, line in enumerate(lines) if line.startswith("CMake Error")]
    if len(errors) != 1:
        return [f"{len(errors)} errors, expected one:\n{done.stderr}"]
    # The message is the lines after the error's own, up to a blank one or its call stack.
    message = []
    for line in lines[errors[0] + 1:]:
        if not line.strip() or line.startswith("Call Stack"):
            break
        message.append(line.strip())
    if len(message) != 1 or f"CHANGELOG.md:{number}:" not in message[0] or word not in message[0]:
        return [f"expected one line naming CHANGELOG.md:{number} and {word!r}, got {message}"]
    return []


def made_problems(done, folder, expected):
    """The configure step succeeded, and both changelogs it wrote hold the entries EXPECTED."""
    if done.returncode != 0:
        return [f"the configure step failed:\n{done.stderr}"]
    staging = os.path.join(folder, "packaging")
    problems = [f"Debian: {p}" for p in
                changelog.deb_problems(os.path.join(staging, "deb", "changelog"), expected)]
    with open(os.path.join(staging, "rpm", "changelog"), encoding="utf-8") as f:
        problems += [f"RPM: {p}" for p in changelog.rpm_text_problems(f.read(), expected)]
    return problems


def main():
    cmake, source, version = sys.argv[1:4]
    report = table.Report()
    if not shutil.which("dpkg-parsechangelog"):
        report.case("dpkg-parsechangelog", ["not found (scripts/test installs dpkg-dev)"])
        return report.finish()
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "source")
        shutil.copytree(source, copy, symlinks=True,
                        ignore=lambda folder, names: [n for n in names if folder == source and
                                                      (n.startswith("build") or n == ".git")])
        for number, (name, text, want) in enumerate(cases(version), 1):
            with open(os.path.join(copy, "CHANGELOG.md"), "w", encoding="utf-8") as f:
                f.write(TITLE + text)
            folder = os.path.join(work, f"build-{number}")
            done = subprocess.run([cmake, "-S", copy, "-B", folder, "-DBUILD_TESTING=OFF"],
                                  capture_output=True, text=True, check=False)
            report.case(name, made_problems(done, folder, want) if isinstance(want, list)
                        else refusal_problems(done, text, *want))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
