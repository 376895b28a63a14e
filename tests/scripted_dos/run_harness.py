# SPDX-License-Identifier: MIT
"""The scripted DOS itself: hand-made programs that misbehave in each way it watches for must be
caught, a start must check for each older processor to pass its refusal cases, and a program
that only ends must fail every case of the table."""
import sys

import checks
import machine
import run_faults
import run_table
import table

END = bytes.fromhex("B8004C CD21")  # mov ax, 4C00h; int 21h
FOR_386 = bytes.fromhex("660FB7E4") + END  # movzwl %sp, %esp
PUSH_IMMEDIATE = bytes.fromhex("6A00 58") + END  # push 0; pop ax: from the 186 on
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
    ("a 386 instruction on an 8086", FOR_386, {"cpu": "8086"}, "66 0f b7 e4, which this"),
    ("a 386 instruction on a 286", FOR_386, {"cpu": "286"}, "66 0f b7 e4, which this"),
    ("an FS prefix on a 286", bytes.fromhex("64A00000") + END, {"cpu": "286"}, "64 a0 00 00"),
    ("a 186 instruction on an 8086", PUSH_IMMEDIATE, {"cpu": "8086"}, "6a 00, which this"),
]


# Starts built by hand from the processor checks the program's start makes, each a conditional
# jump to a refusal that writes the line: an 8086 keeps FLAGS bits 12 to 15 set when they are
# popped clear, a 286 keeps them clear when they are popped set. Past the checks, FOR_386.
FLAGS = bytes.fromhex("9C 58")  # pushf; pop ax
SEES_8086 = bytes.fromhex("80E40F 50 9D 9C 58 80FCF0 73")  # and ah, 0Fh ... cmp ah, F0h; jae
SEES_286 = bytes.fromhex("80CCF0 50 9D 9C 58 F6C4F0 74")  # or ah, F0h ... test ah, F0h; jz


def start(*tests):
    """FLAGS, the tests, FOR_386, then the refusal: the line to handle 1, status 1."""
    body = FLAGS + b"".join(t + b"\0" for t in tests) + FOR_386
    line, size = 0x100 + len(body) + 18, len(checks.NEEDS_386)
    # mov dx, line; mov cx, size; mov bx, 1; mov ah, 40h; int 21h; mov ax, 4C01h; int 21h
    refusal = (b"\xBA" + line.to_bytes(2, "little") + b"\xB9" + size.to_bytes(2, "little")
               + bytes.fromhex("BB0100 B440 CD21 B8014C CD21") + checks.NEEDS_386)
    code, at = bytearray(body), len(FLAGS)
    for t in tests:  # each jump's displacement, from the end of its instruction to the refusal
        at += len(t) + 1
        code[at - 1] = len(body) - at
    return bytes(code) + refusal


# What a start has, and the processors whose refusal cases it passes: none other.
STARTS = [
    ("both checks", start(SEES_8086, SEES_286), {"8086", "286"}),
    ("only the 8086's check", start(SEES_8086), {"8086"}),
    ("only the 286's check", start(SEES_286), {"286"}),
    ("no check", start(), set()),
    ("a program that only ends", END, set()),
]


def main():
    report = table.Report()
    for name, com, settings, problem in PROGRAMS:
        run = machine.Machine(com, b"", **settings).go()
        caught = any(problem in p for p in run.problems)
        report.case(f"caught: {name}", [] if caught else [f"problems: {run.problems}"])
    report.case("a 186 instruction runs on a 286",
                machine.Machine(PUSH_IMMEDIATE, b"", cpu="286").go().problems)
    cpus = {f"refused on {n}": settings["cpu"] for n, settings in run_faults.OLDER_PROCESSORS}
    for name, com, handled in STARTS:
        wrong = [f"{'fails' if found else 'passes'} {n}"
                 for n, found in run_faults.older_processor_problems(com)
                 if bool(found) == (cpus[n] in handled)]
        report.case(f"a start with {name} passes the refusal cases of "
                    f"{' and '.join(sorted(handled)) or 'no processor'} alone", wrong)
    passed = [case["name"] for _, case in run_table.RUNNER.load() if not run_table.run_case(END, case)]
    report.case("a program that only ends fails every case", [f"passes {passed}"] if passed else [])
    checked = checks.problems(machine.Machine(END, b"").go())
    report.case("a program that only ends fails the checks on every run",
                [] if checked else ["passes"])
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
