# SPDX-License-Identifier: MIT
"""Runs the case table against setbyte.exe under Wine: one prefix, one wineserver, a run per case."""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

import table

# What a run under Wine can set up: a reader of a device target, a full path (one of a length
# given in 16-bit units), a target another program holds open, the calls the program makes and
# the names it opens; and every target Windows has, each by a name of the case's own.
TARGETS = ("file", "dir", "null-device", "full-device", "fifo", "console")
RUNNER = table.Runner("win32", set_up=("device_gets", "absolute", "held", "calls", "opens",
                                       "full_units"),
                      targets=TARGETS, paths=TARGETS)
# How long the wineserver stays after the last Wine process has ended, in seconds: far longer
# than the pause between two cases, short enough that one a killed run leaves goes by itself.
SERVER_LINGERS = 60
# How long Wine may take to start its server or set up the prefix before the run is taken for
# hung, in seconds.
WINE_START = 180
# Debian keeps the 64-bit loader off PATH.
LOADERS = ["/usr/lib/wine/wine64", "/usr/lib64/wine/wine64", "/opt/wine-stable/bin/wine64"]


def find_wine():
    """The 64-bit loader and the wineserver that belongs to it, or None."""
    found = [shutil.which("wine64")] + [p for p in LOADERS if os.access(p, os.X_OK)]
    loader = next((p for p in found if p), None)
    if loader is None:
        return None
    here = os.path.dirname(os.path.realpath(loader))
    servers = [os.path.join(here, n) for n in ("wineserver64", "wineserver")]
    server = next((p for p in servers if os.access(p, os.X_OK)), shutil.which("wineserver"))
    return (loader, server) if server else None


class Wine:
    """One prefix in `work` and its wineserver, kept alive for the whole run."""

    def __init__(self, work, loader, server):
        self.work, self.server = work, server
        # Every Wine process runs with its addresses not randomised. Randomised, the loader's
        # heap starts anywhere in the gigabyte above the loader, and about once in five
        # thousand runs it covers 0x7ffe0000, where a Windows process has its shared user
        # data: Wine then ends that process with status 1 before the program starts, saying
        # only what WINEDEBUG=-all keeps quiet ("failed to map the shared user data").
        self.wine = ["setarch", "-R", loader]
        self.prefix = os.path.join(work, "prefix")
        # Root may write a read-only file; a user, as on Windows, may not. So everything runs
        # as nobody, in one prefix of nobody's.
        self.user = table.as_nobody([])
        # Wine keeps its server's socket in a folder it makes under TMPDIR; in `work`, it is
        # this run's alone and goes with it.
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", HOME=work,
                        TMPDIR=os.path.join(work, "tmp"), LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("DISPLAY", None)
        self.started = False

    def log(self, name):
        # Files, never pipes: Wine's helper processes inherit a pipe and hold it open.
        return open(os.path.join(self.work, name), "wb")

    def start(self):
        """Creates the prefix and starts its wineserver; returns what went wrong, or None."""
        os.mkdir(self.prefix)
        os.mkdir(self.env["TMPDIR"])
        table.give_to_nobody(self.work)
        # The first Wine process on a new prefix records in it which folder the server uses;
        # a second one starting at the same time finds that record half made, or can't write
        # its own, and gives up. So the server starts alone, and before anything else: without
        # -f it returns once it takes requests, and it carries on in the background.
        with self.log("wineserver.log") as log:
            try:
                server = subprocess.run(self.user + [self.server, f"-p{SERVER_LINGERS}"],
                                        env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                        stderr=log, timeout=WINE_START, check=False)
            except subprocess.TimeoutExpired:
                return "the wineserver did not start"
        if server.returncode != 0:
            return f"the wineserver did not start: status {server.returncode}"
        self.started = True
        with self.log("wineboot.log") as log:
            try:
                boot = subprocess.run(self.user + self.wine + ["wineboot", "-i"], env=self.env,
                                      stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                      timeout=WINE_START, check=False)
            except subprocess.TimeoutExpired:
                return "wineboot -i did not finish"
        if boot.returncode != 0:
            return f"wineboot -i ended with status {boot.returncode}"
        return None

    def run(self, argv, folder, out, err, console=False, trace=False):
        """With `console`, in a terminal of its own, which `out` then receives (util-linux's
        script); with `trace`, Wine's relay trace of every call into a DLL goes to `err`."""
        command = self.wine + argv
        if console:
            command = ["script", "-qec", shlex.join(command), "/dev/null"]
        env = dict(self.env, WINEDEBUG="+relay") if trace else self.env
        return subprocess.run(self.user + command, env=env, cwd=folder, stdin=subprocess.DEVNULL,
                              stdout=out, stderr=err, timeout=60, check=False)

    def hold(self, holder, folder, name):
        """Starts the holder on `name` and waits until it says it holds it open; it lets go
        when its standard input is closed. Returns the process, or what went wrong."""
        said = folder + ".held"
        with open(said, "wb") as out:
            proc = subprocess.Popen(self.user + self.wine + [holder, name], env=self.env,
                                    cwd=folder, stdin=subprocess.PIPE, stdout=out,
                                    stderr=subprocess.DEVNULL)
        # Polled: the wait ends as soon as it says so, when it has ended, or after a minute.
        deadline = time.monotonic() + 60
        while proc.poll() is None:
            with open(said, "rb") as f:
                if f.read().startswith(b"held"):
                    return proc
            if time.monotonic() > deadline:
                proc.kill()
                proc.wait()
                return f"the holder did not hold {name} within a minute"
            time.sleep(0.05)
        return f"the holder ended with status {proc.returncode} before holding {name}"

    def stop(self):
        """Ends the wineserver, and with it every Wine process of the run, and waits for it."""
        if not self.started:
            return
        for action in ("-k", "-w"):
            subprocess.run(self.user + [self.server, action], env=self.env,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=WINE_START, check=False)


def target_name(case, folder):
    """The target as the command line names it, relative to the run's folder; a path given as
    a list joins strings, {"repeat", "times"} runs and one {"fill"}: its text repeated and cut
    so that the target's full path is "full_units" 16-bit units long."""
    kind = case.get("target", "file")
    if kind == "null-device":
        return case.get("path", "NUL")
    if kind == "full-device":
        return "Z:\\dev\\full"
    path = case.get("path", "T.BIN")
    if isinstance(path, list):
        pieces = [p if isinstance(p, str) else p["repeat"] * p["times"] if "repeat" in p else ""
                  for p in path]
        for i, piece in enumerate(path):
            if isinstance(piece, dict) and "fill" in piece:
                # The run's folder as Wine sees it, with no link in it, starts the full path.
                need = case["full_units"] - units(windows_path(os.path.realpath(folder),
                                                               "".join(pieces)))
                pieces[i] = (piece["fill"] * (need // len(piece["fill"]) + 1))[:need]
        path = "".join(pieces)
    return path


def units(text):
    """The length of `text` in UTF-16 units, as Windows counts a name."""
    return len(text.encode("utf-16-le")) // 2


def windows_path(folder, target):
    """The target's full path as Windows names it: the root of this side is drive Z."""
    return "Z:" + os.path.join(folder, *target.split("/")).replace("/", "\\")


def prepare(case, folder, target):
    """Makes the target as the case describes it; names use / on this side."""
    path = os.path.join(folder, *target.split("/"))
    kind = case.get("target", "file")
    # A file that is not there is in no folder either, unless the run's own.
    if kind == "dir" or (kind == "file" and case.get("before") is not None):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "dir":
        os.mkdir(path)
    elif kind == "fifo":
        os.mkfifo(path)
    elif kind == "file":
        table.write_before(case, path)
    table.give_to_nobody(folder)
    return path


def listing(folder):
    return sorted(os.path.relpath(os.path.join(d, n), folder)
                  for d, dirs, files in os.walk(folder) for n in dirs + files)


# A relay trace line of a call: thread, DLL, function, arguments, return address.
RELAY_CALL = re.compile(r"^([0-9a-f]+):Call ([\w.]+)\.(\w+)\((.*)\) ret=([0-9a-f]+)$")
# Any line of Wine's debug output starts with the thread.
WINE_DEBUG_LINE = re.compile(rb"^[0-9a-f]+:")
# The program's image: it is linked at this address and Wine keeps it there.
IMAGE_BASE, IMAGE_END = 0x140000000, 0x140100000
# What a terminal shows besides the text: Wine hides and shows the cursor, say.
TERMINAL_CONTROL = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")


def program_calls(trace):
    """The program's own calls in a relay trace, as (function, arguments): those returning
    into its image, of the one thread that starts by asking for its command line."""
    calls = {}
    for line in trace.decode("utf-8", "replace").splitlines():
        m = RELAY_CALL.match(line)
        if m and IMAGE_BASE <= int(m.group(5), 16) < IMAGE_END:
            calls.setdefault(m.group(1), []).append((m.group(3), m.group(4)))
    ours = [c for c in calls.values() if c[0][0] == "GetCommandLineW"]
    return ours[0] if len(ours) == 1 else None


def trace_problems(case, trace):
    calls = program_calls(trace)
    if calls is None:
        return ["the trace holds no one run of the program"]
    problems = []
    names = [name for name, _ in calls]
    if names != case["calls"]:
        problems.append(f"calls {names}, expected {case['calls']}")
    if "opens" in case:
        opened = [args.split(" ", 1)[-1] for name, args in calls if name == "CreateFileW"]
        # One start for every open, or a list of them, one for each open in turn.
        starts = case["opens"] if isinstance(case["opens"], list) else [case["opens"]] * len(opened)
        # The name is shown as a C string literal, backslashes doubled, a long one cut short.
        wanted = ['L"' + start.replace("\\", "\\\\") for start in starts]
        if len(opened) != len(wanted) or not all(map(str.startswith, opened, wanted)):
            problems.append(f"opened {opened}, expected names starting {case['opens']!r}")
    return problems


def read_all(fd):
    """What a non-blocking pipe holds now."""
    data = b""
    while True:
        try:
            chunk = os.read(fd, 4096)
        except BlockingIOError:
            return data
        if not chunk:
            return data
        data += chunk


def run_case(wine, exe, holder, i, case):
    folder = os.path.join(wine.work, "cases", str(i))
    os.makedirs(folder)
    try:
        RUNNER.check_expressible(case)
    except ValueError as e:
        return [f"table: {e}"]
    target = target_name(case, folder)
    argv = [exe] + [a.replace("@T", target) for a in case["args"]]
    path = prepare(case, folder, target)
    if case.get("absolute"):
        argv = [windows_path(folder, target) if a == target else a for a in argv]
    before = listing(folder)
    held = None
    if case.get("held"):
        held = wine.hold(holder, folder, target) if holder else "no holder program given"
        if isinstance(held, str):
            return [held]
    # A reader of the fifo, there before the program opens it, so that the byte stays.
    reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK) if case.get("target") == "fifo" else None
    out_path, err_path = folder + ".out", folder + ".err"
    console, trace = case.get("target") == "console", "calls" in case
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        try:
            proc = wine.run(argv, folder, out, err, console=console, trace=trace)
        except subprocess.TimeoutExpired:
            if reader is not None:
                os.close(reader)
            return ["the run did not end"]
        finally:
            if held is not None:
                held.stdin.close()
                held.wait(timeout=60)
    with open(out_path, "rb") as f:
        stdout = f.read()
    with open(err_path, "rb") as f:
        stderr = f.read()

    problems = []
    if held is not None and held.returncode != 0:
        problems.append(f"the holder ended with status {held.returncode}")
    if reader is not None:
        got = read_all(reader)
        os.close(reader)
        if got != table.content(case["device_gets"]):
            problems.append(f"the fifo's reader got {got!r}, expected {case['device_gets']!r}")
    if console:
        # The program's messages and the byte all land on the one terminal.
        shown = TERMINAL_CONTROL.sub(b"", stdout)
        if shown != table.content(case["device_gets"]):
            problems.append(f"the console shows {shown!r}, expected {case['device_gets']!r}")
        stdout = b""
    if trace:
        problems += trace_problems(case, stderr)
        stderr = b"".join(line for line in stderr.splitlines(True) if not WINE_DEBUG_LINE.match(line))
    problems += table.outcome_problems(case, stdout, proc.returncode, stderr)
    if listing(folder) != before:
        problems.append(f"folder now holds {listing(folder)}, before {before}")
    if case.get("target", "file") in ("file", "dir"):
        problems += table.target_problems(case, path)
    return problems


def run_table(program, report, label="", holder=None):
    """Runs every Windows case against `program`, each reported under `label` and its name;
    `holder` is the program that holds a target open for the cases that ask for one."""
    found = find_wine()
    if found is None:
        report.case("Wine", ["wine64 or its wineserver is not installed"])
        return
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        # A program path with a blank in it, as under C:\Program Files.
        exe = os.path.join(work, "bin dir", "setbyte.exe")
        os.mkdir(os.path.dirname(exe))
        shutil.copy(program, exe)
        if holder is not None:
            holder = shutil.copy(holder, os.path.join(work, "bin dir", "holder.exe"))
        wine = Wine(work, *found)
        try:
            trouble = wine.start()
            if trouble:
                report.case("Wine prefix", [trouble])
                return
            for i, case in RUNNER.load():
                report.case(label + case["name"], run_case(wine, exe, holder, i, case))
        finally:
            wine.stop()


def main():
    report = table.Report()
    run_table(sys.argv[1], report, holder=sys.argv[2] if len(sys.argv) > 2 else None)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
