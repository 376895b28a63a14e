# SPDX-License-Identifier: MIT
"""What the checks of the .COM read in Open Watcom's wlink map written beside it: its segments
and its entry point."""
import re

SEGMENT = re.compile(r"^(\S+)\s+(\S+)\s+\S+\s+([0-9a-f]{4}):([0-9a-f]{4})\s+([0-9a-f]{8})\s*$",
                     re.IGNORECASE)
ENTRY = re.compile(r"^Entry point address:\s+([0-9a-f]{4}):([0-9a-f]{4})", re.IGNORECASE)


def segments(map_text):
    """(name, class, first, size) of each segment of the map's Segments section, its first byte
    as an offset in the .COM's one segment."""
    found, in_segments = [], False
    for line in map_text.splitlines():
        if "|" in line:  # a section's framed title
            in_segments = "Segments" in line
        segment = SEGMENT.match(line) if in_segments else None
        if segment:
            first = int(segment[3], 16) * 16 + int(segment[4], 16)
            found.append((segment[1], segment[2], first, int(segment[5], 16)))
    return found


def entry(map_text):
    """The entry point as an offset in the .COM's segment, or None where the map names none."""
    for line in map_text.splitlines():
        found = ENTRY.match(line)
        if found:
            return int(found[1], 16) * 16 + int(found[2], 16)
    return None
