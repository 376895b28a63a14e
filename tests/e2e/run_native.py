# SPDX-License-Identifier: MIT
"""Runs the case table against the native program, one fresh folder per case.

Usage: run_native.py [COMMAND...] PROGRAM. Words before the program are a command it is run
through, such as an emulator: run_native.py qemu-aarch64 -L /usr/aarch64-linux-gnu PROGRAM.
"""
import errno
import os
import pty
import resource
import subprocess
import sys
import tempfile
import tty

import table

# What the native programs can be given: every kind of standard output and a closed standard
# input, a file-size limit, any number of words, and a reader of a device target.
RUNNER = table.Runner("native",
                      set_up=("stdout_to", "stdin_to", "fsize_limit", "extra_words", "device_gets"),
                      targets=("file", "dir", "symlink", "null-device", "full-device", "fifo", "tty"))


def prepare_target(case, folder):
    """Returns (target path, a handle to read a device target from, extra fds to close)."""
    kind = case.get("target", "file")
    path = os.path.join(folder, "T.BIN")
    if kind == "null-device":
        return "/dev/null", None, []
    if kind == "full-device":
        return "/dev/full", None, []
    if kind == "dir":
        os.mkdir(path)
    elif kind == "symlink":
        os.symlink("R.BIN", path)
        table.write_before(case, os.path.join(folder, "R.BIN"))
    elif kind == "fifo":
        os.mkfifo(path)
        return path, os.open(path, os.O_RDONLY | os.O_NONBLOCK), []
    elif kind == "tty":
        master, slave = pty.openpty()
        tty.setraw(slave)
        return os.ttyname(slave), master, [slave]
    else:
        table.write_before(case, path)
    return path, None, []


def stdout_for(case):
    """Returns (what to give the child as stdout, a pty master to read it from, fds to close)."""
    where = case.get("stdout_to", "pipe")
    if where == "full":
        return open("/dev/full", "wb"), None, []
    if where == "tty":
        master, slave = pty.openpty()
        tty.setraw(slave)
        return slave, master, [slave]
    if where == "closed":
        return subprocess.DEVNULL, None, []
    if where == "unread-pipe":
        reader, writer = os.pipe()
        os.close(reader)
        return writer, None, [writer]
    if where == "file":
        return tempfile.TemporaryFile(), None, []
    return subprocess.PIPE, None, []


def read_to_end(fd):
    """All `fd` gives once no one else holds its other side open: a fifo's reader to its end,
    a terminal's master to the EIO it then gets. A terminal passes on what was written to it
    in the background, later on a busy machine, and the kernel hands it all over before that
    EIO; so nothing here waits for a time."""
    data = b""
    while True:
        try:
            chunk = os.read(fd, 4096)
        except OSError as e:
            if e.errno != errno.EIO:
                raise
            return data
        if not chunk:
            return data
        data += chunk


def run_case(exe, case, through=()):
    try:
        RUNNER.check_expressible(case)
    except ValueError as e:
        return [f"table: {e}"]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o755)
        target, device, to_close = prepare_target(case, folder)
        out, out_master, out_close = stdout_for(case)
        args = [target if a == "@T" else a for a in case["args"]] + ["x"] * case.get("extra_words", 0)
        if case.get("user") == "unprivileged":
            argv = table.as_nobody([*through, table.copy_for_nobody(exe, folder)] + args)
        else:
            argv = [*through, exe] + args

        def child_setup():
            if "fsize_limit" in case:
                resource.setrlimit(resource.RLIMIT_FSIZE, (case["fsize_limit"],) * 2)
            if case.get("stdout_to") == "closed":
                os.close(1)
            if case.get("stdin_to") == "closed":
                os.close(0)

        before_listing = sorted(os.listdir(folder))
        proc = subprocess.run(argv, stdout=out, stderr=subprocess.PIPE, preexec_fn=child_setup, cwd=folder,
                              timeout=20, check=False)
        for fd in to_close + out_close:
            os.close(fd)

        stdout = read_to_end(out_master) if out_master is not None else proc.stdout
        if case.get("stdout_to") == "file":
            out.seek(0)
            stdout = out.read()
        if out_master is not None:
            os.close(out_master)
        if hasattr(out, "close"):
            out.close()
        problems += table.outcome_problems(case, stdout, proc.returncode, proc.stderr)

        if device is not None:
            got = read_to_end(device)
            os.close(device)
            if got != table.content(case["device_gets"]):
                problems.append(f"device got {got!r}, expected {case['device_gets']!r}")
        if sorted(os.listdir(folder)) != before_listing:
            problems.append(f"folder now holds {sorted(os.listdir(folder))}, before {before_listing}")
        problems += table.target_problems(case, os.path.join(folder, "T.BIN"))
    return problems


def run_table(exe, report, label="", through=()):
    """Runs every native case against `exe` (through the command `through`, if any), each
    reported under `label` and its name."""
    for _, case in RUNNER.load():
        report.case(label + case["name"], run_case(exe, case, through))


def main():
    report = table.Report()
    run_table(os.path.abspath(sys.argv[-1]), report, through=sys.argv[1:-1])
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
