# SPDX-License-Identifier: MIT
"""The release made twice and compared: first in the build folder, then from its own source
archive unpacked into another folder and built there under another umask, time zone and locale,
with git nowhere in reach of the tree. Both must publish the same files with the same SHA256SUMS;
on a difference it names the files that differ and shows diffoscope's account of each where
diffoscope is installed. On the way: the release holds exactly the files the build names,
`sha256sum -c` passes in it, and the source archive holds every file of the commit checked out
with fixed owner, modes and time.

Usage: release_test.py CMAKE BUILD_DIR SOURCE_DIR VERSION FILE..."""
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile

import table

# The first build's surroundings, and the second's: every one of them differs.
FIRST = {"umask": 0o022, "TZ": "UTC0", "LC_ALL": "C"}
SECOND = {"umask": 0o002, "TZ": "XYZ-14", "LC_ALL": "C.UTF-8"}
# What the second build takes from the first's cache, so that both build the same thing.
KEPT = ("CMAKE_BUILD_TYPE", "CMAKE_C_COMPILER", "CMAKE_CXX_COMPILER", "SETBYTE_MAINTAINER",
        "SETBYTE_HOMEPAGE", "SETBYTE_WITHOUT")
DIFFOSCOPE_LINES = 60


def run(argv, surroundings, **kwargs):
    env = dict(os.environ, TZ=surroundings["TZ"], LC_ALL=surroundings["LC_ALL"],
               **surroundings.get("env", {}))
    return subprocess.run(argv, env=env, umask=surroundings["umask"], stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, check=False, **kwargs)


def make_release(cmake, build, surroundings):
    """Builds the release target in `build`; returns its folder, or None and why not."""
    made = run([cmake, "--build", build, "--target", "release", "-j", str(os.cpu_count() or 2)],
               surroundings)
    if made.returncode != 0:
        return None, f"the release target failed:\n{made.stdout[-3000:]}{made.stderr[-3000:]}"
    return os.path.join(build, "release"), None


def sums(folder):
    with open(os.path.join(folder, "SHA256SUMS"), encoding="ascii") as f:
        return dict(reversed(line.split("  ", 1)) for line in f.read().splitlines())


def release_problems(folder, expected):
    """The folder holds the files named and SHA256SUMS, which lists them in order and checks."""
    held = sorted(os.listdir(folder))
    want = sorted(expected + ["SHA256SUMS"])
    problems = [] if held == want else [f"holds {held}, expected {want}"]
    with open(os.path.join(folder, "SHA256SUMS"), encoding="ascii") as f:
        names = [line.split("  ", 1)[-1] for line in f.read().splitlines()]
    if names != sorted(expected):
        problems.append(f"SHA256SUMS lists {names}, expected {sorted(expected)}")
    checked = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=folder, capture_output=True,
                             text=True, check=False)
    if checked.returncode != 0:
        problems.append(f"sha256sum -c: {checked.stdout}{checked.stderr}")
    return problems


def tracked(source):
    """The files of the commit checked out in `source` (the archive holds the commit, not the
    working tree), or None where it is not the top of a checkout."""
    top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True, check=False)
    if top.returncode != 0 or os.path.realpath(top.stdout.strip()) != os.path.realpath(source):
        return None
    listed = subprocess.run(["git", "-C", source, "ls-tree", "-r", "--name-only", "-z", "HEAD"],
                            capture_output=True, check=True)
    return [n for n in listed.stdout.decode().split("\0") if n]


def archive_problems(archive, prefix, source):
    """The commit's files and MANIFEST under PREFIX/, owned by root, 0644 or 0755, one time."""
    with tarfile.open(archive) as tar:
        members = tar.getmembers()
    problems = []
    files = sorted(m.name[len(prefix) + 1:] for m in members if m.isfile())
    if not all(m.name == prefix or m.name.startswith(prefix + "/") for m in members):
        problems.append(f"not all under {prefix}/")
    names = [m.name for m in members]
    if names != sorted(names, key=lambda n: n.rstrip("/")):
        problems.append("names not in order")
    files_tracked = tracked(source)
    if files_tracked is not None and files != sorted(files_tracked + ["MANIFEST"]):
        extra = sorted(set(files) - set(files_tracked) - {"MANIFEST"})
        missing = sorted(set(files_tracked) - set(files))
        problems.append(f"not the commit's files and MANIFEST: extra {extra}, missing {missing}")
    if ".git" in {n.split("/")[1] for n in names if "/" in n}:
        problems.append("holds .git")
    odd = [m.name for m in members if (m.uid, m.gid) != (0, 0) or m.mode not in (0o644, 0o755)]
    if odd:
        problems.append(f"owner not root or mode not 0644 or 0755: {odd[:5]}")
    if len({m.mtime for m in members}) != 1:
        problems.append("more than one time stamp")
    return problems


def cache_values(build):
    values = {}
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            name, _, rest = line.partition(":")
            if name in KEPT and "=" in rest:
                values[name] = rest.split("=", 1)[1].rstrip("\n")
    return values


def rebuild(cmake, build, archive, work):
    """Unpacks the archive into `work` and makes its release there; returns the folder, why not."""
    with tarfile.open(archive) as tar:
        tar.extractall(work)
    source = os.path.join(work, os.listdir(work)[0])
    # git finds no checkout above the tree, wherever the temporary folder is.
    surroundings = dict(SECOND, env={"GIT_CEILING_DIRECTORIES": work})
    second = os.path.join(source, "build")
    defines = [f"-D{k}={v}" for k, v in cache_values(build).items()]
    configured = run([cmake, "-S", source, "-B", second, "-DBUILD_TESTING=OFF"] + defines,
                     surroundings)
    if configured.returncode != 0:
        return None, f"configure failed:\n{configured.stdout[-3000:]}{configured.stderr[-3000:]}"
    return make_release(cmake, second, surroundings)


def difference_problems(first, second):
    """Which files differ between two releases, with diffoscope's account where it is there."""
    a, b = sums(first), sums(second)
    if a == b:
        return []
    problems = [f"{n}: {a.get(n, 'absent')} here, {b.get(n, 'absent')} from the archive"
                for n in sorted(set(a) | set(b)) if a.get(n) != b.get(n)]
    diffoscope = shutil.which("diffoscope")
    for name in sorted(n for n in set(a) & set(b) if a[n] != b[n]):
        if diffoscope is None:
            problems.append("(install diffoscope to see why)")
            break
        shown = subprocess.run([diffoscope, "--text", "-", "--no-progress",
                                os.path.join(first, name), os.path.join(second, name)],
                               capture_output=True, text=True, check=False)
        lines = shown.stdout.splitlines()
        problems += [f"diffoscope {name}:"] + lines[:DIFFOSCOPE_LINES]
        if len(lines) > DIFFOSCOPE_LINES:
            problems.append(f"... {len(lines) - DIFFOSCOPE_LINES} more lines")
    return problems


def main():
    cmake, build, source, version = sys.argv[1:5]
    expected = [os.path.basename(f) for f in sys.argv[5:]]
    report = table.Report()
    first, why = make_release(cmake, build, FIRST)
    report.case("the release in the build folder", [why] if why else [])
    if first is None:
        return report.finish()
    report.case("its files and SHA256SUMS", release_problems(first, expected))
    prefix = f"setbyte-{version}"
    archive = os.path.join(first, prefix + ".tar.gz")
    if not os.path.isfile(archive):
        report.case("the source archive", [f"no {os.path.basename(archive)}"])
        return report.finish()
    report.case("the source archive", archive_problems(archive, prefix, source))
    with tempfile.TemporaryDirectory() as work:
        second, why = rebuild(cmake, build, archive, os.path.join(work, "elsewhere"))
        report.case("the release from the unpacked source archive, umask 002, TZ and LC_ALL "
                    "changed", [why] if why else [])
        if second is not None:
            report.case("the same SHA256SUMS both times", difference_problems(first, second))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
