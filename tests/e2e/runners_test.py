# SPDX-License-Identifier: MIT
"""Every runner a case of the table is marked for ("only") is one that a runner under tests/
declares (table.Runner), so that no case is left to run nowhere under a name no runner has.

Usage: runners_test.py TESTS_FOLDER"""
import os
import re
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


def main():
    names = declared(sys.argv[1])
    report = table.Report()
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
