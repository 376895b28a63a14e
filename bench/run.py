#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times setbyte against a static C baseline and the tools a user would patch one byte with.

Usage: bench/run.py [--quick] [--output FILE] [BUILD_DIR]

In one run, on a 1 MiB and a 1 GiB sparse target, each command writes byte 41h into the middle
of the file. hyperfine (-N: no shell) times them after warm-up runs; beside its Markdown export
go the median's ratio to the baseline's, the system calls as strace -f -c counts them, the
peak resident memory, and the user-space instructions (callgrind). The Linux program without
the C library for each processor that the build's list of programs names (the host's, and each
other one under qemu-user) gets its size and system calls, and no times: an emulator's times
are its own. So does the MS-DOS program (bench/dos.py), beside its floor, bench/floor_dos.asm,
and the static C baseline built with Open Watcom's own C library, both built with the Open
Watcom 2 the build finds (src/os/dos/install-open-watcom --find; without it the MS-DOS rows are
left out, saying so); its calls are those the scripted DOS records for one patch, where
python3-unicorn is at hand. The Markdown goes to FILE (default: standard output) and, as FILE's
name with .svg for its extension, a chart of the ratios that the Markdown shows; progress goes
to standard error. --quick runs each command a few times only, to prove the script works. Run as root, it
installs the tools it lacks with apt-get.
"""
import argparse
import ctypes
import datetime
import glob
import json
import math
import os
import platform
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree
import xml.sax.saxutils

import dos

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


def listed_programs(build):
    """The build's list of programs (programs.txt): each program's path in the build folder and
    the command that runs it here (its emulator), by name, in the list's order."""
    paths, emulators = {}, {}
    with open(os.path.join(build, "programs.txt"), encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if len(words) < 3:
                continue
            if words[0] == "program":
                paths[words[1]] = words[2]
            elif words[0] == "emulator":
                emulators[words[1]] = words[3:]
    return paths, emulators


def linux_programs(build):
    """Each Linux program without the C library that the build's list of programs names, as
    (processor, path in the build folder, the command that runs it here: [] when it runs on its
    own, else its emulator), in the list's order."""
    paths, emulators = listed_programs(build)
    return [(name[len("linux-"):], path, emulators.get(name, [])) for name, path in paths.items()
            if name.startswith("linux-")]


def emulated_calls(emulator, args):
    """A run's system calls as its emulator's -strace shows them, counted as strace -c counts
    them: the emulator shows each call but the execve that started the program, and exit_group
    never returns."""
    run = subprocess.run(emulator + ["-strace"] + args, check=True, capture_output=True, text=True)
    calls = [line for line in run.stderr.splitlines() if re.match(r"\d+ \w+\(", line)]
    return 1 + sum(not re.match(r"\d+ exit_group\(", line) for line in calls)


def linux_section(build, folder):
    """Each Linux processor's program that is built: its size, and its system calls on a patch
    of each target, the host's under strace, the others' under their emulators."""
    rows = []
    for processor, path, emulator in linux_programs(build):
        exe = os.path.join(build, path)
        if not os.path.exists(exe) or (emulator and not shutil.which(emulator[0])):
            continue
        cells = [processor, f"`build/{path}`", f"{os.path.getsize(exe):,}"]
        for label, size in SIZES:
            log(f"{label}: build/{path}" + (f" under {emulator[0]}" if emulator else ""))
            target = os.path.join(folder, f"linux-{size}.bin")
            with open(target, "wb") as f:
                f.truncate(size)
            args = [exe, target, str(size // 2), str(BYTE)]
            if not patches(emulator + args, target, size // 2):
                sys.exit(f"bench/run.py: build/{path} did not write the byte into the {label} "
                         "target")
            calls = emulated_calls(emulator, args) if emulator else system_calls(args, folder)
            cells.append(str(calls))
        rows.append("| " + " | ".join(cells) + " |")
    if not rows:
        return []
    return ["## The program without a C library on each Linux processor", "",
            "Every processor's program the build made, the host's run as it is and each other one",
            "under its qemu-user emulator, which shows its calls as the program makes them; an",
            "emulator's times are its own and say nothing of the program on its own processor, so",
            "none are given.", "",
            "| Processor | Program | Size [bytes] | "
            + " | ".join(f"System calls, {label}" for label, _ in SIZES) + " |",
            "|:---|:---|---:|" + "---:|" * len(SIZES)] + rows + [""]


# The chart's layout, in pixels, and a colour for each target size.
CHART_WIDTH, LABEL_WIDTH, VALUE_ROOM, ROW_HEIGHT, BAR_HEIGHT = 760, 230, 20, 34, 12
CHART_COLOURS = ["#4c78a8", "#e45756"]


def chart(ratios):
    """The medians' ratios to the baseline's as an SVG picture: a bar for each command and
    target size, from the baseline's 1x to the command's ratio on a scale of doublings, left for
    faster and right for slower. `ratios` is [(target size label, [(command, ratio)...])...]."""
    def text(x, y, words, anchor="start", weight="normal"):
        return (f'<text x="{x:.1f}" y="{y:.1f}" text-anchor="{anchor}" font-weight="{weight}">'
                f"{xml.sax.saxutils.escape(words)}</text>")

    every = [r for _, pairs in ratios for _, r in pairs]
    # Half a doubling of room at least beyond the farthest bars, for their figures.
    low = math.floor(math.log2(min(every)) - 0.5)
    high = math.ceil(math.log2(max(every)) + 0.5)
    left, right = LABEL_WIDTH, CHART_WIDTH - VALUE_ROOM
    top = 70

    def x(ratio):
        return left + (math.log2(ratio) - low) / (high - low) * (right - left)

    names = [name for name, _ in ratios[0][1]]
    bottom = top + ROW_HEIGHT * len(names)
    height = bottom + 50
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{CHART_WIDTH}" height="{height}" '
             f'viewBox="0 0 {CHART_WIDTH} {height}" font-family="sans-serif" font-size="12">',
             f'<rect width="{CHART_WIDTH}" height="{height}" fill="white"/>',
             text(10, 22, "One byte written: each command's median time, as a multiple of the "
                  "static C baseline's", weight="bold")]
    for i, (label, _) in enumerate(ratios):
        parts.append(f'<rect x="{left + 130 * i}" y="36" width="12" height="12" '
                     f'fill="{CHART_COLOURS[i]}"/>')
        parts.append(text(left + 130 * i + 18, 46, f"{label} target"))
    for power in range(low, high + 1):
        at = x(2.0 ** power)
        figure = f"{2.0 ** power:g}×"
        dash = "" if power == 0 else ' stroke-dasharray="3,3"'
        colour = "#333" if power == 0 else "#ccc"
        parts.append(f'<line x1="{at:.1f}" y1="{top - 6}" x2="{at:.1f}" y2="{bottom}" '
                     f'stroke="{colour}"{dash}/>')
        parts.append(text(at, bottom + 16, figure, anchor="middle"))
    parts.append(text((left + right) / 2, bottom + 38, "← faster than the baseline · slower →",
                      anchor="middle"))
    for row, name in enumerate(names):
        y = top + ROW_HEIGHT * row
        parts.append(text(left - 8, y + BAR_HEIGHT + 4, name, anchor="end",
                          weight="bold" if name == OURS else "normal"))
        for i, (_, pairs) in enumerate(ratios):
            ratio = dict(pairs)[name]
            start, end = sorted((x(1.0), x(ratio)))
            bar_y = y + i * (BAR_HEIGHT + 2)
            parts.append(f'<rect x="{start:.1f}" y="{bar_y}" width="{max(end - start, 1):.1f}" '
                         f'height="{BAR_HEIGHT}" fill="{CHART_COLOURS[i]}"/>')
            faster = ratio < 1
            parts.append(text(start - 4 if faster else end + 4, bar_y + BAR_HEIGHT - 2,
                              f"{ratio:.2f}×", anchor="end" if faster else "start"))
    parts.append("</svg>")
    picture = "\n".join(parts) + "\n"
    xml.etree.ElementTree.fromstring(picture)  # well-formed, or no picture at all
    return picture


def first_line(argv):
    try:
        run = subprocess.run(argv, check=False, capture_output=True, text=True)
    except OSError:
        return "?"
    return (run.stdout or run.stderr).strip().splitlines()[0]


def machine(python, watcom_version):
    with open("/proc/cpuinfo", encoding="ascii") as f:
        info = f.read()
    model = re.search(r"model name\s*:\s*(.*)", info)
    virtual = " (virtual machine)" if re.search(r"^flags\s*:.*\bhypervisor\b", info, re.M) else ""
    with open("/proc/meminfo", encoding="ascii") as f:
        memory = int(re.search(r"MemTotal:\s*(\d+)", f.read()).group(1)) // (1 << 20)
    system = platform.freedesktop_os_release().get("PRETTY_NAME", "?") if hasattr(
        platform, "freedesktop_os_release") else "?"
    load = os.getloadavg()[0]
    lines = [
        "## Machine", "",
        f"- {model.group(1) if model else platform.machine()}{virtual}, {os.cpu_count()} logical CPUs, "
        f"{memory} GiB; load average {load:.2f} at the start",
        f"- {system}, Linux {platform.release()}",
        f"- {first_line(['hyperfine', '--version'])}, {first_line(['strace', '-V'])}, "
        f"{first_line(['valgrind', '--version'])}",
        f"- {first_line(['cc', '--version'])}; {first_line(['dd', '--version'])}; "
        f"{first_line(['xxd', '-v'])}; perl {first_line(['perl', '-e', 'print $^V'])}; "
        f"{first_line([python, '-V'])}"]
    if watcom_version:
        lines.append(f"- {watcom_version}")
    return lines + [f"- {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC", ""]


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
    out += machine(python, dos.version())
    ratios = []
    sections = []
    with tempfile.TemporaryDirectory(dir=os.path.join(build, "bench")) as folder:
        for label, size in SIZES:
            target = os.path.join(folder, f"target-{size}.bin")
            with open(target, "wb") as f:
                f.truncate(size)
            rows = commands(build, baseline, floor, python, folder, target, size // 2)
            table, medians = time_all(rows, folder, label, args.quick)
            sections += size_section(label, rows, table, medians, folder, target, size // 2)
            base = medians[[name for name, _ in rows].index(BASELINE)]
            ratios.append((label, [(name, m / base) for (name, _), m in zip(rows, medians)]))
        sections += linux_section(build, folder)
    sections += dos.section(build, listed_programs(build)[0].get("dos"), BYTE, log)
    if args.output:
        # The chart beside the Markdown, which shows it by its name.
        picture = os.path.splitext(args.output)[0] + ".svg"
        with open(picture, "w", encoding="utf-8") as f:
            f.write(chart(ratios))
        out += ["## At a glance", "",
                f"![Each command's median as a multiple of the baseline's, for both targets: "
                f"{OURS} beside the floor and the tools users type instead]"
                f"({os.path.basename(picture)})", ""]
    text = "\n".join(out + sections)
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        print(text, end="")


if __name__ == "__main__":
    main()
