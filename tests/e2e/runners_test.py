# SPDX-License-Identifier: MIT
"""Every runner a case of the table is marked for ("only") is one that a runner under tests/
declares (table.Runner), so that no case is left to run nowhere under a name no runner has; and
the runners' shared report of a run's status says a run a signal ended by the signal's name.

Usage: runners_test.py TESTS_FOLDER"""
import os
import re
import subprocess
import sys

import table

DECLARED = re.compile(r'table\.Runner\(\s*"([^"]+)"')


def declared(folder):
    """The names the runners under `folder` declare, each with the file that declares it."""
    names = {}
    for here, _, files in os.walk(folder):
        for name in sorted(f for f in files if f.endswith(".py")):
            path = os.path.join(here, name)
            with open(path, encoding="utf-8") as f:
                for runner in DECLARED.findall(f.read()):
                    names.setdefault(runner, path)
    return names


# A shell that ends as each program may, and what the report of its status says when the case
# expected status 1. subprocess gives the child the default action of SIGPIPE and SIGXFSZ,
# which Python itself ignores.
ENDINGS = [
    ("kill -s PIPE $$", "killed by SIGPIPE"),
    ("kill -s XFSZ $$", "killed by SIGXFSZ"),
    ("kill -s SEGV $$", "killed by SIGSEGV"),
    ("exit 255", "status 255"),
]


def ending_problems(script, said):
    run = subprocess.run(["sh", "-c", script], stdout=subprocess.PIPE, check=False)
    want = [f"{said}, expected status 1"]
    found = table.outcome_problems({"status": 1}, run.stdout, run.returncode)
    return [] if found == want else [f"reported {found}, expected {want}"]


def main():
    names = declared(sys.argv[1])
    report = table.Report()
    for script, said in ENDINGS:
        report.case(f"a run ended by {script!r} reported as {said!r}",
                    ending_problems(script, said))
    report.case("runners declared", [] if names else ["no table.Runner found"])
    for i, case in enumerate(table.load_all(), 1):
        only = case.get("only", [])
        only = [only] if isinstance(only, str) else only
        unknown = [name for name in only if name not in names]
        report.case(f"case {i}, {case['name']}",
                    [f"only names {unknown}, which no runner declares (runners: {sorted(names)})"]
                    if unknown else [])
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
