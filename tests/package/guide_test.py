# SPDX-License-Identifier: MIT
"""The user's guides made exactly and at every build: each guide is its template with every
line that names a part replaced by that part's lines, no blank line more or less, its values
filled in, one kind of line end throughout; and in a copy of the sources, an edit to any part
or head reaches every guide made from it at the next build, with no fresh configure, and so
does a later edit of a part added after the configure and named in every head.

Usage: guide_test.py CMAKE SOURCE BUILD TEMPLATE|OUTPUT|NEWLINE..."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import table

PLACEHOLDER = re.compile(r"@SETBYTE_GUIDE_([A-Z]+)@")
VALUE = re.compile(r"@[A-Za-z_]+@")
# The paragraph that says what a package's program is, wrapped by the build.
PROGRAM = "PROGRAM"
WIDTH = 76
MARK = "A line an edit of the test's own added."
# The part the test adds, as a head names it (@SETBYTE_GUIDE_ADDED@).
NEW_PART = "ADDED"


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8")


def literal(text):
    """A pattern for text as written, each @VALUE@ in it any filled-in value on its line."""
    pieces = VALUE.split(text)
    return r"[^\n@]+".join(re.escape(piece) for piece in pieces)


def part_path(source, name):
    return os.path.join(source, "packaging", f"guide-{name.lower()}.txt.in")


def expected(source, template):
    """The patterns, one a line of the template, that the guide's lines (with LF line ends)
    must match in turn, and the parts it names."""
    patterns, parts = [], []
    for line in read(template).split("\n"):
        named = PLACEHOLDER.fullmatch(line)
        if named and os.path.isfile(part_path(source, named.group(1))):
            parts.append(part_path(source, named.group(1)))
            # A part's lines, the last one's line end being the template's.
            text = read(parts[-1])
            patterns.append(literal(text[:-1] if text.endswith("\n") else text))
        elif named and named.group(1) == PROGRAM:
            patterns.append(r"(?P<program>[^\n]+(?:\n[^\n]+)*)")
        else:
            patterns.append(literal(line))
    return patterns, parts


def exact_problems(source, template, output, newline):
    raw = read(output)
    end = "\r\n" if newline == "CRLF" else "\n"
    problems = []
    if not raw.endswith(end) or raw.replace(end, "").count("\n") or "\r" in raw.replace(end, ""):
        problems.append(f"not {newline} line ends throughout")
    text = raw.replace("\r\n", "\n")
    patterns, _ = expected(source, template)
    at = 0
    for number, pattern in enumerate(patterns, 1):
        last = number == len(patterns)
        found = re.compile(pattern + ("" if last else "\n")).match(text, at)
        if not found or (last and found.end() != len(text)):
            line = text[at:].split("\n", 1)[0]
            problems.append(f"line {text.count(chr(10), 0, at) + 1}, {line!r}, is not what line "
                            f"{number} of {os.path.basename(template)} makes")
            break
        if "program" in found.groupdict():
            problems += [f"the program's paragraph is wider than {WIDTH}: {wide!r}"
                         for wide in found.group("program").split("\n") if len(wide) > WIDTH]
        at = found.end()
    return problems


def configure_again(output):
    return re.search(r"^-- Configuring", output, re.M) is not None


def reach_problems(cmake, folder, what, text, outputs, again_allowed=False):
    """The guides built after WHAT: TEXT reaches each of OUTPUTS, and the build does not
    configure itself again to get there unless AGAIN_ALLOWED."""
    built = subprocess.run([cmake, "--build", folder, "--target", "guides"],
                           capture_output=True, text=True, check=False)
    if built.returncode != 0:
        return [f"after {what}, the build fails:\n{built.stdout}"]
    problems = []
    if not again_allowed and configure_again(built.stdout):
        problems.append(f"{what} made the build configure itself again")
    return problems + [f"{what} does not reach {os.path.relpath(o, folder)}"
                       for o in outputs if not os.path.isfile(o) or text not in read(o)]


def new_part_problems(cmake, copy, folder, heads):
    """A part added since the configure, named by a new line in every head (HEADS: each one's
    path in COPY, and the guides made from it): the next build takes it in, configuring itself
    again if it must, and a later edit of the part reaches every guide at the build after."""
    part = os.path.join(copy, "packaging", f"guide-{NEW_PART.lower()}.txt.in")
    with open(part, "w", encoding="utf-8") as f:
        f.write(f"{MARK} (a new part)\n")
    for head in heads:
        with open(os.path.join(copy, head), "a", encoding="utf-8") as f:
            f.write(f"@SETBYTE_GUIDE_{NEW_PART}@\n")
    outputs = sorted({o for mine in heads.values() for o in mine})
    problems = reach_problems(cmake, folder, "a new part named in every head",
                              f"{MARK} (a new part)", outputs, again_allowed=True)
    mark = f"{MARK} (a new part, edited)"
    with open(part, "a", encoding="utf-8") as f:
        f.write(mark + "\n")
    return problems + reach_problems(cmake, folder, "an edit of the new part", mark, outputs)


def edit_problems(cmake, source, build, guides):
    """In a copy of the sources, each part and template edited in turn reaches its guides at
    the next build, and the build does not configure itself again to get there; then so does
    an edit of a part added after the configure."""
    problems = []
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "source")
        shutil.copytree(source, copy, symlinks=True,
                        ignore=lambda folder, names: [n for n in names if folder == source and
                                                      (n.startswith("build") or n == ".git")])
        folder = os.path.join(work, "build")
        made = subprocess.run([cmake, "-S", copy, "-B", folder, "-DBUILD_TESTING=OFF"],
                              capture_output=True, text=True, check=False)
        if made.returncode != 0:
            return [f"the copy does not configure:\n{made.stdout}{made.stderr}"]
        users, heads = {}, {}
        for template, output, _ in guides:
            mine = os.path.join(folder, os.path.relpath(output, build))
            users.setdefault(os.path.relpath(template, source), []).append(mine)
            heads.setdefault(os.path.relpath(template, source), []).append(mine)
            for part in expected(source, template)[1]:
                users.setdefault(os.path.relpath(part, source), []).append(mine)
        for edited, outputs in sorted(users.items()):
            # A mark of each edit's own, so that no guide passes on an earlier one.
            mark = f"{MARK} ({edited})"
            with open(os.path.join(copy, edited), "a", encoding="utf-8") as f:
                f.write(mark + "\n")
            problems += reach_problems(cmake, folder, f"an edit of {edited}", mark, outputs)
        problems += new_part_problems(cmake, copy, folder, heads)
    return problems


def main():
    cmake, source, build = sys.argv[1:4]
    guides = [tuple(g.split("|")) for g in sys.argv[4:]]
    report = table.Report()
    if not guides:
        report.case("guides", ["the build declares no guide"])
        return report.finish()
    for template, output, newline in guides:
        report.case(f"{os.path.relpath(output, build)} made exactly",
                    exact_problems(source, template, output, newline)
                    if os.path.isfile(output) else ["not made"])
    report.case("an edit reaches every guide at the next build",
                edit_problems(cmake, source, build, guides))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
