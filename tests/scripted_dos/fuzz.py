# SPDX-License-Identifier: MIT
"""Random command tails, random DOS failures and random ways of starting fed to SETBYTE.COM on
the scripted DOS: every run must end through function 4Ch with status 0, 1 or 255, pass the
checks every run passes, write nothing outside its memory, and change the target only at the
position it asked for; and the 286 and the 8086 must give exactly what the 386 gives.

    fuzz.py SETBYTE.COM [--seed S] [--runs N] [--case I]

The seed comes from --seed, else SETBYTE_FUZZ_SEED, else the clock; each case is drawn from
the seed and its number alone, so --seed S --case I replays one."""
import argparse
import os
import random
import sys
import time

import checks
import machine
import processors
import starts

WORDS = [b"T.BIN", b"t.bin", b"NUL", b"COM1", b"D", b"NONE", b"C:T.BIN", b'""', b'"T.BIN"', b'"']


def number(rng):
    value = rng.choice([rng.randrange(10), rng.randrange(10), rng.randrange(300),
                        rng.randrange(1 << 33), rng.randrange(-70000, 70000), -1, 255, 256, 65536,
                        4294967295])
    text = str(value).encode()
    if rng.random() < 0.1:
        text = rng.choice([b"+", b"-", b"  ", b"0x", b"--"]) + text
    if rng.random() < 0.1:
        text += rng.choice([b"k", b".5", b"  ", b"e3", bytes([rng.randrange(256)])])
    return text


def command_tail(rng):
    if rng.random() < 0.3:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(128)))
    words = [rng.choice(WORDS)] + [number(rng) for _ in range(rng.choice([0, 1, 2, 2, 2, 2, 3, 4]))]
    tail = b""
    for w in words:
        tail += rng.choice([b" ", b"\t", b"  ", b" \t "]) + w
    return tail[:127]


def fault_script(rng):
    faults = []
    pick = [({"fn": 0x3D, "error": rng.choice([2, 3, 4, 5, 12])}),
            ({"fn": 0x42, "error": rng.choice([1, 6])}),
            ({"fn": 0x42, "lands": rng.choice([0, 4, rng.randrange(1 << 32)])}),
            ({"fn": 0x40, "on": "target", "error": rng.choice([5, 6, 0x1D])}),
            ({"fn": 0x40, "on": "target", "short": 0}),
            ({"fn": 0x3E, "error": 6}),
            ({"fn": 0x40, "on": "stdout", "error": 0x1D}),
            ({"fn": 0x40, "on": "stdout", "short": rng.randrange(50)}),
            ({"fn": 0x44, "on": rng.choice(["stdout", "target"]), "error": rng.choice([1, 5, 6])})]
    for fault in pick:
        if rng.random() < 0.12:
            faults.append(fault)
    return faults


def draw(seed, number_, size):
    """The settings of case `number_` for a .COM of `size` bytes: (tail, files, machine
    keywords)."""
    rng = random.Random(f"{seed}:{number_}")
    tail = command_tail(rng)
    files = {"T.BIN": (bytes(rng.randrange(256) for _ in range(rng.randrange(9))),
                       rng.random() < 0.1)}
    settings = {"faults": fault_script(rng),
                "version": rng.choice([(5, 0), (5, 0), (3, 30), (2, 11), (7, 10)]),
                "no_environment": rng.random() < 0.05,
                "stdout": rng.choice(["CON", "CON", "FILE", "NUL"])}
    if rng.random() < 0.1:
        settings["tail_length"] = rng.randrange(256)
    if rng.random() < 0.1:
        settings["disk_limit"] = rng.randrange(16)
    settings["fat32_kernel"] = rng.random() < 0.2
    if rng.random() < 0.15:  # from the least MS-DOS starts it in: the PSP, its file, 256 bytes
        settings["memory"] = rng.randrange((size + 0x20F) // 16, 0x1000) * 16
    for _, start in starts.CONDITIONS:
        if rng.random() < 0.15:
            settings.update(start)
    return tail, files, settings


def target_problems(run, before):
    """The target holds what it held, or that with the one byte the run wrote, at the position
    it asked for, and its size is what its bytes say."""
    if run.recorded:
        return [f"sizes recorded past the bytes: {run.recorded}"]
    after = run.files.get("T.BIN")
    seeks = [c for c in run.calls if c.target and c.fn == 0x42]
    writes = [c for c in run.calls if c.target and c.fn == 0x40 and not c.carry and c.out_ax]
    want = bytearray(before)
    opened = [c.opened for c in run.calls if c.opened]
    if seeks and writes and opened == [("file", "T.BIN")]:
        position = seeks[0].cx << 16 | seeks[0].dx
        want.extend(bytes(max(0, position + 1 - len(want))))
        want[position] = writes[0].data[0]
    return [] if after == bytes(want) else [f"target {after[:32]!r}, expected {bytes(want)[:32]!r}"]


def run_case(com, tail, files, settings):
    state = {n: machine.File(d, readonly=ro) for n, (d, ro) in files.items()}
    state["D"] = machine.File(directory=True)
    run, older = processors.run_each(com, tail, state, **settings)
    small = settings.get("memory", 0x10000) < 0x10000
    found = checks.problems(run, may_end_at_once=small)
    if run.status not in (0, 1, 255):
        found.append(f"status {run.status}")
    return found + target_problems(run, files["T.BIN"][0]) + older


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("com")
    parser.add_argument("--seed",
                        default=os.environ.get("SETBYTE_FUZZ_SEED") or str(time.time_ns()))
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--case", type=int)
    args = parser.parse_args()
    with open(args.com, "rb") as f:
        com = f.read()
    numbers = [args.case] if args.case is not None else range(args.runs)
    print(f"seed {args.seed}, {len(numbers)} runs")
    failed = 0
    for i in numbers:
        tail, files, settings = draw(args.seed, i, len(com))
        try:
            found = run_case(com, tail, files, settings)
        except Exception as e:  # noqa: BLE001 -- a case that breaks the harness is reported too
            found = [f"the scripted DOS raised {e!r}"]
        if found:
            failed += 1
            print(f"FAIL case {i} (replay: fuzz.py {args.com} --seed {args.seed} --case {i})")
            print(f"     tail {tail!r}\n     files {files!r}\n     settings {settings!r}")
            for p in found:
                print(f"     {p}")
    print(f"{len(numbers) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
