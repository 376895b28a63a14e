"""Runs the case table against SETBYTE.COM on the scripted DOS, one fresh machine per case."""
import sys

import checks
import machine
import table

TARGETS = {"file": "T.BIN", "dir": "D", "null-device": "NUL", "serial-device": "COM1"}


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
    table.check_expressible(case, "dos")
    kind = case.get("target", "file")
    files = {}
    if kind == "dir":
        files["D"] = machine.File(directory=True)
    elif kind == "file" and case.get("before") is not None:
        read_only = not int(case.get("mode", "0644"), 8) & 0o200
        files["T.BIN"] = machine.File(table.content(case["before"]), readonly=read_only)
    return files, command_tail(case, case.get("path", TARGETS[kind]).replace("/", "\\"))


def run_case(com, case, stdout="CON"):
    """Handle 1 is the console, or with stdout "FILE" a file it was redirected to."""
    try:
        files, tail = set_up(case)
    except ValueError as e:
        return [f"table: {e}"]
    after = table.expected_after(case) if case.get("target", "file") == "file" else None
    want = {} if after is None else {"T.BIN": after}
    run = machine.Machine(com, tail, files, stdout=stdout).go()
    return checks.outcome_problems(run, case["status"], table.expected_stdout(case), want)


def main():
    with open(sys.argv[1], "rb") as f:
        com = f.read()
    report = table.Report()
    for _, case in table.load("dos"):
        report.case(case["name"], run_case(com, case))
        report.case(f"{case['name']}, standard output to a file", run_case(com, case, "FILE"))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
