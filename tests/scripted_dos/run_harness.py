# SPDX-License-Identifier: MIT
"""The scripted DOS itself: hand-made programs that misbehave in each way it watches for must be
caught, its older processors must lack and do what each really lacks and does (so must the
static check of the code: processor_cases.py), and a program that only ends must fail every
case of the table."""
import sys

import checks
import machine
import processor_cases
import run_table
import table

END = bytes.fromhex("B8004C CD21")  # mov ax, 4C00h; int 21h
PROGRAMS = [
    ("an interrupt other than 21h", bytes.fromhex("CD10") + END, {}, "interrupt 10h"),
    ("a function this DOS does not answer", bytes.fromhex("B409 CD21") + END, {}, "function 09h"),
    ("a near return to PSP:0000", bytes.fromhex("C3"), {}, "outside its image at 0200:0000"),
    ("an endless loop", bytes.fromhex("EBFE"), {}, "never reached function 4Ch"),
    ("a write below its segment", bytes.fromhex("31C0 8EC0 26C606000001") + END, {},
     "outside its memory, first at linear 00000"),
    ("a write past the memory DOS gave", bytes.fromhex("C606001001") + END, {"memory": 0x1000},
     "outside its memory, first at linear 03000"),
    ("a write into its own code", bytes.fromhex("C606000190") + END, {},
     "into its own code, first at 0100h"),
    ("a read outside its segment", bytes.fromhex("31C0 8EC0 26A00000") + END, {},
     "read outside its segment"),
    ("FLAGS bits 12 to 14 left set", bytes.fromhex("9C 58 80CC70 50 9D") + END, {},
     "bits 12 to 14 not as DOS left them"),
]


def main():
    report = table.Report()
    for name, com, settings, problem in PROGRAMS:
        run = machine.Machine(com, b"", **settings).go()
        caught = any(problem in p for p in run.problems)
        report.case(f"caught: {name}", [] if caught else [f"problems: {run.problems}"])
    for name, found in processor_cases.problems():
        report.case(name, found)
    passed = [case["name"] for _, case in run_table.RUNNER.load() if not run_table.run_case(END, case)]
    report.case("a program that only ends fails every case", [f"passes {passed}"] if passed else [])
    checked = checks.problems(machine.Machine(END, b"").go())
    report.case("a program that only ends fails the checks on every run",
                [] if checked else ["passes"])
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
