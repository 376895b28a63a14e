# SPDX-License-Identifier: MIT
"""What a build folder's cache holds, for a test that makes another build of the same programs."""
import os

# Where a tool lives that no search of the PATH need find (the MS-DOS program's Open Watcom, as
# the environment's WATCOM gave it at the first configure): another build folder needs these to
# build every program this one does.
TOOL_SETTINGS = ("SETBYTE_WATCOM",)


def values(build, names):
    """{name: value} of each of NAMES that BUILD's CMakeCache.txt sets."""
    found = {}
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            name, _, rest = line.partition(":")
            if name in names and "=" in rest:
                found[name] = rest.split("=", 1)[1].rstrip("\n")
    return found
