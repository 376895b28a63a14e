"""Writes the release's archives so that the same files give the same bytes, whoever builds,
wherever, whenever: names sorted, owner root, modes 0644 or 0755 (0755 for a folder or a
file its owner may run, never the builder's umask), every time stamp the release's.

    archive.py source SOURCE_DIR OUTPUT.tar.gz PREFIX   every tracked file under PREFIX/
    archive.py sources-zip SOURCE_DIR OUTPUT.zip        every tracked file, by its own name
    archive.py zip FOLDER OUTPUT.zip                    everything in FOLDER

The time stamp is SOURCE_DATE_EPOCH when it is set, otherwise --epoch (the release date).

The tracked files are `git ls-files` in a checkout. A source archive carries their list as
MANIFEST, and a tree unpacked from one takes the list from there: so the archive made from
that tree, and the sources in its packages, are the same as from the checkout."""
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
ZIP_FROM_UNIX = 3  # the zip "made by" system whose attributes carry Unix modes
MSDOS_FOLDER = 0x10  # the MS-DOS attribute bit of a folder, for unzip programs without modes


def tracked(source_dir):
    """The tracked files, as paths from `source_dir` with /, from MANIFEST or from git."""
    manifest = os.path.join(source_dir, MANIFEST)
    if os.path.isfile(manifest):
        with open(manifest, encoding="utf-8") as f:
            return f.read().splitlines()
    listed = subprocess.run(["git", "-C", source_dir, "ls-files", "-z"], capture_output=True,
                            check=False)
    if listed.returncode != 0:
        sys.exit(f"archive.py: {source_dir} is neither a git checkout nor an unpacked source "
                 f"archive with a {MANIFEST}: {listed.stderr.decode(errors='replace').strip()}")
    return [name for name in listed.stdout.decode("utf-8").split("\0") if name]


def with_folders(names):
    """`names` and every folder above them, sorted; folders end in /."""
    folders = {name[:i + 1] for name in names for i, c in enumerate(name) if c == "/"}
    return sorted(folders | set(names), key=lambda n: n.rstrip("/"))


def mode(path):
    return RUNNABLE if os.path.isdir(path) or os.stat(path).st_mode & 0o100 else PLAIN


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_tar_gz(output, entries, epoch):
    """`entries`: (name, data, mode) in order, a folder's name ending in / and its data None."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.PAX_FORMAT) as tar:
        for name, data, mode_bits in entries:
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


def source_entries(source_dir, prefix):
    """The source archive's entries: every tracked file and folder, and MANIFEST listing them."""
    names = sorted(set(tracked(source_dir)) - {MANIFEST})
    listing = "".join(n + "\n" for n in names).encode("utf-8")
    entries = [(prefix + "/", None, RUNNABLE)]
    for name in with_folders(names + [MANIFEST]):
        path = os.path.join(source_dir, name)
        if name.endswith("/"):
            entries.append((prefix + "/" + name, None, RUNNABLE))
        elif name == MANIFEST:
            entries.append((prefix + "/" + name, listing, PLAIN))
        else:
            entries.append((prefix + "/" + name, read(path), mode(path)))
    return entries


def write_zip(output, root, names, epoch):
    """Zips `names` (paths from `root`, folders ending in /) into `output`."""
    stamp = time.gmtime(epoch)[:6]
    with zipfile.ZipFile(output, "w") as z:
        for name in names:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = ZIP_FROM_UNIX
            if name.endswith("/"):
                info.external_attr = (0o40000 | RUNNABLE) << 16 | MSDOS_FOLDER
                z.writestr(info, b"")
                continue
            path = os.path.join(root, name)
            info.external_attr = (0o100000 | mode(path)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, read(path), compresslevel=9)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--epoch", type=int, required=True, help="the release date's time stamp")
    parser.add_argument("what", choices=["source", "sources-zip", "zip"])
    parser.add_argument("folder")
    parser.add_argument("output")
    parser.add_argument("prefix", nargs="?")
    args = parser.parse_args()
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or args.epoch)
    if args.what == "zip":
        names = []
        for top, folders, files in os.walk(args.folder):
            rel = os.path.relpath(top, args.folder).replace(os.sep, "/")
            names += [("" if rel == "." else rel + "/") + n for n in files]
        write_zip(args.output, args.folder, with_folders(names), epoch)
    elif args.what == "sources-zip":
        write_zip(args.output, args.folder, with_folders(tracked(args.folder)), epoch)
    else:
        write_tar_gz(args.output, source_entries(args.folder, args.prefix), epoch)


if __name__ == "__main__":
    main()
