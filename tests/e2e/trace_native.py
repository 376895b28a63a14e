"""Traces the native program's system calls: what the target gets, and that handle 2 gets nothing."""
import os
import re
import subprocess
import sys
import tempfile

import table


def trace(exe, folder, args):
    log = os.path.join(folder, "trace.log")
    subprocess.run(["strace", "-qq", "-o", log, exe] + args, cwd=folder, stdout=subprocess.PIPE,
                   stderr=subprocess.PIPE, check=False)
    with open(log, encoding="latin-1") as f:
        return [line.rstrip("\n") for line in f]


def calls_on(lines, name):
    """The open of `name` and every later call on the handle it returned."""
    opened = [i for i, line in enumerate(lines) if f'"{name}"' in line and "open" in line]
    if len(opened) != 1:
        return [lines[i] for i in opened]
    fd = lines[opened[0]].rsplit("= ", 1)[1]
    later = lines[opened[0] + 1:]
    return [lines[opened[0]]] + [line for line in later if re.match(rf"\w+\({fd}[,)]", line)]


def main():
    exe = os.path.abspath(sys.argv[1])
    report = table.Report()
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "T.BIN"), "wb") as f:
            f.write(b"ABCD")
        # Each patch and the calls its target must get, in order: the byte is written even
        # when it is already there, and a negative offset asks for the same 32 bits unsigned.
        patches = [("a new byte", ["T.BIN", "2", "65"], 2, "A"),
                   ("the byte already there", ["T.BIN", "1", "66"], 1, "B"),
                   ("offset -1", ["T.BIN", "-1", "67"], 4294967295, "C")]
        for name, args, position, byte in patches:
            with open(os.path.join(folder, "T.BIN"), "wb") as f:
                f.write(b"ABCD")
            got = [re.sub(r"\s+=", " =", line) for line in calls_on(trace(exe, folder, args), "T.BIN")]
            want = [r'openat\(AT_FDCWD, "T.BIN", O_RDWR\|O_NOCTTY\) = (\d+)',
                    rf"lseek\(\d+, {position}, SEEK_SET\) = {position}", rf'write\(\d+, "{byte}", 1\) = 1',
                    r"close\(\d+\) = 0"]
            ok = len(got) == len(want) and all(re.fullmatch(w, g) for w, g in zip(want, got))
            report.case(f"{name}: one open, one positioning, one 1-byte write, one close",
                        [] if ok else [f"calls on the target: {got}"])

        # A refused run never opens the target, whichever check refuses it.
        refusals = [("no offset", ["T.BIN"]), ("invalid offset", ["T.BIN", "0x1F", "65"]),
                    ("no character", ["T.BIN", "1"]), ("character 256", ["T.BIN", "1", "256"])]
        for name, args in refusals:
            opened = [line for line in trace(exe, folder, args)
                      if '"T.BIN"' in line and not line.startswith("execve(")]
            report.case(f"{name}: the target is never opened", [f"calls: {opened}"] if opened else [])

        # Each run, and how many writes to handle 1 it makes: one per message.
        runs = [("success", ["T.BIN", "0", "66"], 0), ("refusal", [], 1),
                ("failed open", ["NONE", "0", "65"], 1), ("failed close", ["/dev/full", "0", "65"], 0)]
        for name, args, stdout_writes in runs:
            lines = trace(exe, folder, args)
            to_stderr = [line for line in lines if re.match(r"write\(2,", line)]
            to_stdout = [line for line in lines if re.match(r"write\(1,", line)]
            problems = [f"wrote to handle 2: {to_stderr}"] if to_stderr else []
            if len(to_stdout) != stdout_writes:
                problems.append(f"writes to handle 1: {to_stdout}")
            report.case(f"{name}: nothing to handle 2, at most one write to handle 1", problems)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
