# SPDX-License-Identifier: MIT
"""What every member of a release file says of itself, read as each kind of file's own tools
read it: a source archive's tar members, a zip's entries (a zip inside one included), a Debian
package's ar members and the tar files inside them, an RPM's files and build time. Each member
is (where, mode with its file type, owner, time), so that one check holds them all to the same
rules: a folder 0755, a file 0644 or 0755, owner root, one time stamp. And the release
folder's own modes, as it is published."""
import calendar
import gzip
import io
import os
import stat
import subprocess
import tarfile
import zipfile

AR_MAGIC = b"!<arch>\n"
AR_HEADER = 60  # name 16, time 12, owner 6, group 6, mode 8, size 10, end 2
ROOT = 0
# The owner a zip can't record: its entries have a mode but no owner.
NO_OWNER = None


def from_tar(data, where):
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        for m in tar.getmembers():
            kind = stat.S_IFDIR if m.isdir() else stat.S_IFREG if m.isfile() else 0
            yield (f"{where}:{m.name}", kind | m.mode, (m.uid, m.gid, m.uname, m.gname), m.mtime)


def from_zip(data, where):
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        for info in z.infolist():
            # A zip records its time as local fields with no zone: read as UTC, as written.
            stamp = calendar.timegm(info.date_time)
            yield (f"{where}:{info.filename}", info.external_attr >> 16, NO_OWNER, stamp)
            if info.filename.upper().endswith(".ZIP"):
                yield from from_zip(z.read(info), f"{where}:{info.filename}")


def from_ar(data, where):
    """An ar archive's members (a Debian package's), and the members of the tar files in it."""
    if not data.startswith(AR_MAGIC):
        raise ValueError(f"{where} is not an ar archive")
    at = len(AR_MAGIC)
    while at < len(data):
        header = data[at:at + AR_HEADER]
        name = header[:16].decode().strip().rstrip("/")
        size = int(header[48:58])
        owner = (int(header[28:34]), int(header[34:40]), "root", "root")
        yield (f"{where}:{name}", int(header[40:48], 8), owner, int(header[16:28]))
        body = data[at + AR_HEADER:at + AR_HEADER + size]
        if name.endswith(".tar.gz"):
            yield from from_tar(gzip.decompress(body), f"{where}:{name}")
        at += AR_HEADER + size + size % 2


def from_rpm(path, where):
    """The RPM's files as rpm lists them, and its build time as the package's own member."""
    shown = subprocess.run(["rpm", "-qp", "--qf", "%{BUILDTIME}\n[%{FILEMODES:octal} "
                            "%{FILEUSERNAME} %{FILEGROUPNAME} %{FILEMTIMES} %{FILENAMES}\n]",
                            path], capture_output=True, text=True, check=True).stdout
    lines = shown.splitlines()
    root = (ROOT, ROOT, "root", "root")
    yield (f"{where}: build time", stat.S_IFREG | 0o644, root, int(lines[0]))
    for line in lines[1:]:
        mode, user, group, mtime, name = line.split(" ", 4)
        yield (f"{where}:{name}", int(mode, 8), (ROOT, ROOT, user, group), int(mtime))


def members(path):
    """Every member of the release file at `path`; a file of no kind known here has none."""
    name = os.path.basename(path)
    if name.endswith(".rpm"):
        yield from from_rpm(path, name)
        return
    with open(path, "rb") as f:
        data = f.read()
    if name.endswith(".tar.gz"):
        yield from from_tar(gzip.decompress(data), name)
    elif name.upper().endswith(".ZIP"):
        yield from from_zip(data, name)
    elif name.endswith(".deb"):
        yield from from_ar(data, name)


def problems(path, epoch):
    """Each member of the file at `path` that is not a folder 0755 or a file 0644 or 0755, not
    owned by root, or not stamped `epoch`."""
    found = []
    for where, mode, owner, mtime in members(path):
        kind, bits = stat.S_IFMT(mode), stat.S_IMODE(mode)
        if not (kind == stat.S_IFDIR and bits == 0o755
                or kind == stat.S_IFREG and bits in (0o644, 0o755)):
            found.append(f"{where}: {stat.filemode(mode)}, "
                         "not a folder 0755 or a file 0644 or 0755")
        if owner not in (NO_OWNER, (ROOT, ROOT, "root", "root")):
            found.append(f"{where}: owner {owner}, not root")
        if mtime != epoch:
            found.append(f"{where}: time {mtime}, not {epoch}")
    return found


def folder_problems(folder):
    """The release folder itself, published as it is: 0755, every file in it 0644."""
    found = []
    for path, want in [(folder, 0o755)] + [(os.path.join(folder, n), 0o644)
                                           for n in sorted(os.listdir(folder))]:
        bits = stat.S_IMODE(os.lstat(path).st_mode)
        if bits != want:
            found.append(f"{os.path.basename(path)}: {bits:04o}, not {want:04o}")
    return found
