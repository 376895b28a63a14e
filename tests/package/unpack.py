"""Unpacking a package zip and checking what its users read: names and DOS line ends."""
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
