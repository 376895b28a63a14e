# SPDX-License-Identifier: MIT
"""Writes the release's archives so that the same files give the same bytes, whoever builds,
wherever, whenever: names sorted, owner root, modes 0644 or 0755 (0755 for a folder or a
file its owner may run, never the builder's umask), every time stamp the release's.

    archive.py source SOURCE_DIR OUTPUT.tar.gz PREFIX   every tracked file under PREFIX/
    archive.py sources-zip SOURCE_DIR OUTPUT.zip        every tracked file, by its own name
    archive.py zip FOLDER OUTPUT.zip NAME...            the files NAME... in FOLDER, and no other

The time stamp is --epoch: the build's, SOURCE_DATE_EPOCH as configured or the release date
(cmake/package.cmake), which the environment archive.py runs in never changes.

In a checkout the tracked files are the commit checked out, HEAD: their names, modes and bytes
come from git, not from the disk, so an edit not committed never reaches an archive (it says so
in one line when the working tree differs; an untracked file is no difference). The source
archive and the sources zip carry their list as MANIFEST, and a tree unpacked from either,
which has no git, takes the list from there and the files from the disk: so the archive made
from that tree, and the sources in its packages, are the same as from the checkout. A folder
that is neither the top of a checkout nor such a tree is refused in one line, before anything
is written; so is a checkout git refuses to read as another user's, with the line that allows
it."""
import argparse
import gzip
import io
import os
import subprocess
import sys
import tarfile
import time
import zipfile

MANIFEST = "MANIFEST"
RUNNABLE = 0o755
PLAIN = 0o644
# The modes git records for a file, and what each is in an archive; a link or a submodule is
# none of them.
GIT_MODES = {b"100644": PLAIN, b"100755": RUNNABLE}
ZIP_FROM_UNIX = 3  # the zip "made by" system whose attributes carry Unix modes
MSDOS_FOLDER = 0x10  # the MS-DOS attribute bit of a folder, for unzip programs without modes


def refuse(source_dir, why):
    sys.exit(f"archive.py: {source_dir} is neither the top of a git checkout nor an unpacked "
             f"source archive with a {MANIFEST}: {why}")


def run_git(source_dir, *args, stdin=None):
    """`git ARGS` run in `source_dir`, its output kept."""
    return subprocess.run(["git", "--no-optional-locks", "-C", source_dir, *args], input=stdin,
                          capture_output=True, check=False)


def git(source_dir, *args, stdin=None):
    """The standard output of `git ARGS` in `source_dir`; ends the run where git fails there."""
    done = run_git(source_dir, *args, stdin=stdin)
    if done.returncode != 0:
        refuse(source_dir, done.stderr.decode(errors="replace").strip().replace("\n", "; "))
    return done.stdout


def top_of(source_dir):
    """The top of the checkout `source_dir` is in, as git names it; ends the run where git
    refuses it, saying why in one line."""
    done = run_git(source_dir, "rev-parse", "--show-toplevel")
    if done.returncode == 0:
        return done.stdout.decode().strip()
    # Git refuses a checkout another user owns unless safe.directory, which only the user's
    # own settings or the command line may set, allows it. Asked once more with every folder
    # allowed, git answers only where that was the refusal; nothing is read from it so.
    trusting = run_git(source_dir, "-c", "safe.directory=*", "rev-parse", "--show-toplevel")
    if trusting.returncode != 0:
        refuse(source_dir, done.stderr.decode(errors="replace").strip().replace("\n", "; "))
    top = trusting.stdout.decode().strip()
    sys.exit(f"archive.py: {source_dir} is in a git checkout that another user owns (uid "
             f"{os.stat(top).st_uid}), which git refuses to read; if that user is trusted, allow "
             f"it with: git config --global --add safe.directory {top}")


def check_top(source_dir):
    """Ends the run unless `source_dir` is the top of a checkout: files copied into a folder of
    some other checkout are none of its commit's."""
    top = top_of(source_dir)
    if os.path.realpath(top) != os.path.realpath(source_dir):
        refuse(source_dir, f"it is inside the checkout {top}")


def uncommitted(source_dir):
    """The names of the tracked files whose working copy in the checkout `source_dir` is not
    HEAD's (edited, deleted, staged); a file git does not track is no change."""
    fields = iter(git(source_dir, "status", "--porcelain", "-z", "--untracked-files=no")
                  .split(b"\0"))
    names = []
    for field in fields:
        if not field:
            continue
        # XY SP name; a rename or copy is followed by the name it had.
        names.append(field[3:].decode("utf-8", errors="replace"))
        if b"R" in field[:2] or b"C" in field[:2]:
            next(fields, None)
    return names


def from_head(source_dir):
    """The files of the commit checked out in `source_dir`: name -> (bytes, mode), from git."""
    check_top(source_dir)
    listed = []
    for record in git(source_dir, "ls-tree", "-r", "-z", "HEAD").split(b"\0"):
        if not record:
            continue
        # <mode> <type> <object>TAB<name>
        about, name = record.split(b"\t", 1)
        git_mode, _, blob = about.split(b" ")
        if git_mode not in GIT_MODES:
            sys.exit(f"archive.py: {name.decode()} is not a plain file in git (mode "
                     f"{git_mode.decode()}); the archives hold plain files only")
        listed.append((name.decode("utf-8"), blob, GIT_MODES[git_mode]))
    # Each blob comes back as "<object> blob <size>" LF, its bytes, LF.
    blobs = git(source_dir, "cat-file", "--batch", stdin=b"".join(b + b"\n" for _, b, _ in listed))
    files, at = {}, 0
    for name, _, mode_bits in listed:
        header_end = blobs.index(b"\n", at)
        size = int(blobs[at:header_end].rsplit(b" ", 1)[1])
        files[name] = (blobs[header_end + 1:header_end + 1 + size], mode_bits)
        at = header_end + 1 + size + 1
    changed = uncommitted(source_dir)
    if changed:
        print(f"archive.py: the working tree differs from HEAD ({len(changed)} changed); the "
              f"archive holds HEAD's files", file=sys.stderr)
    return files


def from_disk(folder, names):
    """`names` (paths from `folder` with /) -> (bytes, mode) as the disk has them."""
    files = {}
    for name in names:
        path = os.path.join(folder, name)
        try:
            with open(path, "rb") as f:
                files[name] = (f.read(), RUNNABLE if os.stat(path).st_mode & 0o100 else PLAIN)
        except OSError as e:
            sys.exit(f"archive.py: {path}: {e.strerror}")
    return files


def tracked(source_dir):
    """The tracked files, name -> (bytes, mode): from MANIFEST and the disk, or from git."""
    manifest = os.path.join(source_dir, MANIFEST)
    if os.path.isfile(manifest):
        with open(manifest, encoding="utf-8") as f:
            return from_disk(source_dir, f.read().splitlines())
    return from_head(source_dir)


def entries(files, prefix=""):
    """(name, data, mode) for `files` and every folder above them, sorted, each name after
    `prefix`; a folder's name ends in / and its data is None."""
    folders = {name[:i + 1] for name in files for i, c in enumerate(name) if c == "/"}
    return [(prefix + name, None, RUNNABLE) if name.endswith("/")
            else (prefix + name, *files[name])
            for name in sorted(folders | set(files), key=lambda n: n.rstrip("/"))]


def write_tar_gz(output, members, epoch):
    """`members`: (name, data, mode) in order, a folder's name ending in / and its data None."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.PAX_FORMAT) as tar:
        for name, data, mode_bits in members:
            info = tarfile.TarInfo(name.rstrip("/"))
            info.mtime, info.mode = epoch, mode_bits
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            if data is None:
                info.type = tarfile.DIRTYPE
                tar.addfile(info)
            else:
                info.size = len(data)
                tar.addfile(info, io.BytesIO(data))
    with open(output, "wb") as f:
        # No name and time in the gzip header, as gzip -n.
        with gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as z:
            z.write(buffer.getvalue())


def with_manifest(source_dir):
    """Every tracked file, and MANIFEST listing them."""
    files = tracked(source_dir)
    files.pop(MANIFEST, None)
    files[MANIFEST] = ("".join(n + "\n" for n in sorted(files)).encode("utf-8"), PLAIN)
    return files


def source_members(source_dir, prefix):
    """The source archive's members: every tracked file and folder, and MANIFEST."""
    return [(prefix + "/", None, RUNNABLE)] + entries(with_manifest(source_dir), prefix + "/")


def write_zip(output, members, epoch):
    """`members`: (name, data, mode) in order, a folder's name ending in / and its data None."""
    stamp = time.gmtime(epoch)[:6]
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for name, data, mode_bits in members:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = ZIP_FROM_UNIX
            if data is None:
                info.external_attr = (0o40000 | RUNNABLE) << 16 | MSDOS_FOLDER
                z.writestr(info, b"")
                continue
            info.external_attr = (0o100000 | mode_bits) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data, compresslevel=9)
    with open(output, "wb") as f:
        f.write(buffer.getvalue())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--epoch", type=int, required=True, help="every member's time stamp")
    commands = parser.add_subparsers(dest="what", required=True)
    source = commands.add_parser("source")
    source.add_argument("folder")
    source.add_argument("output")
    source.add_argument("prefix")
    sources_zip = commands.add_parser("sources-zip")
    sources_zip.add_argument("folder")
    sources_zip.add_argument("output")
    package_zip = commands.add_parser("zip")
    package_zip.add_argument("folder")
    package_zip.add_argument("output")
    package_zip.add_argument("names", nargs="+")
    args = parser.parse_args()
    if args.what == "zip":
        write_zip(args.output, entries(from_disk(args.folder, args.names)), args.epoch)
    elif args.what == "sources-zip":
        write_zip(args.output, entries(with_manifest(args.folder)), args.epoch)
    else:
        write_tar_gz(args.output, source_members(args.folder, args.prefix), args.epoch)


if __name__ == "__main__":
    main()
