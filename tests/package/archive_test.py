# SPDX-License-Identifier: MIT
"""packaging/archive.py on a small checkout of its own: the source archive and the sources zip
hold the commit checked out (its names, modes and bytes) and MANIFEST whatever the working tree
holds (an edit not committed, a tracked file deleted, execute bits unlike git's with
core.fileMode off), and say so in one line, but say nothing of a file not tracked; a work tree
added to the checkout, and the checkout named through a symbolic link, make the same archive;
as root, a checkout another user owns is refused in one line that says so and gives the
safe.directory setting that allows it, and allowed so it makes the same archive; a tree
unpacked from the archive makes the same archive again without git; a package zip holds the
files named and nothing else in its folder; every zip entry carries its file type; and sources
copied into a folder of some other checkout are refused in one line, with nothing written.

Usage: archive_test.py ARCHIVE_PY"""
import os
import re
import shutil
import stat
import subprocess
import sys
import tarfile
import tempfile
import zipfile

import table

EPOCH = 1798502400
PREFIX = "demo-1"
# The commit: name -> (bytes, mode).
COMMITTED = {"a.txt": (b"committed\n", 0o644), "gone.txt": (b"deleted after the commit\n", 0o644),
             "run.sh": (b"#!/bin/sh\n", 0o755), "sub/b.txt": (b"in a folder\n", 0o644)}
FOLDERS = {"sub/"}
# What archive.py says to run to allow a checkout another user owns.
ALLOW = re.compile(r"git config --global --add safe\.directory (.+)$")


def git(repo, *args):
    subprocess.run(["git", "-C", repo, "-c", "user.name=test", "-c", "user.email=test@example.org",
                    *args], check=True, capture_output=True)


def make_checkout(repo):
    os.makedirs(os.path.join(repo, "sub"))
    git(repo, "init", "-q")
    for name, (data, mode) in COMMITTED.items():
        path = os.path.join(repo, name)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode)
    git(repo, "add", ".")
    git(repo, "commit", "-q", "-m", "files")


def spoil(repo):
    """The working tree made unlike the commit in every way the archive must not show."""
    git(repo, "config", "core.fileMode", "false")
    with open(os.path.join(repo, "a.txt"), "wb") as f:
        f.write(b"edited, not committed\n")
    os.remove(os.path.join(repo, "gone.txt"))
    os.chmod(os.path.join(repo, "a.txt"), 0o755)
    os.chmod(os.path.join(repo, "run.sh"), 0o644)


def archive(archive_py, *args):
    env = dict(os.environ, GIT_CEILING_DIRECTORIES=tempfile.gettempdir())
    return subprocess.run([sys.executable, archive_py, "--epoch", str(EPOCH), *args], env=env,
                          capture_output=True, text=True, check=False)


def held(members, expected, folders):
    """What differs between `members` (name -> (bytes or None, mode)) and the files expected."""
    want = dict(expected, **{f: (None, 0o755) for f in folders})
    return [f"{n}: {members.get(n, 'absent')!r}, expected {want.get(n, 'absent')!r}"
            for n in sorted(set(members) | set(want)) if members.get(n) != want.get(n)]


def same_bytes(a, b):
    with open(a, "rb") as f, open(b, "rb") as g:
        return f.read() == g.read()


def tar_members(path, prefix):
    with tarfile.open(path) as tar:
        return {m.name[len(prefix) + 1:] + ("/" if m.isdir() else ""):
                (tar.extractfile(m).read() if m.isfile() else None, m.mode)
                for m in tar.getmembers() if m.name != prefix}


def zip_members(path):
    """name -> (bytes or None, mode); the mode with its type bits, as zipinfo shows it, where
    they are not those of a folder or a plain file as the entry is one."""
    def mode(info):
        attr = info.external_attr >> 16
        kind = stat.S_IFDIR if info.is_dir() else stat.S_IFREG
        return stat.S_IMODE(attr) if stat.S_IFMT(attr) == kind else stat.filemode(attr)

    with zipfile.ZipFile(path) as z:
        return {i.filename: (None if i.is_dir() else z.read(i), mode(i)) for i in z.infolist()}


def run_problems(done, says_head):
    problems = [] if done.returncode == 0 else [f"status {done.returncode}: {done.stderr}"]
    lines = done.stderr.splitlines()
    if says_head and (len(lines) != 1 or "HEAD" not in lines[0]):
        problems.append(f"expected one line saying the tree differs from HEAD, got {lines}")
    if not says_head and lines:
        problems.append(f"expected nothing on standard error, got {lines}")
    return problems


def same_archive(done, output, clean):
    """What is wrong with a run that should have made `clean`'s bytes quietly."""
    problems = run_problems(done, False)
    if not problems and not same_bytes(output, clean):
        problems = ["not the same bytes as from the checkout"]
    return problems


def owner_problems(archive_py, repo, clean):
    """A copy of the clean checkout `repo` that nobody owns, archived as root: refused in one
    line saying so, nothing written; then allowed as that line says, the same archive as
    `clean`."""
    theirs = os.path.join(os.path.dirname(repo), "theirs")
    shutil.copytree(repo, theirs, symlinks=True)
    for folder, names, files in os.walk(theirs):
        for name in [folder] + [os.path.join(folder, n) for n in names + files]:
            os.lchown(name, table.NOBODY, -1)
    output = os.path.join(os.path.dirname(repo), "theirs.tar.gz")
    done = archive(archive_py, "source", theirs, output, PREFIX)
    lines = done.stderr.splitlines()
    allow = ALLOW.search(lines[0]) if len(lines) == 1 else None
    if (done.returncode == 0 or not allow or "another user" not in lines[0]
            or "neither" in lines[0]):
        return [f"status {done.returncode}, expected one line saying another user owns the "
                f"checkout and how to allow it: {lines}"]
    if os.path.exists(output):
        return ["refused, but wrote the archive"]
    git(theirs, "config", "--global", "--add", "safe.directory", allow.group(1))
    return same_archive(archive(archive_py, "source", theirs, output, PREFIX), output, clean)


def foreign_problems(archive_py, repo, unpacked):
    """The unpacked tree, without its MANIFEST, copied into a folder of the checkout `repo`."""
    copied = os.path.join(repo, "sub", "copied")
    shutil.copytree(unpacked, copied)
    os.remove(os.path.join(copied, "MANIFEST"))
    problems = []
    for what, output, extra in (("source", "foreign.tar.gz", [PREFIX]),
                                ("sources-zip", "FOREIGN.ZIP", [])):
        output = os.path.join(os.path.dirname(repo), output)
        done = archive(archive_py, what, copied, output, *extra)
        lines = done.stderr.splitlines()
        if done.returncode == 0 or len(lines) != 1 or "checkout" not in lines[0]:
            problems.append(f"{what}: status {done.returncode}, expected a refusal in one line: "
                            f"{lines}")
        if os.path.exists(output):
            problems.append(f"{what}: wrote {os.path.basename(output)}")
    return problems


def main():
    archive_py = sys.argv[1]
    report = table.Report()
    manifest = "".join(n + "\n" for n in sorted(COMMITTED)).encode()
    with tempfile.TemporaryDirectory() as work:
        # Git reads settings of the test's own, never those of the machine or its users.
        os.environ.update(HOME=work, GIT_CONFIG_GLOBAL=os.path.join(work, "gitconfig"),
                          GIT_CONFIG_NOSYSTEM="1")
        repo = os.path.join(work, "repo")
        make_checkout(repo)
        with open(os.path.join(repo, "untracked.txt"), "wb") as f:
            f.write(b"never committed\n")
        clean = os.path.join(work, "clean.tar.gz")
        done = archive(archive_py, "source", repo, clean, PREFIX)
        report.case("a clean checkout with a file not tracked: the commit's files, nothing said",
                    run_problems(done, False) or held(tar_members(clean, PREFIX), dict(
                        COMMITTED, MANIFEST=(manifest, 0o644)), FOLDERS))

        # A work tree added to the checkout has a .git file, not a folder, at its top.
        tree = os.path.join(work, "tree")
        git(repo, "worktree", "add", "-q", "--detach", tree)
        from_tree = os.path.join(work, "tree.tar.gz")
        report.case("a work tree added to the checkout: the same archive", same_archive(
            archive(archive_py, "source", tree, from_tree, PREFIX), from_tree, clean))

        # Git names the top by its real path, which the link's is not.
        link = os.path.join(work, "link")
        os.symlink(repo, link)
        linked = os.path.join(work, "linked.tar.gz")
        report.case("the checkout named through a symbolic link: the same archive", same_archive(
            archive(archive_py, "source", link, linked, PREFIX), linked, clean))

        if os.geteuid() == 0:
            report.case("another user's checkout, as root: refused in one line saying how to "
                        "allow it; allowed, the same archive", owner_problems(archive_py, repo,
                                                                             clean))
        else:
            print("skip another user's checkout: only root can make one here")

        spoil(repo)
        spoilt = os.path.join(work, "spoilt.tar.gz")
        done = archive(archive_py, "source", repo, spoilt, PREFIX)
        problems = run_problems(done, True)
        if not problems and not same_bytes(spoilt, clean):
            problems = held(tar_members(spoilt, PREFIX), dict(
                COMMITTED, MANIFEST=(manifest, 0o644)), FOLDERS) or ["not the same bytes"]
        report.case("an edited checkout: the same archive, the commit's, and one line saying so",
                    problems)

        sources = os.path.join(work, "SOURCES.ZIP")
        done = archive(archive_py, "sources-zip", repo, sources)
        report.case("an edited checkout's sources zip: the commit's files and MANIFEST, typed",
                    run_problems(done, True) or held(zip_members(sources), dict(
                        COMMITTED, MANIFEST=(manifest, 0o644)), FOLDERS))

        with tarfile.open(clean) as tar:
            tar.extractall(os.path.join(work, "unpacked"))
        again = os.path.join(work, "again.tar.gz")
        done = archive(archive_py, "source", os.path.join(work, "unpacked", PREFIX), again,
                       PREFIX)
        report.case("a tree unpacked from the archive, no git: the same archive",
                    same_archive(done, again, clean))

        package = os.path.join(work, "package.zip")
        done = archive(archive_py, "zip", repo, package, "run.sh", "sub/b.txt")
        report.case("a package zip: the files named, and nothing else in the folder",
                    run_problems(done, False) or held(zip_members(package), {
                        "run.sh": (b"#!/bin/sh\n", 0o644), "sub/b.txt": COMMITTED["sub/b.txt"]},
                        FOLDERS))
        report.case("sources inside another checkout: refused in one line, nothing written",
                    foreign_problems(archive_py, repo, os.path.join(work, "unpacked", PREFIX)))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
