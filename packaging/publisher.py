# SPDX-License-Identifier: MIT
"""What the release target checks before it builds anything: that the packages name a real
publisher (SETBYTE_MAINTAINER, SETBYTE_HOMEPAGE), in a form every package and the FreeDOS LSM
can hold, and, with --tree, that the sources are their commit, so that the source archive
rebuilds the packages. It prints one line for each setting it refuses, and one for the tree,
and ends with status 1 if it refused anything.

    publisher.py [--tree SOURCE_DIR] LSM_TEMPLATE VALUES

LSM_TEMPLATE is packaging/setbyte.lsm.in: each value's line there, its label and all, must fit
the LSM's width once the value is in place. VALUES is a JSON file of the values by setting,
{"SETBYTE_MAINTAINER": ..., "SETBYTE_HOMEPAGE": ...}, as cmake/publisher.cmake writes it."""
import argparse
import json
import os
import re
import sys
import unicodedata

import archive

# An LSM is read on an 80-column screen, and its text is printable ASCII.
LSM_WIDTH = 80
PRINTABLE = range(0x20, 0x7F)
# How each setting appears in the LSM template.
IN_LSM = {"SETBYTE_MAINTAINER": "@SETBYTE_MAINTAINER@",
          "SETBYTE_HOMEPAGE": "@PROJECT_HOMEPAGE_URL@"}
# What is left of an example: the reserved example domains, and RELEASING.md's own placeholders,
# `Name <address>` and `https://...`. Its words are a placeholder only in a maintainer: a home
# page's host or path may be named so.
EXAMPLE_DOMAIN = re.compile(r"\bexample\.(org|com|net)\b", re.IGNORECASE)
EXAMPLE_WORDS = {"SETBYTE_MAINTAINER": {"name", "address"}, "SETBYTE_HOMEPAGE": set()}
EXAMPLE_TEXT = "..."
# A host name: labels of letters, digits and inner hyphens, at least two of them.
LABEL = r"[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
HOST = rf"{LABEL}(\.{LABEL})+"
MAINTAINER = re.compile(rf"[^<>\s][^<>]* <[^<>@\s]+@{HOST}>")
# What a URL holds after its host (RFC 3986): no blank, quote, backslash, brace or angle bracket,
# which the manual page's .Lk line and the packages' fields would each read in their own way,
# and a % only as the start of an escape (rpm would take %(...) for a command to run).
URL_REST = r"([A-Za-z0-9._~!$&'()*+,;=:@/?#-]|%[0-9A-Fa-f]{2})*"
HOMEPAGE = re.compile(rf"https?://{HOST}(:[0-9]+)?([/?#]{URL_REST})?")
# The form each must have, as the refusal says it.
FORM = {"SETBYTE_MAINTAINER": (MAINTAINER, "Name <user@host.domain>"),
        "SETBYTE_HOMEPAGE": (HOMEPAGE, "an http:// or https:// address with a host name")}
# What a Debian package's Maintainer field can't hold in its name: "," parts one contact from
# the next, and lintian takes ";", "@" and brackets for a contact's syntax gone wrong.
NAME_SPECIALS = ",;@[]"
# How many of the files that differ the tree's line names, before how many more.
SHOWN_FILES = 3


def lsm_room(lsm_template):
    """setting -> the characters its LSM line leaves for its value, beside its label."""
    with open(lsm_template, encoding="ascii") as f:
        lines = f.read().splitlines()
    return {setting: LSM_WIDTH - len(line) + len(field)
            for setting, field in IN_LSM.items() for line in lines if field in line}


def shown(value):
    """`value` quoted, on one line: a control character as its escape."""
    return "'" + "".join(c if c.isprintable() else ascii(c)[1:-1] for c in value) + "'"


def leftover(setting, value):
    """What is left of an example in `value` of `setting`, or None."""
    domain = EXAMPLE_DOMAIN.search(value)
    if domain:
        return domain.group(0)
    words = [w for w in re.split(r"[^A-Za-z0-9_-]+", value) if w.lower() in EXAMPLE_WORDS[setting]]
    if words:
        return words[0]
    return EXAMPLE_TEXT if EXAMPLE_TEXT in value else None


def value_problem(setting, value, room):
    """Why the release can't publish `value` as `setting`, in one line, or None."""
    if not value.strip():
        return f"{setting} is empty: set the publisher's, as {FORM[setting][1]}"
    odd = next((c for c in value if ord(c) not in PRINTABLE), None)
    if odd is not None:
        name = unicodedata.name(odd, "a control character")
        return (f"{setting} {shown(value)} holds U+{ord(odd):04X} ({name}): the FreeDOS "
                f"LSM holds printable ASCII alone")
    example = leftover(setting, value)
    if example:
        return (f"{setting} {shown(value)} is an example's placeholder ('{example}'): set the "
                f"publisher's own")
    if setting == "SETBYTE_MAINTAINER":
        special = next((c for c in value.split("<", 1)[0] if c in NAME_SPECIALS), None)
        if special:
            return (f"{setting} {shown(value)} holds '{special}' in its name, which a Debian "
                    f"package's Maintainer field can't hold")
    pattern, form = FORM[setting]
    if not pattern.fullmatch(value):
        return f"{setting} {shown(value)} is not {form}"
    if len(value) > room:
        return (f"{setting} {shown(value)} is {len(value)} characters: the FreeDOS "
                f"LSM's {LSM_WIDTH} columns leave it {room}")
    return None


def value_problems(lsm_template, values):
    """A line for each setting of `values` (setting -> value) the release can't publish."""
    room = lsm_room(lsm_template)
    found = (value_problem(setting, value, room[setting]) for setting, value in values.items())
    return [problem for problem in found if problem]


def tree_problems(source_dir):
    """A line naming what differs when `source_dir` is a checkout whose working tree is not
    its commit; a tree unpacked from the source archive (its MANIFEST) is what it holds."""
    if os.path.isfile(os.path.join(source_dir, archive.MANIFEST)):
        return []
    archive.check_top(source_dir)
    changed = archive.uncommitted(source_dir)
    if not changed:
        return []
    named = ", ".join(changed[:SHOWN_FILES])
    if len(changed) > SHOWN_FILES:
        named += f" and {len(changed) - SHOWN_FILES} more"
    return [f"the working tree differs from its commit in {named}, which the archives would "
            f"leave out and the packages hold: commit or stash them, or configure with "
            f"-DSETBYTE_RELEASE_UNCOMMITTED=ON"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    parser.add_argument("--tree", metavar="SOURCE_DIR")
    parser.add_argument("lsm_template")
    parser.add_argument("values")
    args = parser.parse_args()
    # A control character in a value, or bytes that are not UTF-8 (U+FFFD), are named below.
    with open(args.values, encoding="utf-8", errors="replace") as f:
        values = json.load(f, strict=False)
    problems = value_problems(args.lsm_template, {setting: values[setting] for setting in FORM})
    for problem in problems:
        print(f"release: {problem}", file=sys.stderr)
    # A folder that is neither a checkout nor an unpacked archive ends the run here, in
    # archive.py's own line.
    tree = tree_problems(args.tree) if args.tree else []
    for problem in tree:
        print(f"release: {problem}", file=sys.stderr)
    return 1 if problems or tree else 0


if __name__ == "__main__":
    sys.exit(main())
