# SPDX-License-Identifier: MIT
"""Writes an initramfs, the uncompressed "newc" cpio archive a Linux kernel unpacks as its
first root, from a list of entries; no root is needed, the device nodes included."""
import stat

MAGIC = b"070701"
TRAILER = "TRAILER!!!"


def _header(number, mode, size, name, rdev=(0, 0)):
    # The fields in hex, eight digits each: inode, mode, uid, gid, nlink, mtime, filesize,
    # devmajor, devminor, rdevmajor, rdevminor, namesize and check.
    fields = [number, mode, 0, 0, 1, 0, size, 0, 0, rdev[0], rdev[1], len(name) + 1, 0]
    return MAGIC + b"".join(b"%08x" % f for f in fields) + name.encode() + b"\0"


def _pad(data):
    """`data` padded to the four-byte boundary every header and file starts on."""
    return data + b"\0" * (-len(data) % 4)


def write(path, entries):
    """Writes the archive: each entry is ("dir", name), ("file", name, bytes, permissions) or
    ("char", name, major, minor)."""
    with open(path, "wb") as out:
        for number, entry in enumerate(entries, 1):
            kind, name = entry[0], entry[1]
            if kind == "dir":
                out.write(_pad(_header(number, stat.S_IFDIR | 0o755, 0, name)))
            elif kind == "file":
                out.write(_pad(_header(number, stat.S_IFREG | entry[3], len(entry[2]), name)))
                out.write(_pad(entry[2]))
            elif kind == "char":
                out.write(_pad(_header(number, stat.S_IFCHR | 0o666, 0, name, entry[2:4])))
            else:
                raise ValueError(f"no such entry kind: {kind}")
        out.write(_pad(_header(0, 0, 0, TRAILER)))
