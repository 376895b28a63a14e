# SPDX-License-Identifier: MIT
"""The benchmark's MS-DOS rows: SETBYTE.COM's size beside its floor (bench/floor_dos.asm, its
behaviour written by hand in 8086 code) and beside the static C baseline (bench/baseline.c)
built with Open Watcom's own C library as a small-model .COM, both built here with the Open
Watcom 2 the build finds; and the interrupt 21h calls of one patch, as the scripted DOS records
them, for each program it can run."""
import os
import subprocess
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTED_DOS = os.path.join(HERE, "..", "tests", "scripted_dos")
E2E = os.path.join(HERE, "..", "tests", "e2e")
# What says where the build and scripts/test find Open Watcom, with --find.
INSTALLER = os.path.join(HERE, "..", "src", "os", "dos", "install-open-watcom")
FLOOR = "floor: by hand, 8086 code"
CLASSIC = "baseline: static C, Open Watcom's C library"
# The one patch: the middle byte of a 1 MiB file, the least of the native targets.
TARGET_SIZE = 1 << 20


def open_watcom():
    """The Open Watcom 2 folder the build finds (WATCOM, a wpp on the PATH, the default
    prefix), as the installer's --find prints it; None where there is none."""
    run = subprocess.run([INSTALLER, "--find"], check=False, capture_output=True, text=True)
    found = run.stdout.strip()
    return found[len("WATCOM="):] if run.returncode == 0 and found.startswith("WATCOM=") else None


def build_references(watcom, out):
    """The floor and the C baseline as .COM files, built into `out`."""
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, WATCOM=watcom, INCLUDE=os.path.join(watcom, "h"),
               PATH=os.path.join(watcom, "binl64") + os.pathsep + os.environ.get("PATH", ""))

    def run(*argv):
        subprocess.run(argv, check=True, cwd=out, env=env, stdout=sys.stderr)

    run("wasm", "-q", "-zq", os.path.join(HERE, "floor_dos.asm"), "-fo=floor_dos.obj")
    run("wlink", "option", "quiet", "format", "dos", "com", "name", "FLOOR.COM",
        "file", "floor_dos.obj")
    # C99 for the baseline's declarations after a statement; -bcl=com: the small model's
    # start-up and C library, linked as a .COM.
    run("wcl", "-q", "-za99", "-os", "-bcl=com", "-fe=BASELINE.COM",
        os.path.join(HERE, "baseline.c"))
    return os.path.join(out, "FLOOR.COM"), os.path.join(out, "BASELINE.COM")


def patch_calls(com, byte, machine):
    """The interrupt 21h calls of one patch by the .COM at `com` on the scripted DOS, which
    must leave `byte` in the middle of the target."""
    with open(com, "rb") as f:
        image = f.read()
    middle = TARGET_SIZE // 2
    run = machine.Machine(image, f" T.BIN {middle} {byte}".encode("ascii"),
                          {"T.BIN": machine.File(bytes(TARGET_SIZE))}).go()
    if run.problems or run.status != 0 or run.files["T.BIN"][middle] != byte:
        sys.exit(f"bench/run.py: {com} did not patch on the scripted DOS: status {run.status}, "
                 f"{run.problems}")
    return len(run.calls)


def scripted_dos(log):
    """The scripted DOS's machine module, or None with one line to `log` where it can't load."""
    sys.path.insert(0, SCRIPTED_DOS)
    try:
        import machine  # here, not at the top: only the MS-DOS rows need unicorn
    except ImportError:
        log("bench/run.py: the MS-DOS rows without their calls: python3-unicorn is missing")
        return None
    return machine


def check_floor(floor):
    """The floor must pass the scripted DOS's case table, as SETBYTE.COM does, to be its floor."""
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([E2E, os.environ.get("PYTHONPATH", "")]))
    run = subprocess.run([sys.executable, os.path.join(SCRIPTED_DOS, "run_table.py"), floor],
                         check=False, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        failed = [line for line in run.stdout.splitlines() if line.startswith("FAIL")]
        sys.exit(f"bench/run.py: {floor} fails the scripted DOS's case table: {failed[:3]}")


def section(build, ours, byte, log):
    """The Markdown of the MS-DOS rows for the program at `ours` (its path in the build
    folder, None where the build lists none), or [] with one line to `log` saying why there
    are none."""
    if ours is None or not os.path.exists(os.path.join(build, ours)):
        log("bench/run.py: no MS-DOS rows: the build made no MS-DOS program")
        return []
    watcom = open_watcom()
    if watcom is None:
        log("bench/run.py: no MS-DOS rows: Open Watcom 2 not found (set WATCOM, or install it "
            "with src/os/dos/install-open-watcom)")
        return []
    floor, classic = build_references(watcom, os.path.join(build, "bench", "dos"))
    machine = scripted_dos(log)
    if machine:
        check_floor(floor)
    programs = [(f"build/{ours}", os.path.join(build, ours)), (FLOOR, floor), (CLASSIC, classic)]
    least = os.path.getsize(floor)
    rows = []
    for name, path in programs:
        size = os.path.getsize(path)
        # The C library's start-up asks DOS for more than the scripted DOS answers.
        calls = patch_calls(path, byte, machine) if machine and path != classic else None
        rows.append(f"| `{name}` | {size:,} | {size / least:.2f} | "
                    f"{'–' if calls is None else calls} |")
    if machine:
        passes = "; it passes the case table on the scripted DOS"
        calls = ("The calls are those the scripted DOS records for one patch, the middle byte "
                 f"of a {TARGET_SIZE >> 20} MiB file (the C library's start-up asks for more "
                 "than it answers).")
    else:
        passes, calls = "", "The scripted DOS was not at hand to count the calls."
    about = ("Its size beside its floor, `bench/floor_dos.asm`: the same behaviour written by "
             "hand in 8086 code (the calls, their order, the messages and the statuses"
             f"{passes}), and beside `bench/baseline.c`, the four calls unchecked, "
             "built with Open Watcom's own C library as a small-model `.COM`. "
             f"{calls} An emulator's times are its own, so none are given.")
    return ["## The MS-DOS program", ""] + textwrap.wrap(about, 88) + ["",
            "| Program | Size [bytes] | × floor | Interrupt 21h calls |",
            "|:---|---:|---:|---:|"] + rows + [""]


def version():
    """Open Watcom's C compiler's name and version, as its banner gives them, or None without
    it."""
    watcom = open_watcom()
    if watcom is None:
        return None
    run = subprocess.run([os.path.join(watcom, "binl64", "wcc")], check=False,
                         capture_output=True, text=True, stdin=subprocess.DEVNULL)
    lines = (run.stdout + run.stderr).splitlines()
    return " ".join(lines[:2]) if lines else None
