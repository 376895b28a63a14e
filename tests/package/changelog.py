# SPDX-License-Identifier: MIT
"""What a package's changelog must carry: every entry of CHANGELOG.md, newest first, with its
version, its date (the weekday as the calendar has it) and its changes word for word; and the
release date's other forms in a package: its files' time stamp and the manual page's date."""
import calendar
import datetime
import os
import re
import subprocess

CHANGELOG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CHANGELOG.md")
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def entries():
    """(version, date, [each change's words joined by one blank]) for each entry."""
    found = []
    with open(CHANGELOG, encoding="utf-8") as f:
        for line in f:
            heading = re.fullmatch(r"## (\S+) \((\d{4}-\d\d-\d\d)\)\n", line)
            if heading:
                found.append((heading[1], datetime.date.fromisoformat(heading[2]), []))
            elif found and line.startswith("- "):
                found[-1][2].append(line[2:].split())
            elif found and found[-1][2] and line.startswith("  "):
                found[-1][2][-1].extend(line.split())
    return [(v, d, [" ".join(c) for c in changes]) for v, d, changes in found]


def release_date(version):
    """The date of VERSION's entry."""
    return next(d for v, d, _ in entries() if v == version)


def stamp_problems(stamps, version):
    """Of the time stamps of a package's files: each must be the one the build folder was
    configured with (SETBYTE_EPOCH, as ctest gives it), and otherwise, run by hand, the first
    second of the release date, in UTC."""
    want = os.environ.get("SETBYTE_EPOCH")
    want = int(want) if want else calendar.timegm(release_date(version).timetuple())
    odd = sorted({s for s in stamps if s != want})
    return [f"time stamps {odd}, expected {want} only"] if odd or not stamps else []


def page_date_problems(page, version):
    """Of the manual page's source: its .Dd line names the release date."""
    day = release_date(version)
    want = f".Dd {calendar.month_name[day.month]} {day.day}, {day.year}"
    dates = [line for line in page.splitlines() if line.startswith(".Dd")]
    return [] if dates == [want] else [f"the page's date {dates}, expected {want!r}"]


def changes(text, bullet):
    """The changes a block of text lists, each opened by BULLET, as words joined by one blank."""
    items = []
    for line in text.splitlines():
        if line.strip() == ".":  # a blank line, as dpkg-parsechangelog shows one
            continue
        if line.strip().startswith(bullet):
            items.append(line.strip()[len(bullet):].split())
        elif items:
            items[-1].extend(line.split())
    return [" ".join(item) for item in items if item]


def compare(got, want):
    """Problems of the entries GOT, (version, date text, changes), against WANT."""
    problems = [] if len(got) == len(want) else [f"{len(got)} entries, expected {len(want)}"]
    for (version, date, items), (w_version, w_date, w_items) in zip(got, want):
        if (version, date) != (w_version, w_date):
            problems.append(f"entry {version} of {date!r}, expected {w_version} of {w_date!r}")
        if items != w_items:
            problems.append(f"{version}'s changes {items}, expected {w_items}")
    return problems


def deb_problems(path, expected=None):
    """Of a Debian changelog file, by dpkg-parsechangelog, against the entries EXPECTED
    (as entries() gives them; CHANGELOG.md's unless given)."""
    parsed = subprocess.run(["dpkg-parsechangelog", "-l", path, "--all", "--format", "rfc822"],
                            capture_output=True, text=True, check=False)
    if parsed.returncode != 0:
        return [f"dpkg-parsechangelog: {parsed.stderr.strip()}"]
    got = []
    for stanza in parsed.stdout.strip().split("\n\n"):
        version = re.search(r"^Version: (.*)$", stanza, re.M)[1]
        date = re.search(r"^Date: (.*)$", stanza, re.M)[1]
        body = stanza.split("\nChanges:\n", 1)[1]
        got.append((version, date, changes(body, "* ")))
    want = [(v, f"{WEEKDAYS[d.weekday()]}, {d.day:02} {MONTHS[d.month - 1]} {d.year} 00:00:00 "
             "+0000", items) for v, d, items in expected or entries()]
    return compare(got, want)


def rpm_problems(rpm):
    """Of an RPM package's %changelog, by rpm -qp --changelog."""
    shown = subprocess.run(["rpm", "-qp", "--changelog", rpm], capture_output=True, text=True,
                           check=False)
    if shown.returncode != 0:
        return [f"rpm -qp --changelog: {shown.stderr.strip()}"]
    return rpm_text_problems(shown.stdout)


def rpm_text_problems(text, expected=None):
    """Of an RPM %changelog's text, against the entries EXPECTED
    (CHANGELOG.md's unless given)."""
    got = []
    for block in re.split(r"\n(?=\* )", text.strip()):
        heading, _, body = block.partition("\n")
        found = re.fullmatch(r"\* (\w{3} \w{3} \d\d \d{4}) .* - (\S+)-\d+", heading)
        if not found:
            return [f"an entry opens {heading!r}"]
        got.append((found[2], found[1], changes(body, "- ")))
    want = [(v, f"{WEEKDAYS[d.weekday()]} {MONTHS[d.month - 1]} {d.day:02} {d.year}", items)
            for v, d, items in expected or entries()]
    return compare(got, want)
