#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The static check of a .COM's code: every instruction in the segments of class CODE that the
linker's map (Open Watcom's wlink map, written beside the .COM) names, disassembled by objdump,
is one the 8086 has; the data is not read, so a string's bytes are no instruction.

    static_8086.py SETBYTE.COM SETBYTE.map [OBJDUMP]"""
import re
import subprocess
import sys

import link_map
import opcodes

LOAD_OFFSET = 0x100  # where DOS puts a .COM's first byte in its segment, and where it starts it
INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\t((?:[0-9a-f]{2} )+)\s*(?:\t(.*))?$")
LONGEST = 15  # bytes in an x86 instruction, so that objdump never wraps one onto two lines


def code_extents(map_text):
    """The code's extents, as (name, first, end) offsets in the .COM's segment, from the map's
    segments of class CODE; a ValueError where the map shows no .COM's code."""
    extents = [(name, first, first + size)
               for name, kind, first, size in link_map.segments(map_text)
               if kind.upper() == "CODE"]
    if link_map.entry(map_text) != LOAD_OFFSET:
        raise ValueError(f"the map's entry point is not 0000:{LOAD_OFFSET:04x}, where DOS starts "
                         f"a .COM")
    if not extents:
        raise ValueError("the map names no segment of class CODE")
    return extents


def instructions(com_path, first, end, objdump):
    """(offset, bytes, text) of each instruction objdump reads between offsets first and end."""
    if first >= end:
        return
    try:
        listing = subprocess.run(
            [objdump, "-D", "-b", "binary", "-m", "i8086", f"--adjust-vma={LOAD_OFFSET:#x}",
             f"--start-address={first:#x}", f"--stop-address={end:#x}",
             f"--insn-width={LONGEST}", com_path], check=True, capture_output=True,
            text=True).stdout
    except FileNotFoundError as e:
        raise ValueError(f"{objdump} not found") from e
    except subprocess.CalledProcessError as e:
        raise ValueError(f"{objdump} failed: {e.stderr.strip()}") from e
    for line in listing.splitlines():
        found = INSTRUCTION.match(line)
        if found:
            yield int(found[1], 16), bytes.fromhex(found[2]), (found[3] or "").strip()


def findings(com_path, map_text, objdump="objdump"):
    """Each instruction of the code that the 8086 lacks, in words, and how many were read; a
    segment of code with no instruction read is one too."""
    with open(com_path, "rb") as f:
        end_of_file = LOAD_OFFSET + len(f.read())
    found, read = [], 0
    for name, first, end in code_extents(map_text):
        first = max(first, LOAD_OFFSET)  # a start's org 100h puts the segment's start below
        if end > end_of_file:
            found.append(f"{name} ends at {end:04X}h, past the file's end at {end_of_file:04X}h")
        listed = list(instructions(com_path, first, min(end, end_of_file), objdump))
        if not listed:
            found.append(f"{name} holds no instruction from {first:04X}h to {end:04X}h")
        read += len(listed)
        for offset, code, text in listed:
            lacks = opcodes.lacking("8086", code)
            if lacks:
                found.append(f"{name} {offset:04X}h: {code.hex(' ')}  {text} ({lacks})")
    return found, read


def main():
    com_path, map_path, *objdump = sys.argv[1:]
    with open(map_path, encoding="latin-1") as f:
        map_text = f.read()
    try:
        found, read = findings(com_path, map_text, *objdump)
    except ValueError as e:
        print(f"static_8086: {map_path}: {e}")
        return 1
    for line in found:
        print(line)
    print(f"{read} instructions read, {len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
