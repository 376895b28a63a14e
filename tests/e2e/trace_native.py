"""Traces a native program's system calls: what the target gets, what handle 1 and 2 get, and
that a run makes no call it doesn't need.

Usage: trace_native.py [--whole-run] PROGRAM. With --whole-run the program makes no call of its
own before main (no loader, no C library start), so each run's whole trace is checked;
otherwise the calls after the C library's start, and none of those before it on handle 1 or on
signals.
"""
import os
import re
import subprocess
import sys
import tempfile

import table

# The one call on signals a run may make, right before its first write: SIGPIPE (handle 1 a pipe
# nobody reads) and SIGXFSZ (a write past the file-size limit) blocked, so the write fails
# instead of the process being killed.
SIGNALS_BLOCKED = r"rt_sigprocmask\(SIG_BLOCK, \[PIPE XFSZ\], NULL, 8\) = 0"
# Asking whether handle 1 is a character device: the raw call, or the C library's form of it.
STAT_OF_STDOUT = r'(fstat\(1, |newfstatat\(1, "", )\{.*\}(, AT_EMPTY_PATH)?\) = 0'


def trace(exe, folder, args):
    log = os.path.join(folder, "trace.log")
    subprocess.run(["strace", "-f", "-qq", "-o", log, exe] + args, cwd=folder, stdout=subprocess.PIPE,
                   stderr=subprocess.PIPE, check=False)
    with open(log, encoding="latin-1") as f:
        # Each line starts with the process id, -f being on; the spacing before "=" varies.
        return [re.sub(r"\s+=", " =", re.sub(r"^\d+ +", "", line.rstrip("\n"))) for line in f]


def calls_on(lines, name):
    """The open of `name` and every later call on the handle it returned."""
    opened = [i for i, line in enumerate(lines) if f'"{name}"' in line and "open" in line]
    if len(opened) != 1:
        return [lines[i] for i in opened]
    fd = lines[opened[0]].rsplit("= ", 1)[1]
    later = lines[opened[0] + 1:]
    return [lines[opened[0]]] + [line for line in later
                                 if re.match(rf"\w+\({fd}[,)]", line) or re.fullmatch(SIGNALS_BLOCKED, line)]


def main():
    whole_run = sys.argv[1] == "--whole-run"
    exe = os.path.abspath(sys.argv[-1])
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
            got = calls_on(trace(exe, folder, args), "T.BIN")
            want = [r'openat\(AT_FDCWD, "T.BIN", O_RDWR\|O_NOCTTY\) = (\d+)',
                    rf"lseek\(\d+, {position}, SEEK_SET\) = {position}", SIGNALS_BLOCKED,
                    rf'write\(\d+, "{byte}", 1\) = 1',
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

        # Each run and the calls the program makes of its own, in order, to the end: handle 1
        # is asked about only when a message is inserted, the signals are blocked only before
        # the first write, nothing goes to handle 2, and a target left open by a failed write-out
        # is closed at the end without a second write.
        open_of = r'openat\(AT_FDCWD, "{}", O_RDWR\|O_NOCTTY\) = '
        runs = [("success", ["T.BIN", "0", "66"],
                 [open_of.format("T.BIN") + "3", r"lseek\(3, 0, SEEK_SET\) = 0", SIGNALS_BLOCKED,
                  r'write\(3, "B", 1\) = 1', r"close\(3\) = 0", r"exit_group\(0\) = \?"]),
                ("refusal", [],
                 [STAT_OF_STDOUT, SIGNALS_BLOCKED, r'write\(1, "No File Name!\\r\\n", 15\) = 15',
                  r"exit_group\(1\) = \?"]),
                ("failed open", ["NONE", "0", "65"],
                 [open_of.format("NONE") + r"-1 ENOENT \(No such file or directory\)", STAT_OF_STDOUT,
                  SIGNALS_BLOCKED, r'write\(1, "Error opening target file", 25\) = 25',
                  r"exit_group\(1\) = \?"]),
                ("failed close", ["/dev/full", "0", "65"],
                 [open_of.format("/dev/full") + "3", r"lseek\(3, 0, SEEK_SET\) = 0", SIGNALS_BLOCKED,
                  r'write\(3, "A", 1\) = -1 ENOSPC \(No space left on device\)', r"close\(3\) = 0",
                  r"exit_group\(255\) = \?"])]
        for name, args, own in runs:
            lines = trace(exe, folder, args)
            # The whole trace is execve and the program's own calls; behind a C library, its own
            # calls end the trace, and those of its start touch no signal and neither handle.
            want = ([r"execve\(.*\) = 0"] if whole_run else []) + own
            got = lines if whole_run else lines[-len(own):]
            start = [] if whole_run else lines[:-len(own)]
            ok = len(got) == len(want) and all(re.fullmatch(w, g) for w, g in zip(want, got))
            problems = [] if ok else [f"calls: {got}"]
            before = [line for line in start if re.match(r"(rt_sig|sig)\w*\(|\w+\([12][,)]", line)]
            if before:
                problems.append(f"calls on signals or handles 1 and 2 before main: {before}")
            label = (f"{name}: {len(want)} system calls in all, each as listed" if whole_run
                     else f"{name}: after the C library's start, only the calls listed")
            report.case(label, problems)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
