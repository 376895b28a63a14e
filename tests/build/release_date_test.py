# SPDX-License-Identifier: MIT
"""Checks every form cmake/release_date.cmake makes of a day against Python's calendar, over a
table of days: each month's turn where it is easy to slip (the year counted from March), a leap
day and the day after, the turn of a year and of the epoch, and the centuries that are and are
not leap years, and each month's last day. A date that is no day, the day after each month's
last among them, must be refused.

Usage: release_date_test.py CMAKE RELEASE_DATE_CMAKE"""
import calendar
import datetime
import email.utils
import subprocess
import sys

DAYS = ["1970-01-01", "1970-01-02", "1970-12-31", "1999-12-31", "2000-01-01", "2000-02-29",
        "2000-03-01", "2026-01-31", "2026-02-01", "2026-02-28", "2026-03-01", "2026-12-22",
        "2026-12-31", "2027-01-01", "2028-02-28", "2028-02-29", "2028-03-01", "2038-01-19",
        "2100-02-28", "2100-03-01", "2400-02-29"]
NO_DAYS = ["2027-02-29", "2100-02-29", "2026-04-31", "2026-13-01", "2026-00-10", "2026-01-00",
           "2026-1-5", "26-01-05"]
# Each month's length, by its last day and the day after it, which is none.
LENGTHS_YEAR = 2026
LAST_DAYS = [f"{LENGTHS_YEAR}-{m:02}-{calendar.monthrange(LENGTHS_YEAR, m)[1]:02}"
             for m in range(1, 13)]
PAST_LAST_DAYS = [f"{LENGTHS_YEAR}-{m:02}-{calendar.monthrange(LENGTHS_YEAR, m)[1] + 1:02}"
                  for m in range(1, 13)]
# The names are the C locale's, whatever the test's locale is.
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = [None, "January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]


def expected(iso):
    day = datetime.date.fromisoformat(iso)
    weekday, month = WEEKDAYS[day.weekday()], MONTHS[day.month]
    start = datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc)
    return {"EPOCH": str(calendar.timegm(day.timetuple())),
            "RFC2822": email.utils.format_datetime(start).replace("-0000", "+0000"),
            "RPM": f"{weekday} {month[:3]} {day.day:02} {day.year}",
            "MDOC": f"{month} {day.day}, {day.year}"}


def made(cmake, script, iso):
    done = subprocess.run([cmake, f"-DSETBYTE_DATE={iso}", "-P", script], capture_output=True,
                          text=True, check=False)
    if done.returncode != 0:
        return None, done.stderr.strip()
    return dict(line.split("=", 1) for line in done.stderr.splitlines() if "=" in line), ""


def main():
    cmake, script = sys.argv[1:3]
    failed = False
    for iso in dict.fromkeys(DAYS + LAST_DAYS):
        forms, error = made(cmake, script, iso)
        want = expected(iso)
        problems = [error] if forms is None else [
            f"{k} {forms.get(k)!r}, expected {v!r}" for k, v in want.items() if forms.get(k) != v]
        shown = "" if problems else f" {want['RFC2822']}"
        print(("FAIL " if problems else "ok   ") + iso + shown)
        for p in problems:
            print(f"     {p}")
        failed = failed or bool(problems)
    for iso in dict.fromkeys(NO_DAYS + PAST_LAST_DAYS):
        forms, _ = made(cmake, script, iso)
        refused = forms is None
        print(("ok   " if refused else "FAIL ") + f"{iso} " + ("refused" if refused else
                                                             f"taken as {forms}"))
        failed = failed or not refused
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
