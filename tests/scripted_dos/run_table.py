# SPDX-License-Identifier: MIT
"""Runs the case table against SETBYTE.COM on the scripted DOS, one fresh machine per case and
processor (a 386, a 286, an 8086): with standard output the console and a file, under each way
DOS may start it, and the cases of far positions on a disk as the FreeDOS kernel keeps FAT32
too."""
import re
import sys

import checks
import machine
import processors
import starts
import table

# The machine takes any command tail, and has the devices DOS names.
RUNNER = table.Runner("dos", set_up=("tail",), targets=("file", "dir", "null-device", "serial-device"),
                      paths=("null-device", "serial-device"))
TARGETS = {"file": "T.BIN", "dir": "D", "null-device": "NUL", "serial-device": "COM1"}
FAR = 1 << 31  # the positions from 2 GiB up, which a negative offset reaches too


def far(case):
    """Whether the case's offset is a number from 2 GiB up, or below 0."""
    args = case.get("args", [])
    number = re.match(r"\s*([+-]?\d+)", args[1]) if len(args) > 1 else None
    return number is not None and not 0 <= int(number[1]) < FAR


def command_tail(case, target):
    """The command tail, or a ValueError saying why the case can't be given one."""
    if "tail" in case:
        tail = case["tail"].replace("@T", target).encode("latin-1")
    else:
        words = []
        for arg in case["args"]:
            arg = (target if arg == "@T" else arg).encode("latin-1")
            if set(arg) & set(b'"\r\0'):
                raise ValueError(f"argument {arg!r} can't be written into a command tail")
            words.append(b'"' + arg + b'"' if arg == b"" or set(arg) & set(b" \t") else arg)
        tail = b"".join(b" " + w for w in words)
    if len(tail) > 126:
        raise ValueError("the command tail is longer than the PSP holds")
    return tail


def set_up(case):
    """The machine's files and the command tail, or a ValueError saying why they can't be."""
    RUNNER.check_expressible(case)
    kind = case.get("target", "file")
    files = {}
    if kind == "dir":
        files["D"] = machine.File(directory=True)
    elif kind == "file" and case.get("before") is not None:
        read_only = not int(case.get("mode", "0644"), 8) & 0o200
        files["T.BIN"] = machine.File(table.content(case["before"]), readonly=read_only)
    return files, command_tail(case, case.get("path", TARGETS[kind]).replace("/", "\\"))


def run_case(com, case, **settings):
    """Under the machine's settings, on each processor: by default, handle 1 the console and a
    tidy start. None when the settings change what the case's tail says."""
    try:
        files, tail = set_up(case)
    except ValueError as e:
        return [f"table: {e}"]
    if starts.changes_words(settings, tail):
        return None
    after = table.expected_after(case) if case.get("target", "file") == "file" else None
    want = {} if after is None else {"T.BIN": after}
    run, older = processors.run_each(com, tail, files, **settings)
    return checks.outcome_problems(run, case["status"], table.expected_stdout(case), want) + older


def main():
    with open(sys.argv[1], "rb") as f:
        com = f.read()
    report = table.Report()
    cases = [case for _, case in RUNNER.load()]
    for case in cases:
        report.case(case["name"], run_case(com, case))
        report.case(f"{case['name']}, standard output to a file",
                    run_case(com, case, stdout="FILE"))
        if far(case):
            report.case(f"{case['name']}, on a FAT32 disk as the FreeDOS kernel keeps it",
                        run_case(com, case, fat32_kernel=True))
    for condition, settings in starts.CONDITIONS:
        for case in cases:
            found = run_case(com, case, **settings)
            if found is not None:
                report.case(f"{case['name']}, {condition}", found)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
