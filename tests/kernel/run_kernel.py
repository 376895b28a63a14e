# SPDX-License-Identifier: MIT
"""Runs the case table's cases for real kernels against the Linux program of each processor,
on that processor's own Debian kernel booted under qemu-system, every processor at once.

Usage: run_kernel.py KERNELS --processor NAME KEY=VALUE... [--processor NAME KEY=VALUE...]
KERNELS is the folder the kernels are fetched into and kept in. Each processor's keys:
program (the program under test), cxx (its cross compiler, which builds the guest's init with
its C library), deb (the Debian architecture the kernel is taken from), suite (the Debian
release it is taken from), package (the kernel's metapackage), image (the image's name under
/boot, a glob), qemu (the qemu-system program), machine, cpu and console (the kernel's console
device), and bios (the firmware, where the machine needs one named); or lacks alone, the file
that would say all this.

Each guest's first process (init.cpp) runs every case in a fresh folder on a tmpfs, as the
case asks (a missing, read-only or full file system's target; a file of GiB made of holes),
and reports each run on the console; the target is then made again here, holes and all, from
what it reported, and held to the table's expectations as every runner's is."""
import concurrent.futures
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

import debian_kernel
import initramfs
import table

HERE = os.path.dirname(os.path.abspath(__file__))
# What a guest can be given: a file system with no room, and the kinds of target a fresh
# folder on it holds. Its cases are the table's that every runner runs and those marked for it.
RUNNER = table.Runner("kernel", set_up=("disk_full",), targets=("file", "dir", "null-device"))
# The most a boot and its cases may take, in seconds, on a machine busy with other boots.
BOOT_TIMEOUT = 600
# The guest's memory, in MiB: a tmpfs takes half of it, and a file of GiB of holes none.
MEMORY = "512"
# prctl()'s option that has the kernel send a process a signal when its parent ends.
PR_SET_PDEATHSIG = 1


def dies_with_us():
    """Has the kernel end qemu when the thread that started it ends, or this script, however
    it ends (killed by ctest's timeout, say), so that no guest is left running."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def script(cases):
    """The cases as the guest's init reads them (init.cpp says how)."""
    lines = [f"clock {int(time.time())}"]
    for number, case in cases:
        lines.append(f"case {number}")
        if case.get("disk_full"):
            lines.append("disk full")
        kind = case.get("target", "file")
        if kind == "dir":
            lines.append("target dir")
        elif kind == "null-device":
            lines.append("target null")
        elif case.get("before") is not None:
            size, data = table.layout(case["before"])
            lines.append(f"size {size}")
            lines += [f"data {at} {piece.hex()}" for at, piece in data]
            lines.append(f"mode {case.get('mode', '0644')}")
            if case.get("stamp_moves"):
                lines.append("stamp")
        if case.get("user") == "unprivileged":
            lines.append(f"user {table.NOBODY}")
        lines += ["arg @T" if word == "@T" else f"arg {os.fsencode(word).hex()}" for word in case["args"]]
        lines.append("run")
    return "\n".join(lines) + "\n"


def parse(console):
    """Each run's report from the console's text: {case number: [lines]}, and whether the
    guest got to the end."""
    runs, current = {}, None
    for line in console.replace("\r", "").splitlines():
        words = line.split(" ")
        if words[0] == "result" and len(words) == 2:
            current = runs.setdefault(int(words[1]), [])
        elif words[0] == "end":
            current = None
        elif current is not None:
            current.append(line)
    return runs, "\ndone\n" in console.replace("\r", "")


def run_problems(case, report, folder):
    """What differs from the case in one run's report: the output and status, the folder's
    names, and the target, made again in `folder` from what the guest saw."""
    fields = {}
    data = []
    for line in report:
        key, _, value = line.partition(" ")
        if key == "data":
            at, hexes = value.split(" ")
            data.append((int(at), bytes.fromhex(hexes)))
        else:
            fields[key] = value
    if "signal" not in fields and "status" not in fields:
        return ["the report has no status: " + " | ".join(report)]
    # A run a signal ended has its status as subprocess gives it, the signal's number negated.
    status = -int(fields["signal"]) if "signal" in fields else int(fields["status"])
    problems = table.outcome_problems(case, bytes.fromhex(fields.get("stdout", "")), status,
                                      bytes.fromhex(fields.get("stderr", "")))
    kind = case.get("target", "file")
    before = ["T.BIN"] if kind == "dir" or (kind == "file" and case.get("before") is not None) else []
    listing = sorted(bytes.fromhex(h).decode("latin-1") for h in fields.get("listing", "").split())
    if listing != before:
        problems.append(f"folder now holds {listing}, before {before}")
    path = os.path.join(folder, "T.BIN")
    if "dir" in fields:
        os.mkdir(path)
        if fields["dir"] == "full":
            open(os.path.join(path, "left"), "w", encoding="utf-8").close()
    elif "file" in fields:
        size, stamp = (int(v) for v in fields["file"].split(" "))
        with open(path, "wb") as f:
            for at, piece in data:
                f.seek(at)
                f.write(piece)
            f.truncate(size)
        os.utime(path, (stamp, stamp))
    return problems + table.target_problems(case, path)


def boot(name, keys, kernels, cases):
    """Boots processor `name`'s kernel on its program and the cases: (what to report of each
    case, a line on the boot)."""
    if "lacks" in keys:
        return [(f"{name}: the kernel to boot", [f"no {keys['lacks']}, which says how it boots"])], \
            f"{name}: not booted"
    started = time.monotonic()
    try:
        image, package = debian_kernel.fetch(os.path.join(kernels, name), keys["deb"], keys["suite"],
                                             keys["package"], keys["image"])
    except (RuntimeError, OSError, ValueError) as e:
        return [(f"{name}: the kernel", [str(e)])], f"{name}: no kernel"
    fetched = time.monotonic() - started
    with tempfile.TemporaryDirectory() as scratch:
        init = os.path.join(scratch, "init")
        built = subprocess.run([keys["cxx"], "-std=c++17", "-O2", "-static", "-fno-exceptions",
                                "-fno-rtti", "-o", init, os.path.join(HERE, "init.cpp")],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
        if built.returncode != 0:
            return [(f"{name}: the init", [built.stdout.decode(errors="replace")])], f"{name}: no init"
        with open(init, "rb") as f, open(keys["program"], "rb") as g:
            init_bytes, program = f.read(), g.read()
        archive = os.path.join(scratch, "initramfs.cpio")
        initramfs.write(archive, [("dir", "dev"), ("char", "dev/console", 5, 1),
                                  ("char", "dev/null", 1, 3), ("dir", "cases"),
                                  ("file", "init", init_bytes, 0o755),
                                  ("file", "setbyte", program, 0o755),
                                  ("file", "cases.txt", script(cases).encode(), 0o644)])
        # The console on standard output, no display and no network card (whose firmware a
        # machine may lack); only the kernel's emergencies on the console, so that none breaks
        # into a report's line; a panic (an init that dies) restarts the guest at once, and
        # -no-reboot ends it then.
        argv = [keys["qemu"], "-M", keys["machine"], "-cpu", keys["cpu"], "-m", MEMORY,
                "-nographic", "-vga", "none", "-nic", "none", "-no-reboot",
                "-kernel", image, "-initrd", archive,
                "-append", f"console={keys['console']} loglevel=1 panic=-1"]
        if "bios" in keys:
            argv += ["-bios", keys["bios"]]
        booted = time.monotonic()
        try:
            run = subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, timeout=BOOT_TIMEOUT, check=False,
                                 preexec_fn=dies_with_us)
            console = run.stdout.decode("latin-1")
        except subprocess.TimeoutExpired as e:
            console = (e.stdout or b"").decode("latin-1") + f"\n(no end after {BOOT_TIMEOUT} s)"
        seconds = time.monotonic() - booted
        runs, finished = parse(console)
        results = []
        if not finished:
            results.append((f"{name}: the guest ran every case and powered off",
                            ["the console's last lines:"] + console.replace("\r", "").splitlines()[-25:]))
        for number, case in cases:
            if number not in runs:
                if finished:
                    results.append((f"{name}: {case['name']}", ["no report of the run"]))
                continue
            with tempfile.TemporaryDirectory() as folder:
                results.append((f"{name}: {case['name']}", run_problems(case, runs[number], folder)))
    return results, (f"{name}: {package} under {os.path.basename(keys['qemu'])} -M {keys['machine']}:"
                     f" {len(runs)} cases in {seconds:.1f} s of boot (the kernel taken in {fetched:.1f} s)")


def processors(words):
    """{name: {key: value}} from the --processor groups of the command line."""
    found, keys = {}, None
    for word in words:
        if word == "--processor":
            keys = None
        elif keys is None:
            keys = found.setdefault(word, {})
        else:
            key, _, value = word.partition("=")
            keys[key] = value
    return found


def main():
    kernels = os.path.abspath(sys.argv[1])
    wanted = processors(sys.argv[2:])
    report = table.Report()
    cases = []
    for number, case in RUNNER.load():
        try:
            RUNNER.check_expressible(case)
            cases.append((number, case))
        except ValueError as e:
            report.case(case["name"], [f"table: {e}"])
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(wanted) or 1) as pool:
        boots = [pool.submit(boot, name, keys, kernels, cases) for name, keys in wanted.items()]
        for done in boots:
            results, line = done.result()
            for name, problems in results:
                report.case(name, problems)
            print(line)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
