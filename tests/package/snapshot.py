# SPDX-License-Identifier: MIT
"""The sources as they are on disk, edits and files not yet added included, as the one commit of
a scratch checkout of their own: what a test releases from, as the release refuses a working
tree that is not its commit, and what a test may edit without touching the sources."""
import os
import shutil
import subprocess

# The commit's author and no user's settings: no hooks, no signing.
GIT = ["git", "-c", "user.name=snapshot", "-c", "user.email=snapshot@setbyte.test",
       "-c", "commit.gpgsign=false", "-c", f"core.hooksPath={os.devnull}"]
# A tree unpacked from the source archive lists its files here (packaging/archive.py).
MANIFEST = "MANIFEST"


def is_checkout_top(source):
    top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True, check=False)
    return top.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(source)


def files(source):
    """The names of the sources' files: a checkout's tracked ones and those it does not ignore,
    or those an unpacked archive's MANIFEST lists."""
    if is_checkout_top(source):
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], capture_output=True, check=True)
        return sorted({n for n in listed.stdout.decode().split("\0") if n})
    with open(os.path.join(source, MANIFEST), encoding="utf-8") as f:
        return f.read().splitlines()


def commit(source, folder):
    """`folder`, made a checkout whose one commit is the sources' files as `source` holds them
    (without a MANIFEST, so that it is a checkout to the build, not an unpacked archive)."""
    for name in files(source):
        path = os.path.join(source, name)
        if name != MANIFEST and os.path.lexists(path):  # a deletion not committed is no file
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            shutil.copy2(path, os.path.join(folder, name), follow_symlinks=False)
    for args in (["init", "-q"], ["add", "-A"], ["commit", "-q", "-m", "snapshot"]):
        subprocess.run(GIT + ["-C", folder] + args, capture_output=True, check=True)
    return folder


def release_source(source, folder):
    """What a release is made from: a clean commit of a checkout's sources in `folder`, or a
    tree unpacked from the source archive as it is."""
    return commit(source, folder) if is_checkout_top(source) else source
