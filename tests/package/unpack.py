# SPDX-License-Identifier: MIT
"""Unpacking a package zip and checking what its users read: names, DOS line ends, the guide."""
import os
import re
import struct
import zipfile

# The ELF program headers of a program that the system's loader links.
PT_DYNAMIC, PT_INTERP = 2, 3
# What the POSIX guide says of its package's program, its blanks made single.
PROGRAM = re.compile(r"The program in this package is (?:the one for (\S+) Linux that uses no C "
                     r"library at all|built against the C library, for (\S+?)\.)")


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


def copyright_holder(licence):
    """Who holds the copyright, as the licence file at `licence` names them (the project)."""
    with open(licence, encoding="utf-8") as f:
        for line in f:
            holder = re.match(r"Copyright +(?:\([cC]\) +)?[-0-9, ]+ (.+)", line.strip())
            if holder:
                return holder.group(1)
    raise ValueError(f"{licence} names no copyright holder")


def uses_c_library(program):
    """Whether the ELF program at `program` is linked dynamically (an interpreter or a dynamic
    section among its program headers), as a program against the C library is here."""
    with open(program, "rb") as f:
        elf = f.read()
    if elf[:4] != b"\x7fELF":
        raise ValueError(f"{program} is not an ELF file")
    wide, order = elf[4] == 2, "<" if elf[5] == 1 else ">"
    at, size, count = (struct.unpack_from(order + "Q", elf, 0x20)[0], *struct.unpack_from(
        order + "HH", elf, 0x36)) if wide else (struct.unpack_from(order + "I", elf, 0x1C)[0],
                                                *struct.unpack_from(order + "HH", elf, 0x2A))
    kinds = {struct.unpack_from(order + "I", elf, at + i * size)[0] for i in range(count)}
    return bool(kinds & {PT_DYNAMIC, PT_INTERP})


def guide_problems(path, version, program, processor):
    """What keeps the file at `path` from being the POSIX user's guide of `version` in the
    package whose program is `program`, built for `processor`: its title, the parts every guide
    shares, no MS-DOS word, every placeholder filled, POSIX line ends, and what it says of the
    program (its processor, and whether it uses the C library) true of the one beside it."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    title = f"setbyte {version}: overwrite one byte of an existing file in place"
    problems = [] if text.startswith(title + "\n") else [f"does not open with {title!r}"]
    problems += [f"has no {s!r}" for s in ("stores the byte", "Messages and statuses", "Numbers")
                 if s not in text]
    problems += [f"has {s!r}" for s in ("ERRORLEVEL", "@", "\r") if s in text]
    said = PROGRAM.search(" ".join(text.split()))
    if not said:
        return problems + ["never says what the program in the package is"]
    named, freestanding = (said.group(1), True) if said.group(1) else (said.group(2), False)
    if named != processor:
        problems.append(f"says the program is for {named}, not {processor}")
    if freestanding == uses_c_library(program):
        problems.append(f"says the program {'uses no' if freestanding else 'is built against the'}"
                        " C library, but it is linked "
                        f"{'dynamically' if freestanding else 'statically'}")
    return problems
