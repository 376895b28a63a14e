# SPDX-License-Identifier: MIT
"""Checks src/os/dos/install-open-watcom up to Open Watcom's own build (a dozen minutes):
with a copy of the script beside a pin of the test's own, naming a small source tree the test
commits to a git repository of its own, the script takes that tree (unpacked, with an optional
file absent, or as the repository) and installs what a stand-in of Open Watcom's build makes,
in Open Watcom's layout and nothing more; it refuses a tree with one byte changed, a file added
or a file the tree's .gitignore names missing, an archive whose SHA-256 is not the pinned one,
and a prefix already in use, and with nothing at hand says how to get the sources; --find
names WATCOM, the folder above a wpp on the PATH, the pin's prefix, or nothing. The real pin
is used where nothing gets past the check: a tree that is not the pinned commit is refused. All
in a scratch folder; the script's default prefix is never touched.

Usage: install_open_watcom_test.py SCRIPT"""
import hashlib
import os
import pathlib
import shutil
import stat
import subprocess
import sys
import tarfile
import tempfile

NOTHING_AT_HAND = 3  # the script's status with no sources at hand
REFUSED = 1

# What the stand-in build writes under rel/: what the prefix gets, and beside it what it must not.
INSTALLED = ["binl64/wpp", "binl64/wppi8601.int", "binl64/wcc", "binl64/wcci8601.int",
             "binl64/wcl", "binl64/wasm", "binl64/wlink", "binl64/wlink.lnk", "binl64/wlib",
             "h/stdio.h", "h/sys/types.h", "lib286/dos/clibs.lib", "lib286/dos/cstart_t.obj",
             "lib286/plibs.lib", "lib286/plbxs.lib", "lib286/cplxs.lib", "lib286/maths.lib",
             "lib286/math87s.lib", "lib286/emu87.lib", "lib286/noemu87.lib",
             "license.txt"]  # the last from the sources, not the build
NOT_INSTALLED = ["binl64/wd", "binw/wpp.exe", "h/nt/windows.h", "lib286/win/clibl.lib",
                 "lib386/dos/clib3r.lib"]

# Open Watcom's environment script and build, as far as the install script uses them: the
# stand-in records how it was run, and the rel step writes the files above.
SETVARS = 'export OWROOT="$(pwd)"\nexport PATH="$OWROOT/build/binbuild:$PATH"\n'
BUILD_SH = '#!/bin/sh\necho "build.sh $* OWTOOLS=$OWTOOLS OWDOCBUILD=$OWDOCBUILD ' \
           'OWGUINOBUILD=$OWGUINOBUILD" >>"$SETBYTE_TEST_STEPS"\n'
BUILDER = '#!/bin/sh\necho "builder $* in ${PWD#"$OWROOT"/}" >>"$SETBYTE_TEST_STEPS"\n' \
          'if [ "$*" = "rel os_linux cpu_x64 .and os_dos cpu_i86 .and .or" ]; then\n' \
          '  for f in ' + " ".join(INSTALLED[:-1] + NOT_INSTALLED) + '; do\n' \
          '    mkdir -p "$(dirname "$OWROOT/rel/$f")"; echo "$f" >"$OWROOT/rel/$f"\n' \
          '    chmod 755 "$OWROOT/rel/$f"\n  done\nfi\n'
# The projects whose rel step it runs, each limited to the Linux x86-64 tools and the 16-bit
# DOS libraries, after the headers'.
PROJECTS = ["watcom", "clib", "mathlib", "cpplib", "fpuemu", "causeway", "wres", "orl", "owl",
            "dwarf", "cfloat", "wasm", "nwlib", "wl", "cg", "cc", "plusplus", "wcl"]
STEPS = ["build.sh boot OWTOOLS=GCC OWDOCBUILD=0 OWGUINOBUILD=1", "builder rel in bld/hdr"] + [
    f"builder rel os_linux cpu_x64 .and os_dos cpu_i86 .and .or in bld/{project}"
    for project in PROJECTS]
OPTIONAL = "ci/big.dll"  # a file the test's pin marks optional
IGNORED = "bld/prebuilt.exe"  # a tracked file the tree's .gitignore names


def run(script, *args, env=None):
    done = subprocess.run([str(script), *args], capture_output=True, text=True, check=False,
                          env=env, stdin=subprocess.DEVNULL)
    return done.returncode, done.stdout + done.stderr


def git(repo, *args):
    return subprocess.run(["git", "-C", str(repo), *args], capture_output=True, text=True,
                          check=True).stdout.strip()


def make_sources(root):
    """A small source tree committed to a git repository; its commit, tree and optional line."""
    repo = root / "repo"
    files = {"setvars.sh": SETVARS, "build.sh": BUILD_SH, "build/binbuild/builder": BUILDER,
             "bld/hdr/makefile": "", ".gitignore": "*.exe\n", IGNORED: "MZ",
             OPTIONAL: "a large file no build needs\n", "README.md": "sources\n",
             "license.txt": "license.txt\n"}
    files.update({f"bld/{project}/makefile": "" for project in PROJECTS})
    for name, text in files.items():
        path = repo / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        if text.startswith("#!"):
            path.chmod(path.stat().st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
    git(repo.parent, "init", "-q", str(repo))
    git(repo, "add", "-A", "-f", ".")
    git(repo, "-c", "user.name=t", "-c", "user.email=t@localhost", "commit", "-q", "-m", "s")
    mode, _, blob = git(repo, "ls-tree", "HEAD", OPTIONAL).split("\t")[0].split()
    return repo, git(repo, "rev-parse", "HEAD"), git(repo, "rev-parse", "HEAD^{tree}"), \
        f"optional {mode} {blob} {OPTIONAL}"


def install_copy(script, root, name, pin_text):
    """A copy of the script in a project of its own, beside a pin of PIN_TEXT."""
    folder = root / name / "src" / "os" / "dos"
    folder.mkdir(parents=True)
    shutil.copy2(script, folder)
    (folder / "open-watcom.pin").write_text(pin_text)
    return folder / script.name


def unpacked(repo, where):
    """The repository's files as a snapshot unpacks them: no .git."""
    shutil.copytree(repo, where, symlinks=True, ignore=shutil.ignore_patterns(".git"))
    return where


def main():
    script = pathlib.Path(sys.argv[1]).resolve()
    real_pin = (script.parent / "open-watcom.pin").read_text()
    failures = []
    checks = []

    def check(name, got, status, words, prefix=None, installed=False):
        code, output = got
        checks.append(name)
        problems = [] if code == status else [f"status {code}, expected {status}"]
        problems += [f"no {w!r} in what it said" for w in words if w not in output]
        if prefix is not None:
            problems += check_prefix(prefix, installed)
        print(("FAIL " if problems else "ok   ") + name)
        if problems:
            print("     " + "; ".join(problems) + "\n     it said: " + output.strip()
                  .replace("\n", "\n     "))
            failures.append(name)

    def check_prefix(prefix, installed):
        if not installed:
            return [f"{prefix} was made"] if prefix.exists() else []
        problems = [f"{f} not installed" for f in INSTALLED if not (prefix / f).is_file()]
        problems += [f"{f} installed" for f in NOT_INSTALLED if (prefix / f).exists()]
        problems += [f"{f} is not the build's" for f in INSTALLED
                     if (prefix / f).is_file() and (prefix / f).read_text().strip() != f]
        return problems

    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch)
        env = {k: v for k, v in os.environ.items()
               if k not in ("SETBYTE_OPEN_WATCOM_SOURCE", "WATCOM")}
        env["TMPDIR"] = str(root / "tmp")
        (root / "tmp").mkdir()
        repo, commit, tree, optional = make_sources(root)
        pin = "".join(line + "\n" for line in [
            "repository https://example.org/open-watcom-v2", f"commit {commit}", f"tree {tree}",
            "tag t", "date 2026-08-22", optional, "archive_sha256 unrecorded",
            f"prefix {root / 'default'}"])
        ours = install_copy(script, root, "ours", pin)
        real = install_copy(script, root, "real", real_pin)

        # Nothing at hand: no SOURCE, no SETBYTE_OPEN_WATCOM_SOURCE, no copy beside the project.
        check("nothing at hand", run(real, "--prefix", str(root / "p0"), env=env),
              NOTHING_AT_HAND, ["no Open Watcom sources at hand", "git clone", "--download",
                                real_pin.split("commit ")[1].split()[0]], root / "p0")
        # The real pin, and a tree that is not its commit: this test's own.
        check("refuses another tree", run(real, "--prefix", str(root / "p1"),
                                          str(unpacked(repo, root / "other")), env=env),
              REFUSED, ["is not Open Watcom at commit"], root / "p1")
        # The test's own pin, and its tree unpacked without the optional file.
        snapshot = unpacked(repo, root / "snapshot")
        (snapshot / OPTIONAL).unlink()
        steps = root / "steps"
        env["SETBYTE_TEST_STEPS"] = str(steps)
        check("installs a snapshot", run(ours, "--prefix", str(root / "p2"), str(snapshot),
                                         env=env), 0, ["installed"], root / "p2", True)
        asked = steps.read_text().splitlines() if steps.exists() else []
        check("runs Open Watcom's build", (0 if asked == STEPS else 1, "\n".join(asked)), 0, [])
        check("installs from a repository", run(ours, "--prefix", str(root / "p3"), str(repo),
                                                env=env), 0, ["installed"], root / "p3", True)
        lacking = root / "lacking"
        shutil.copytree(repo, lacking)
        blob = optional.split()[2]
        (lacking / ".git" / "objects" / blob[:2] / blob[2:]).unlink()
        check("installs from a repository lacking the optional file",
              run(ours, "--prefix", str(root / "p4"), str(lacking), env=env), 0, ["installed"],
              root / "p4", True)
        # Each change to the sources the tree id must see.
        for name, change in [
                ("a byte changed", lambda t: (t / "README.md").write_text("sourced\n")),
                ("a file added", lambda t: (t / "bld/extra.c").write_text("")),
                ("a file .gitignore names missing", lambda t: (t / IGNORED).unlink()),
                ("a mode changed", lambda t: (t / "build.sh").chmod(0o644))]:
            changed = unpacked(repo, root / name.replace(" ", "_"))
            change(changed)
            prefix = root / f"{changed.name}_prefix"
            check(f"refuses {name}", run(ours, "--prefix", str(prefix), str(changed), env=env),
                  REFUSED, ["is not Open Watcom at commit"], prefix)
        # The snapshot as an archive: refused by its SHA-256 where one is pinned, taken by its
        # tree where none is.
        archive = root / "snapshot.tar.gz"
        with tarfile.open(archive, "w:gz") as tar:
            tar.add(snapshot, arcname=f"open-watcom-v2-{commit}")
        digest = hashlib.sha256(archive.read_bytes()).hexdigest()
        other = hashlib.sha256(b"another archive").hexdigest()
        pinned_sum = install_copy(script, root, "summed", pin.replace("unrecorded", other))
        check("refuses an archive by its SHA-256", run(pinned_sum, "--prefix", str(root / "p6"),
                                                       str(archive), env=env),
              REFUSED, [f"SHA-256 {digest}, not the pinned {other}"], root / "p6")
        check("installs an archive", run(ours, "--prefix", str(root / "p7"), str(archive),
                                         env=env), 0, [digest], root / "p7", True)
        # A prefix in use is refused before anything is built.
        used = root / "used"
        used.mkdir()
        (used / "mine").write_text("")
        check("refuses a prefix in use", run(ours, "--prefix", str(used), str(repo), env=env),
              REFUSED, ["is there already"])
        check("leaves the prefix in use as it was",
              (0, " ".join(sorted(p.name for p in used.iterdir()))), 0, ["mine"])
        # --find: WATCOM, else the folder above a wpp on the PATH, else the default prefix.
        bare = dict(env, PATH="/usr/bin:/bin")
        check("finds nothing", run(ours, "--find", env=bare), 1, [])
        check("finds WATCOM", run(ours, "--find", env=dict(bare, WATCOM="/w a")), 0,
              ["WATCOM=/w a\n"])
        on_path = dict(bare, PATH=f"{root / 'p2' / 'binl64'}:/usr/bin:/bin")
        check("finds a wpp on the PATH", run(ours, "--find", env=on_path), 0,
              [f"WATCOM={root / 'p2'}\n"])
        shutil.copytree(root / "p2", root / "default")
        check("finds the default prefix", run(ours, "--find", env=bare), 0,
              [f"WATCOM={root / 'default'}\n"])
        check("leaves nothing in TMPDIR", (len(list((root / "tmp").iterdir())), ""), 0, [])
    print(f"{len(checks) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
