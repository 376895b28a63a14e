#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The check that no global constructor or destructor reaches the .COM: Open Watcom gathers
what runs before main and after it in the segments XI and YI (between their empty bounds XIB,
XIE, YIB and YIE), and the DOS start runs neither, so the linker's map must show every one of
them empty, or none at all.

    no_initialisers.py SETBYTE.map"""
import re
import sys

import link_map

# Open Watcom's initialiser (XI) and finaliser (YI) segments, and their bounds.
INITIALISERS = re.compile(r"^[XY]I", re.IGNORECASE)


def findings(map_text):
    """Each segment of the map that holds an initialiser or a finaliser, in words; a map with
    no segments is one too."""
    segments = link_map.segments(map_text)
    if not segments:
        return ["the map lists no segments"]
    return [f"{name} holds {size} bytes: a static object with a constructor or destructor, or a "
            f"dynamic initialisation, which the DOS start never runs"
            for name, _, _, size in segments if INITIALISERS.match(name) and size != 0]


def main():
    map_path, = sys.argv[1:]
    with open(map_path, encoding="latin-1") as f:
        found = findings(f.read())
    for line in found:
        print(f"no_initialisers: {map_path}: {line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
