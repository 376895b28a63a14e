# SPDX-License-Identifier: MIT
"""Traces a native program's system calls: what the target gets, what handle 1 and 2 get, and
that a run makes no call it doesn't need.

Usage: trace_native.py [--whole-run] [--emulator QEMU [OPTION...]] PROGRAM. With --whole-run
the program makes no call of its own before main (no loader, no C library start), so each run's
whole trace is checked; otherwise the calls after the C library's start, and none of those
before it on handle 1 or on signals. With --emulator the program runs under that qemu-user
emulator, with its options (the processor it emulates, say), whose -strace shows the calls as
the program makes them, its execve aside, and the memory they pass as addresses only: the bytes
written and the signals blocked are then the case table's to show.
A 32-bit program must make the large-file calls on its target (see is_32_bit).
"""
import errno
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


# What a line shows of the memory a call passes: strace shows its contents, qemu its address.
ADDRESS = r"0x[0-9a-f]+"
SIGNALS_BLOCKED_EMULATED = rf"rt_sigprocmask\(SIG_BLOCK, {ADDRESS}, NULL\) = 0"
STAT_OF_STDOUT_EMULATED = rf"fstat\(1, {ADDRESS}\) = 0"

# The flags of the target's open: read and write, and never as the controlling terminal; a
# 32-bit program's also O_LARGEFILE, which qemu lists second and strace last.
OPEN_FLAGS = r"O_RDWR\|O_NOCTTY"
OPEN_FLAGS_LARGE = r"O_RDWR\|(O_LARGEFILE\|O_NOCTTY|O_NOCTTY\|O_LARGEFILE)"


def is_32_bit(exe):
    """Whether the program is a 32-bit ELF file (its class byte). Such a program must open its
    target with O_LARGEFILE, position it with _llseek and ask about handle 1 with fstat64, or a
    target of 2 GiB or more fails on a 32-bit kernel; under an emulator, whose host opens every
    file as large, only the calls show it."""
    with open(exe, "rb") as f:
        return f.read(5)[4:] == b"\x01"


def positioning(fd, position, large, emulator):
    """The call that sets handle `fd` (a pattern) to `position`, as the trace shows it: lseek,
    or a 32-bit program's _llseek with the high and low words and where the result goes."""
    if not large:
        return rf"lseek\({fd}, {position}, SEEK_SET\) = {position}"
    if emulator:
        return rf"_llseek\({fd}, 0, {position}, {ADDRESS}, SEEK_SET\) = 0"
    return rf"_llseek\({fd}, {position}, \[{position}\], SEEK_SET\) = 0"


def trace(exe, folder, args, emulator=None):
    if emulator:
        # The emulator writes its trace to standard error, where the program writes nothing.
        run = subprocess.run(emulator + ["-strace", exe] + args, cwd=folder,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
        return [strace_form(line) for line in run.stderr.decode("latin-1").splitlines()]
    log = os.path.join(folder, "trace.log")
    subprocess.run(["strace", "-f", "-qq", "-o", log, exe] + args, cwd=folder, stdout=subprocess.PIPE,
                   stderr=subprocess.PIPE, check=False)
    with open(log, encoding="latin-1") as f:
        # Each line starts with the process id, -f being on; the spacing before "=" varies.
        return [re.sub(r"\s+=", " =", re.sub(r"^\d+ +", "", line.rstrip("\n"))) for line in f]


def strace_form(line):
    """A line of qemu's -strace as strace writes it: no process id, a blank after each comma
    between arguments, an error by its name, and "= ?" after a call that never returns."""
    line = re.sub(r"^\d+ +", "", line)
    line = re.sub(r'("[^"]*")|,', lambda m: m.group(1) or ", ", line)
    line = re.sub(r"= -1 errno=(\d+) ", lambda m: f"= -1 {errno.errorcode[int(m.group(1))]} ", line)
    return line + " = ?" if re.fullmatch(r"exit(_group)?\(\d+\)", line) else line


def calls_on(lines, name, signals_blocked):
    """The open of `name` and every later call on the handle it returned, or the signals'."""
    opened = [i for i, line in enumerate(lines) if f'"{name}"' in line and "open" in line]
    if len(opened) != 1:
        return [lines[i] for i in opened]
    fd = lines[opened[0]].rsplit("= ", 1)[1]
    later = lines[opened[0] + 1:]
    return [lines[opened[0]]] + [line for line in later
                                 if re.match(rf"\w+\({fd}[,)]", line) or re.fullmatch(signals_blocked, line)]


def main():
    whole_run = "--whole-run" in sys.argv
    emulator = sys.argv[sys.argv.index("--emulator") + 1:-1] if "--emulator" in sys.argv else None
    exe = os.path.abspath(sys.argv[-1])

    def memory(text):
        """What a line shows of memory holding `text` (a pattern): the text in quotes, or where."""
        return ADDRESS if emulator else f'"{text}"'

    signals_blocked = SIGNALS_BLOCKED_EMULATED if emulator else SIGNALS_BLOCKED
    stat_of_stdout = STAT_OF_STDOUT_EMULATED if emulator else STAT_OF_STDOUT
    large = is_32_bit(exe)
    flags = OPEN_FLAGS_LARGE if large else OPEN_FLAGS
    if large:
        stat_of_stdout = stat_of_stdout.replace(r"fstat\(", r"fstat64\(")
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
            got = calls_on(trace(exe, folder, args, emulator), "T.BIN", signals_blocked)
            want = [rf'openat\(AT_FDCWD, "T.BIN", {flags}\) = (\d+)',
                    positioning(r"\d+", position, large, emulator), signals_blocked,
                    rf"write\(\d+, {memory(byte)}, 1\) = 1",
                    r"close\(\d+\) = 0"]
            ok = len(got) == len(want) and all(re.fullmatch(w, g) for w, g in zip(want, got))
            report.case(f"{name}: one open, one positioning, one 1-byte write, one close",
                        [] if ok else [f"calls on the target: {got}"])

        # A refused run never opens the target, whichever check refuses it.
        refusals = [("no offset", ["T.BIN"]), ("invalid offset", ["T.BIN", "0x1F", "65"]),
                    ("no character", ["T.BIN", "1"]), ("character 256", ["T.BIN", "1", "256"])]
        for name, args in refusals:
            opened = [line for line in trace(exe, folder, args, emulator)
                      if '"T.BIN"' in line and not line.startswith("execve(")]
            report.case(f"{name}: the target is never opened", [f"calls: {opened}"] if opened else [])

        # Each run and the calls the program makes of its own, in order, to the end: handle 1
        # is asked about only when a message is inserted, the signals are blocked only before
        # the first write, nothing goes to handle 2, and a target left open by a failed write-out
        # is closed at the end without a second write.
        open_of = r'openat\(AT_FDCWD, "{}", ' + flags + r"\) = "
        runs = [("success", ["T.BIN", "0", "66"],
                 [open_of.format("T.BIN") + "3", positioning(3, 0, large, emulator),
                  signals_blocked,
                  rf"write\(3, {memory('B')}, 1\) = 1", r"close\(3\) = 0", r"exit_group\(0\) = \?"]),
                ("refusal", [],
                 [stat_of_stdout, signals_blocked,
                  r"write\(1, " + memory(r"No File Name!\\r\\n") + r", 15\) = 15",
                  r"exit_group\(1\) = \?"]),
                ("failed open", ["NONE", "0", "65"],
                 [open_of.format("NONE") + r"-1 ENOENT \(No such file or directory\)", stat_of_stdout,
                  signals_blocked, rf"write\(1, {memory('Error opening target file')}, 25\) = 25",
                  r"exit_group\(1\) = \?"]),
                ("failed close", ["/dev/full", "0", "65"],
                 [open_of.format("/dev/full") + "3", positioning(3, 0, large, emulator),
                  signals_blocked,
                  rf"write\(3, {memory('A')}, 1\) = -1 ENOSPC \(No space left on device\)",
                  r"close\(3\) = 0", r"exit_group\(255\) = \?"])]
        for name, args, own in runs:
            lines = trace(exe, folder, args, emulator)
            # The whole trace is execve and the program's own calls (the emulator shows no
            # execve); behind a C library, its own calls end the trace, and those of its start
            # touch no signal and neither handle.
            want = ([r"execve\(.*\) = 0"] if whole_run and not emulator else []) + own
            got = lines if whole_run else lines[-len(own):]
            start = [] if whole_run else lines[:-len(own)]
            ok = len(got) == len(want) and all(re.fullmatch(w, g) for w, g in zip(want, got))
            problems = [] if ok else [f"calls: {got}"]
            before = [line for line in start if re.match(r"(rt_sig|sig)\w*\(|\w+\([12][,)]", line)]
            if before:
                problems.append(f"calls on signals or handles 1 and 2 before main: {before}")
            label = (f"{name}: {len(own) + 1} system calls in all, each as listed" if whole_run
                     else f"{name}: after the C library's start, only the calls listed")
            report.case(label, problems)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
