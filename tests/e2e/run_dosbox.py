# SPDX-License-Identifier: MIT
"""Runs the case table against SETBYTE.COM: one batch file, one headless DOSBox."""
import os
import shutil
import subprocess
import sys
import tempfile

import table

# A batch line can give the program a command tail of its own; DOS names its devices.
RUNNER = table.Runner("dos", set_up=("tail",), targets=("file", "dir", "null-device", "serial-device"),
                      paths=("null-device", "serial-device"))
CONFIG = """\
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
[autoexec]
mount c "{drive}"
c:
call RUN.BAT
exit
"""

UNSAYABLE = set('"<>|%') | {chr(c) for c in range(32) if c != 9}


def target_name(case, i):
    kind = case.get("target", "file")
    if kind == "file":
        return f"T{i}.BIN"
    if kind == "dir":
        return f"D{i}"
    return case.get("path", "NUL" if kind == "null-device" else "COM1").replace("/", "\\")


def command_tail(case, target):
    """The command tail as a batch line gives it, or a ValueError saying why it can't."""
    if "tail" in case:
        return case["tail"].replace("@T", target)
    words = []
    for arg in case["args"]:
        arg = target if arg == "@T" else arg
        if UNSAYABLE & set(arg):
            raise ValueError(f"argument {arg!r} can't be said on a batch line: mark it native-only")
        words.append(f'"{arg}"' if arg == "" or " " in arg or "\t" in arg else arg)
    return "".join(" " + w for w in words)


def batch_lines(i, tail):
    """Runs one case; its status goes to S<i>.TXT through an IF ERRORLEVEL chain."""
    # The redirection comes first, so that an unclosed quote in the tail can't swallow it.
    # A redirection on an IF line is made even when the condition is false, so each
    # status is written on a line of its own, reached by GOTO.
    return [
        f"SETBYTE.COM > O{i}.TXT{tail}",
        f"IF ERRORLEVEL 255 GOTO X{i}A",
        f"IF ERRORLEVEL 2 GOTO X{i}B",
        f"IF ERRORLEVEL 1 GOTO X{i}C",
        f"ECHO 0 > S{i}.TXT",
        f"GOTO X{i}N",
        f":X{i}A",
        f"ECHO 255 > S{i}.TXT",
        f"GOTO X{i}N",
        f":X{i}B",
        f"ECHO 2-254 > S{i}.TXT",
        f"GOTO X{i}N",
        f":X{i}C",
        f"ECHO 1 > S{i}.TXT",
        f":X{i}N",
    ]


def prepare(drive, cases):
    """Writes the targets and RUN.BAT; returns the problems found in the table itself."""
    lines, broken = ["@ECHO OFF"], {}
    for i, case in cases:
        try:
            RUNNER.check_expressible(case)
            target = target_name(case, i)
            tail = command_tail(case, target)
        except ValueError as e:
            broken[i] = [f"table: {e}"]
            continue
        if case.get("target") == "dir":
            os.mkdir(os.path.join(drive, target))
        elif case.get("target", "file") == "file":
            table.write_before(case, os.path.join(drive, target))
        lines += batch_lines(i, tail)
    lines.append("ECHO done > DONE.TXT")
    with open(os.path.join(drive, "RUN.BAT"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))
    return broken


def listing(drive):
    """Upper-cased names, without the files the batch writes."""
    names = {n.upper() for n in os.listdir(drive)}
    return {n for n in names if n != "DONE.TXT" and not (n[0] in "OS" and n.endswith(".TXT"))}


def find(drive, name):
    for n in os.listdir(drive):
        if n.upper() == name:
            return os.path.join(drive, n)
    return None


def read(drive, name):
    path = find(drive, name)
    if path is None:
        return None
    with open(path, "rb") as f:
        return f.read()


def check(drive, i, case):
    status = read(drive, f"S{i}.TXT")
    status = status.decode("latin-1").strip() if status is not None else "none recorded"
    # What a batch file sees: standard output and the ERRORLEVEL, never standard error.
    problems = table.outcome_problems(case, read(drive, f"O{i}.TXT"),
                                      int(status) if status.isdigit() else status)
    if case.get("target", "file") in ("file", "dir"):
        name = target_name(case, i)
        problems += table.target_problems(case, find(drive, name) or os.path.join(drive, name))
    return problems


def run_dosbox(work, drive):
    conf = os.path.join(work, "dosbox.conf")
    with open(conf, "w", encoding="ascii") as f:
        f.write(CONFIG.format(drive=drive))
    env = dict(os.environ, HOME=work, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    # Root writes a read-only file; a user, as DOS would, may not.
    table.give_to_nobody(work)
    try:
        subprocess.run(table.as_nobody(["dosbox", "-conf", conf]), env=env,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=180, check=False)
    except subprocess.TimeoutExpired:
        pass


def main():
    com = os.path.abspath(sys.argv[1])
    report = table.Report()
    if shutil.which("dosbox") is None:
        report.case("DOSBox", ["dosbox is not installed"])
        return report.finish()
    cases = RUNNER.load()
    with tempfile.TemporaryDirectory() as work:
        drive = os.path.join(work, "c")
        os.mkdir(drive)
        shutil.copy(com, os.path.join(drive, "SETBYTE.COM"))
        broken = prepare(drive, cases)
        before = listing(drive)
        run_dosbox(work, drive)
        if read(drive, "DONE.TXT") is None:
            report.case("the batch", ["RUN.BAT did not finish in DOSBox"])
            return report.finish()
        for i, case in cases:
            report.case(case["name"], broken.get(i) or check(drive, i, case))
        if listing(drive) != before:
            report.case("no file created", [f"new: {sorted(listing(drive) - before)}"])
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
