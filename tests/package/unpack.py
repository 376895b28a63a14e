# SPDX-License-Identifier: MIT
"""Unpacking a package zip and checking what its users read: names, DOS line ends, the guide."""
import os
import zipfile


def unpack(archive, folder):
    """Extracts `archive` into `folder`; returns the names it holds, folders without their /."""
    with zipfile.ZipFile(archive) as z:
        z.extractall(folder)
        return [n.rstrip("/") for n in z.namelist()]


def crlf_problems(path):
    """What keeps the text file at `path` from having CR LF after every line and nowhere else."""
    with open(path, "rb") as f:
        text = f.read()
    lines = text.split(b"\r\n")
    problems = []
    if not text.endswith(b"\r\n"):
        problems.append("does not end in CR LF")
    if any(b"\n" in line or b"\r" in line for line in lines):
        problems.append("has a line end other than CR LF")
    return problems


def guide_problems(path, version):
    """What keeps the file at `path` from being the POSIX user's guide of `version`: its title,
    the parts every guide shares, no MS-DOS word, every placeholder filled, POSIX line ends."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    title = f"setbyte {version}: overwrite one byte of an existing file in place"
    problems = [] if text.startswith(title + "\n") else [f"does not open with {title!r}"]
    problems += [f"has no {s!r}" for s in ("stores the byte", "Messages and statuses", "Numbers")
                 if s not in text]
    problems += [f"has {s!r}" for s in ("ERRORLEVEL", "@", "\r") if s in text]
    return problems
