#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times setbyte against a static C baseline and the tools a user would patch one byte with.

Usage: bench/run.py [--quick] [--output FILE] [BUILD_DIR]

In one run, on a 1 MiB and a 1 GiB sparse target, each command writes byte 41h into the middle
of the file. hyperfine (-N: no shell) times them after warm-up runs; beside its Markdown export
go the median's ratio to the baseline's, the system calls as strace -f -c counts them, the
peak resident memory, and the user-space instructions (callgrind). The programs built for other
processors (build/<processor>/setbyte) get their size and system calls under qemu-user, and no
times: an emulator's times are its own. The Markdown goes to FILE
(default: standard output), progress to standard error. --quick runs each command a few times
only, to prove the script works. Run as root, it installs the tools it lacks with apt-get.
"""
import argparse
import ctypes
import datetime
import glob
import json
import os
import platform
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = {"hyperfine": "hyperfine", "valgrind": "valgrind", "strace": "strace", "xxd": "xxd",
         "cc": "gcc", "perl": "perl", "dd": "coreutils"}
SIZES = [("1 MiB", 1 << 20), ("1 GiB", 1 << 30)]
BYTE = 0x41
OURS = "build/setbyte"
BASELINE = "baseline: static C, the four calls"
FLOOR = "floor: static, exit only"
PERL = 'open(my $f, "+<", $ARGV[0]) or die; seek($f, $ARGV[1], 0); print $f "A"; close($f) or die'
PYTHON = ("import os, sys; f = os.open(sys.argv[1], os.O_RDWR); "
          "os.pwrite(f, b'A', int(sys.argv[2])); os.close(f)")


def log(text):
    print(text, file=sys.stderr, flush=True)


def install_missing():
    python = "/usr/bin/python3"
    missing = {pkg for tool, pkg in TOOLS.items() if not shutil.which(tool)}
    if not os.path.exists(python):
        missing.add("python3")
    if not glob.glob("/usr/lib/*/libc.a") + glob.glob("/usr/lib/libc.a"):
        missing.add("libc6-dev")  # for the static baseline
    missing = sorted(missing)
    if not missing:
        return python
    if os.geteuid() != 0:
        sys.exit(f"bench/run.py: please install: {' '.join(missing)}")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-q"], check=True, env=env, stdout=sys.stderr)
    subprocess.run(["apt-get", "install", "-y", "-q", "--no-install-recommends"] + missing,
                   check=True, env=env, stdout=sys.stderr)
    return python


def build_references(out):
    """The static C baseline and the floor, built from bench/ into `out`."""
    os.makedirs(out, exist_ok=True)
    baseline, floor = os.path.join(out, "baseline"), os.path.join(out, "floor")
    subprocess.run(["cc", "-O2", "-static", "-o", baseline, os.path.join(HERE, "baseline.c")], check=True)
    subprocess.run(["cc", "-nostdlib", "-static", "-o", floor, os.path.join(HERE, "floor.S")], check=True)
    return baseline, floor


def commands(build, baseline, floor, python, folder, target, offset):
    """(name, argv) for each row; every argv but the floor's writes BYTE at `offset` of `target`."""
    one_byte = os.path.join(folder, "byte.bin")
    with open(one_byte, "wb") as f:
        f.write(bytes([BYTE]))
    hex_dump = os.path.join(folder, f"patch-{offset}.hex")
    with open(hex_dump, "w", encoding="ascii") as f:
        f.write(f"{offset:08x}: {BYTE:02x}\n")
    return [
        (OURS, [os.path.join(build, "setbyte"), target, str(offset), str(BYTE)]),
        ("build/setbyte-posix", [os.path.join(build, "setbyte-posix"), target, str(offset), str(BYTE)]),
        (BASELINE, [baseline, target, str(offset), str(BYTE)]),
        ("dd conv=notrunc", ["dd", f"if={one_byte}", f"of={target}", "bs=1", f"seek={offset}", "count=1",
                             "conv=notrunc", "status=none"]),
        ("xxd -r", ["xxd", "-r", hex_dump, target]),
        ("perl", ["perl", "-e", PERL, target, str(offset)]),
        ("python3 -S -I, os.pwrite", [python, "-S", "-I", "-c", PYTHON, target, str(offset)]),
        (FLOOR, [floor]),
    ]


def patches(argv, target, offset):
    """Whether one run of `argv` puts BYTE at `offset` of `target` and leaves its size alone."""
    size = os.path.getsize(target)
    with open(target, "r+b") as f:
        f.seek(offset)
        f.write(b"\0")
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    with open(target, "rb") as f:
        f.seek(offset)
        return f.read(1) == bytes([BYTE]) and os.path.getsize(target) == size


def system_calls(argv, folder):
    summary = os.path.join(folder, "strace.txt")
    subprocess.run(["strace", "-f", "-c", "-o", summary] + argv, check=True, stdout=subprocess.DEVNULL)
    with open(summary, encoding="ascii") as f:
        total = [line.split() for line in f if line.rstrip().endswith(" total")]
    return int(total[0][3])


def peak_resident_kib(argv):
    """The program's own peak (VmHWM), read while ptrace holds it at its exit. The kernel's
    ru_maxrss would not do: it counts the memory of the process that forked it, before exec."""
    libc = ctypes.CDLL(None, use_errno=True)
    traceme, cont, setoptions, o_traceexit, event_exit = 0, 7, 0x4200, 0x40, 6
    pid = os.fork()
    if pid == 0:
        try:
            os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
            libc.ptrace(traceme, 0, None, None)
            os.execvp(argv[0], argv)
        finally:
            os._exit(127)
    peak = None
    _, status = os.waitpid(pid, 0)  # stopped at the exec
    libc.ptrace(setoptions, pid, None, ctypes.c_void_p(o_traceexit))
    libc.ptrace(cont, pid, None, None)
    while True:
        _, status = os.waitpid(pid, 0)
        if not os.WIFSTOPPED(status):
            break
        signal = 0
        if status >> 8 == (event_exit << 8) | 5:  # SIGTRAP with the exit event
            with open(f"/proc/{pid}/status", encoding="ascii") as f:
                peak = int(re.search(r"VmHWM:\s*(\d+) kB", f.read()).group(1))
        elif os.WSTOPSIG(status) != 5:
            signal = os.WSTOPSIG(status)
        libc.ptrace(cont, pid, None, ctypes.c_void_p(signal))
    if os.waitstatus_to_exitcode(status) != 0 or peak is None:
        raise subprocess.CalledProcessError(os.waitstatus_to_exitcode(status), argv)
    return peak


def user_instructions(argv):
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                          "--trace-children=yes"] + argv,
                         check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return sum(int(n) for n in re.findall(r"Collected : (\d+)", run.stderr))


def time_all(rows, folder, label, quick):
    """hyperfine over every row: its Markdown table (lines) and each row's median in seconds."""
    stem = os.path.join(folder, label.replace(" ", ""))
    warmup, runs = ("2", "5") if quick else ("200", "2000")
    argv = ["hyperfine", "-N", "--warmup", warmup, "--runs", runs, "--style", "basic",
            "--export-json", stem + ".json", "--export-markdown", stem + ".md"]
    for name, command in rows:
        argv += ["-n", name, shlex.join(command)]
    subprocess.run(argv, check=True, stdout=sys.stderr)
    with open(stem + ".json", encoding="utf-8") as f:
        medians = [r["median"] for r in json.load(f)["results"]]
    with open(stem + ".md", encoding="utf-8") as f:
        table = [line.rstrip("\n") for line in f if line.startswith("|")]
    return table, medians


def size_section(label, rows, table, medians, folder, target, offset):
    names = [name for name, _ in rows]
    base = medians[names.index(BASELINE)]
    extra = [("Median [µs]", "---:"), ("× baseline", "---:"), ("System calls", "---:"),
             ("Peak RSS [KiB]", "---:"), ("User instructions", "---:")]
    lines = [table[0] + " " + " | ".join(h for h, _ in extra) + " |",
             table[1] + "|".join(a for _, a in extra) + "|"]
    for (name, argv), median, row in zip(rows, medians, table[2:]):
        log(f"{label}: {name}: strace, peak memory, callgrind")
        if name != FLOOR and not patches(argv, target, offset):
            sys.exit(f"bench/run.py: {name} did not write the byte into the {label} target")
        cells = [f"{median * 1e6:.0f}", f"{median / base:.2f}", str(system_calls(argv, folder)),
                 str(peak_resident_kib(argv)), f"{user_instructions(argv):,}"]
        lines.append(row + " " + " | ".join(cells) + " |")
    ours = medians[names.index(OURS)]
    others = [m for m, name in zip(medians, names) if name not in (OURS, FLOOR)]
    verdict = (f"{OURS}: {ours / base:.2f} × the baseline's median; "
               f"{'faster' if ours < min(others) else 'not faster'} than every other tool.")
    return [f"## One byte into the middle of a {label} sparse file", ""] + lines + ["", verdict, ""]


def emulated(build):
    """The Linux programs for other processors, as (path in the build folder, emulator command):
    each that the build's list of programs (programs.txt) says runs here through an emulator."""
    found = []
    with open(os.path.join(build, "programs.txt"), encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words[:1] == ["emulator"] and words[1].startswith("linux-"):
                found.append((words[2], words[3:]))
    return found


def emulated_section(build, folder):
    """Each program for another processor that is built: its size, and its system calls (as
    strace -c counts them: execve in, exit_group out) as its emulator's -strace shows them."""
    rows = []
    for path, emulator in emulated(build):
        exe = os.path.join(build, path)
        if not os.path.exists(exe) or not shutil.which(emulator[0]):
            continue
        cells = [f"`build/{path}`", f"{os.path.getsize(exe):,}"]
        for label, size in SIZES:
            log(f"{label}: build/{path} under {emulator[0]}")
            target = os.path.join(folder, f"emulated-{size}.bin")
            with open(target, "wb") as f:
                f.truncate(size)
            args = [exe, target, str(size // 2), str(BYTE)]
            if not patches(emulator + args, target, size // 2):
                sys.exit(f"bench/run.py: build/{path} did not write the byte into the "
                         f"{label} target")
            run = subprocess.run(emulator + ["-strace"] + args, check=True, capture_output=True, text=True)
            # The emulator shows each call but the execve that started the program.
            calls = [line for line in run.stderr.splitlines() if re.match(r"\d+ \w+\(", line)]
            cells.append(str(1 + sum(not re.match(r"\d+ exit_group\(", line) for line in calls)))
        rows.append("| " + " | ".join(cells) + " |")
    if not rows:
        return []
    return ["## The programs for other processors", "",
            "Run here under qemu-user, whose times are the emulator's and say nothing of the program",
            "on its own processor, so none are given.", "",
            "| Program | Size [bytes] | " + " | ".join(f"System calls, {label}" for label, _ in SIZES) + " |",
            "|:---|---:|" + "---:|" * len(SIZES)] + rows + [""]


def first_line(argv):
    try:
        run = subprocess.run(argv, check=False, capture_output=True, text=True)
    except OSError:
        return "?"
    return (run.stdout or run.stderr).strip().splitlines()[0]


def machine(python):
    with open("/proc/cpuinfo", encoding="ascii") as f:
        info = f.read()
    model = re.search(r"model name\s*:\s*(.*)", info)
    virtual = " (virtual machine)" if re.search(r"^flags\s*:.*\bhypervisor\b", info, re.M) else ""
    with open("/proc/meminfo", encoding="ascii") as f:
        memory = int(re.search(r"MemTotal:\s*(\d+)", f.read()).group(1)) // (1 << 20)
    system = platform.freedesktop_os_release().get("PRETTY_NAME", "?") if hasattr(
        platform, "freedesktop_os_release") else "?"
    load = os.getloadavg()[0]
    return [
        "## Machine", "",
        f"- {model.group(1) if model else platform.machine()}{virtual}, {os.cpu_count()} logical CPUs, "
        f"{memory} GiB; load average {load:.2f} at the start",
        f"- {system}, Linux {platform.release()}",
        f"- {first_line(['hyperfine', '--version'])}, {first_line(['strace', '-V'])}, "
        f"{first_line(['valgrind', '--version'])}",
        f"- {first_line(['cc', '--version'])}; {first_line(['dd', '--version'])}; "
        f"{first_line(['xxd', '-v'])}; perl {first_line(['perl', '-e', 'print $^V'])}; "
        f"{first_line([python, '-V'])}",
        f"- {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC", ""]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--output")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    python = install_missing()
    baseline, floor = build_references(os.path.join(build, "bench"))
    runs = "a few runs" if args.quick else "2,000 runs after 200 warm-up runs"
    out = ["# Benchmarks", "",
           f"`bench/run.py`, {runs} of each command with `hyperfine -N`; the whole process from",
           "start to end, one byte written into the middle of the file. The ratio is of the",
           "medians. System calls are as `strace -f -c` counts them: execve in, exit_group (which",
           "never returns) out. Peak RSS is the process's own high-water mark at its exit; user",
           "instructions are callgrind's count, which leaves out the last few before the end. The",
           "floor is no tool: a static program that only exits, the least any process costs here.",
           ""]
    out += machine(python)
    with tempfile.TemporaryDirectory(dir=os.path.join(build, "bench")) as folder:
        for label, size in SIZES:
            target = os.path.join(folder, f"target-{size}.bin")
            with open(target, "wb") as f:
                f.truncate(size)
            rows = commands(build, baseline, floor, python, folder, target, size // 2)
            table, medians = time_all(rows, folder, label, args.quick)
            out += size_section(label, rows, table, medians, folder, target, size // 2)
        out += emulated_section(build, folder)
    text = "\n".join(out)
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        print(text, end="")


if __name__ == "__main__":
    main()
