# SPDX-License-Identifier: MIT
"""SETBYTE.COM where DOS says no: failed and short calls, a pointer moved elsewhere, MS-DOS 2,
redirected output, the longest command tail, each also under every way DOS may start it; and
less memory than a full segment. Each run is made on a 386, a 286 and an 8086."""
import sys

import checks
import machine
import processors
import starts
import table

ABCD = {"T.BIN": b"ABCD"}
PATCHED = {"T.BIN": b"AZCD"}
PATCH = b" T.BIN 1 90"
NO_NAME, OPEN_FAILED = checks.MESSAGES[0], checks.MESSAGES[4]
WRITE_FAULT = 0x1D

# name, command tail, machine settings, status, standard output, files afterwards.
CASES = [
    ("disk full at the write: the byte nowhere", PATCH,
     {"faults": [{"fn": 0x40, "on": "target", "short": 0}]}, 255, b"", ABCD),
    ("disk full at the write past the end", b" T.BIN 4 90", {"disk_limit": 4}, 255, b"", ABCD),
    ("a write error on the target", PATCH,
     {"faults": [{"fn": 0x40, "on": "target", "error": WRITE_FAULT}]}, 255, b"", ABCD),
    ("a close error after the byte went out", PATCH,
     {"faults": [{"fn": 0x3E, "error": machine.INVALID_HANDLE}]}, 255, b"", PATCHED),
    ("a refused positioning", PATCH,
     {"faults": [{"fn": 0x42, "error": machine.INVALID_FUNCTION}]}, 255, b"", ABCD),
    ("a positioning that lands at 0", PATCH, {"faults": [{"fn": 0x42, "lands": 0}]},
     255, b"", ABCD),
    ("a positioning that lands at the end", PATCH, {"faults": [{"fn": 0x42, "lands": 4}]},
     255, b"", ABCD),
    ("a positioning that lands 64 KiB further", PATCH,
     {"faults": [{"fn": 0x42, "lands": 0x10001}]}, 255, b"", ABCD),
    ("a positioning elsewhere, then a failed device query", PATCH,
     {"faults": [{"fn": 0x42, "lands": 0}, {"fn": 0x44, "error": machine.INVALID_HANDLE}]},
     255, b"", ABCD),
    ("a device may report any position", b" NUL 1 90", {"faults": [{"fn": 0x42, "lands": 0}]},
     0, b"", ABCD),
    ("a refused open of an existing file", PATCH,
     {"faults": [{"fn": 0x3D, "error": 0x04}]}, 1, OPEN_FAILED, ABCD),
    ("a failed write to handle 1", b"",
     {"faults": [{"fn": 0x40, "on": "stdout", "error": WRITE_FAULT}]}, 1, b"", ABCD),
    ("a short write to handle 1", b"", {"faults": [{"fn": 0x40, "on": "stdout", "short": 5}]},
     1, NO_NAME[:5], ABCD),
    ("a short write to handle 1 redirected to a full disk", b" T.BIN 1 256",
     {"stdout": "FILE", "faults": [{"fn": 0x40, "on": "stdout", "short": 3}]}, 1, b"Inv", ABCD),
    ("a failed device query on handle 1: written at the end", b"",
     {"faults": [{"fn": 0x44, "on": "stdout", "error": machine.INVALID_HANDLE}]}, 1, NO_NAME, ABCD),
    ("handle 1 a character device", b" T.BIN 1", {"stdout": "CON"}, 1,
     checks.MESSAGES[2], ABCD),
    ("handle 1 a file", b" T.BIN 1", {"stdout": "FILE"}, 1, checks.MESSAGES[2], ABCD),
    ("handle 1 the null device", b" T.BIN", {"stdout": "NUL"}, 1, b"", ABCD),
    ("MS-DOS 2.11: no program path", PATCH, {"version": (2, 11)}, 0, b"", PATCHED),
    ("MS-DOS 2.11, a refusal", b"", {"version": (2, 11)}, 1, NO_NAME, ABCD),
    ("no environment at all", PATCH, {"no_environment": True}, 0, b"", PATCHED),
    ("a program path longer than its room", PATCH, {"path": b"C:\\" + b"D" * 300}, 0, b"", PATCHED),
    ("the longest command tail", b" T.BIN 2 " + b"0" * 115 + b"90", {}, 0, b"", {"T.BIN": b"ABZD"}),
    ("127 bytes of tail, no room for its carriage return", b" T.BIN 2 " + b"0" * 116 + b"90", {},
     0, b"", {"T.BIN": b"ABZD"}),
    ("a length byte past the PSP's room", b" T.BIN 2 " + b"0" * 116 + b"90", {"tail_length": 255},
     0, b"", {"T.BIN": b"ABZD"}),
]


def run_cases(com, report):
    for condition, start in [(None, {})] + starts.CONDITIONS:
        for name, tail, settings, status, stdout, files in CASES:
            if starts.changes_words(start, tail):
                continue
            before = {n: machine.File(d) for n, d in ABCD.items()}
            run, older = processors.run_each(com, tail, before, **settings, **start)
            report.case(f"{name}, {condition}" if condition else name,
                        checks.outcome_problems(run, status, stdout, files) + older)


def said_at_the_start(run, line):
    """The start's refusal, and `line` what reached handle 1 (not only what was offered)."""
    found = checks.start_refusal_problems(run, line)
    if run.stdout != line:
        found.append(f"stdout {run.stdout!r}, expected {line!r}")
    return found


def patch_with(com, tail, memory):
    """The 386's run, and the problems of the older processors' runs."""
    return processors.run_each(com, tail, {"T.BIN": machine.File(b"ABCD")}, memory=memory)


def outcome(com, memory, full, failed):
    """What a run given `memory` bytes did ("patched", "refused the buffer" or "ended at once")
    and what is wrong with it. Its stack must stay above the data the full segment's runs
    wrote."""
    run, older = patch_with(com, PATCH, memory)
    if run.calls and run.calls[0].fn != 0x30:  # ended before it asked the version
        return "ended at once", said_at_the_start(run, checks.NO_MEMORY) + older
    if run.status == 1:
        found = checks.outcome_problems(run, 1, OPEN_FAILED, ABCD)
        if [c.fn for c in run.calls] != [0x30, 0x3D, 0x3E, 0x44, 0x40, 0x4C]:
            found.append(f"not refused at the allocation: {run.calls}")
        data_top, what = failed.data_top, "refused the buffer"
    else:
        found = checks.outcome_problems(run, 0, b"", PATCHED)
        data_top, what = full.data_top, "patched"
    if run.lowest_sp <= data_top:
        found.append(f"the stack reached {run.lowest_sp:04X}h, into its data up to {data_top:04X}h")
    return what, found + older


def run_memory(com, report):
    """Every size MS-DOS may start a .COM in, from its file, the PSP and 256 bytes of stack up
    to the full segment: as the memory shrinks, the runs patch, then refuse the stream's
    buffer as a failed open, then end at once, saying so; none writes past its memory, and each
    processor does as the 386 does."""
    full, _ = patch_with(com, PATCH, 0x10000)
    failed, _ = patch_with(com, b" NONE 1 90", 0x10000)
    least = (0x100 + len(com) + 0x100 + 15) & ~15
    sizes = sorted(set(range(0x10000, least, -0x400)) | set(range(least, least + 0x800, 16)),
                   reverse=True)
    order = ["patched", "refused the buffer", "ended at once"]
    problems, seen = [], []
    for memory in sizes:
        what, found = outcome(com, memory, full, failed)
        problems += [f"{memory} bytes: {p}" for p in found]
        if seen and order.index(what) < order.index(seen[-1]):
            problems.append(f"{memory} bytes: {what}, after a larger size {seen[-1]}")
        if what not in seen:
            seen.append(what)
    if seen != order:
        problems.append(f"from the full segment down: {seen}")
    report.case(f"less memory than a full segment, down to {least} bytes", problems)


def main():
    with open(sys.argv[1], "rb") as f:
        com = f.read()
    report = table.Report()
    run_cases(com, report)
    run_memory(com, report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
