# SPDX-License-Identifier: MIT
"""What the release target refuses (packaging/publisher.py), each in one line of its own: the
publisher's values over a table of cases (the example ones in every form RELEASING.md and the
build use, an empty value, one with a letter or a width the FreeDOS LSM can't hold, one of the
wrong form, and values it takes, at the width's boundary too); a checkout whose working tree
is not its commit (an edit, a deletion, a file added; a file not tracked is no change, nor is a
tree unpacked from the source archive); then the same through `cmake --build B --target
release` in a build folder of the test's own over a clean commit of these sources: with only
SETBYTE_MAINTAINER set, with the placeholders, an empty value, a home page too wide (also
through a $(X), which Make would take for its own on a command line), an edit not committed,
and with SETBYTE_RELEASE_UNCOMMITTED on, each refused before anything is built: the build
folder holds no file it did not hold before.

Usage: release_refused_test.py CMAKE SOURCE_DIR C_COMPILER CXX_COMPILER"""
import json
import os
import subprocess
import sys
import tempfile

import snapshot
import table

M, H = "SETBYTE_MAINTAINER", "SETBYTE_HOMEPAGE"
GOOD = {M: "Jo Bloggs <jo@bloggs.test>", H: "https://bloggs.test/setbyte"}
# The longest value the LSM's 80 columns hold beside the label "Primary-site:   " or
# "Maintained-by:  ".
LSM_ROOM = 64
WIDEST_HOMEPAGE = "https://bloggs.test/" + "x" * (LSM_ROOM - len("https://bloggs.test/"))
WIDEST_MAINTAINER = "J" * (LSM_ROOM - len(" <jo@bloggs.test>")) + " <jo@bloggs.test>"
# (what, values, {refused setting: a word its line must hold}); the values not given are GOOD's.
VALUES = [
    ("the build's example values", {M: "The setbyte developers <setbyte@example.org>",
                                    H: "https://example.org/setbyte"},
     {M: "example.org", H: "example.org"}),
    ("RELEASING.md's placeholders", {M: "Name <address>", H: "https://..."},
     {M: "'Name'", H: "'...'"}),
    ("a placeholder address", {M: "Jo Bloggs <address@bloggs.test>"}, {M: "'address'"}),
    ("URL for the home page", {H: "URL"}, {H: "'URL'"}),
    ("example.com and example.net", {M: "Jo <jo@example.com>", H: "https://www.example.net/"},
     {M: "example.com", H: "example.net"}),
    ("empty values", {M: "", H: ""}, {M: "empty", H: "empty"}),
    ("blank values", {M: "  ", H: " "}, {M: "empty", H: "empty"}),
    ("a letter outside ASCII", {M: "Zoë Bloggs <zoe@bloggs.test>", H: "https://bloggs.test/é"},
     {M: "U+00EB", H: "U+00E9"}),
    ("a control character", {M: "Jo Bloggs\n<jo@bloggs.test>", H: "https://bloggs.test/\t"},
     {M: "U+000A", H: "U+0009"}),
    ("no address", {M: "Jo Bloggs"}, {M: "Name <user@host.domain>"}),
    ("no name", {M: "<jo@bloggs.test>"}, {M: "Name <user@host.domain>"}),
    ("an address without a domain", {M: "Jo <jo@bloggs>"}, {M: "Name <user@host.domain>"}),
    ("an address not closed", {M: "Jo <jo@bloggs.test"}, {M: "Name <user@host.domain>"}),
    ("a name of two contacts", {M: "Bloggs, Jo <jo@bloggs.test>"}, {M: "','"}),
    ("a name with a ; [ ] or @", {M: "Jo [JB]; Bloggs @ home <jo@bloggs.test>"}, {M: "'['"}),
    ("not http", {H: "ftp://bloggs.test/"}, {H: "http"}),
    ("no host", {H: "https:///setbyte"}, {H: "host"}),
    ("no scheme", {H: "bloggs.test/setbyte"}, {H: "http"}),
    ("a blank in the home page", {H: "https://bloggs.test/set byte"}, {H: "http"}),
    ("a quote in the home page", {H: 'https://bloggs.test/"setbyte"'}, {H: "http"}),
    ("a backslash in the home page", {H: "https://bloggs.test/set\\byte"}, {H: "http"}),
    ("braces in the home page", {H: "https://bloggs.test/{setbyte}"}, {H: "http"}),
    ("a % that starts no escape", {H: "https://bloggs.test/%(setbyte)"}, {H: "http"}),
    ("a home page a column too wide", {H: WIDEST_HOMEPAGE + "x"}, {H: str(LSM_ROOM)}),
    ("a maintainer a column too wide", {M: "J" + WIDEST_MAINTAINER}, {M: str(LSM_ROOM)}),
    ("a publisher's values", {}, {}),
    ("values as wide as the LSM holds", {M: WIDEST_MAINTAINER, H: WIDEST_HOMEPAGE}, {}),
    ("a port, a query and a fragment", {H: "http://bloggs.test:8080/a?b=c#d"}, {}),
    ("every other character a URL holds", {H: "https://bloggs.test/~a_b.c-d!$&'()*+,;=:@/%C3%A9"},
     {}),
    ("a word of the placeholders inside another", {H: "https://bloggs.test/url-tools/names"}, {}),
    ("the placeholders' words in a home page of a publisher's",
     {H: "https://name.bloggs.test/url/address"}, {}),
]
TREE_LINE = "release: the working tree differs from its commit"
# Each edit of a small checkout (a file's new text, None to delete it; "add": the files to
# stage), and the names its refusal must hold (none: no refusal).
TREE_CASES = [
    ("the commit itself", {}, []),
    ("a file not tracked", {"new.txt": "new\n"}, []),
    ("an edit", {"a.txt": "edited\n"}, ["a.txt"]),
    ("a deletion", {"b.txt": None}, ["b.txt"]),
    ("a file added", {"added.txt": "added\n", "add": ["added.txt"]}, ["added.txt"]),
    ("five edits, three named", {f"f{i}.txt": "edited\n" for i in range(5)},
     ["f0.txt", "f1.txt", "f2.txt", "and 2 more"]),
]
COMMITTED = ["a.txt", "b.txt"] + [f"f{i}.txt" for i in range(5)]
# The release through the build: (what, the settings configured, whether
# packaging/description.txt is edited first, {refused: a word its line must hold}); "tree" is
# the working tree's line. The first case is a fresh build folder: what it leaves out is the
# build's default.
DIRTY = "packaging/description.txt"
BUILD_CASES = [
    ("only SETBYTE_MAINTAINER set", {M: GOOD[M]}, False, {H: "example.org"}),
    ("RELEASING.md's placeholders", {M: "Name <address>", H: "https://..."}, False,
     {M: "'Name'", H: "'...'"}),
    ("an empty maintainer", {M: "", H: GOOD[H]}, False, {M: "empty"}),
    ("a home page the LSM can't hold", {M: GOOD[M], H: WIDEST_HOMEPAGE + "/"}, False,
     {H: str(LSM_ROOM)}),
    # What Make would make of $(X), nothing, would leave a value the LSM holds.
    ("a home page the LSM can't hold, through $(X)",
     {M: GOOD[M], H: WIDEST_HOMEPAGE[:-len("$(X)") + 1] + "$(X)"}, False, {H: str(LSM_ROOM)}),
    ("an edit not committed", dict(GOOD), True, {"tree": DIRTY}),
    ("an edit, SETBYTE_RELEASE_UNCOMMITTED on, the placeholders",
     {M: "Name <address>", H: GOOD[H], "SETBYTE_RELEASE_UNCOMMITTED": "ON"}, True, {M: "'Name'"}),
]


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, check=False,
                          stdin=subprocess.DEVNULL, **kwargs)


def refusal_problems(done, refused):
    """`done` refused exactly `refused` (setting or "tree" -> a word of its line), a line each."""
    lines = [line for line in (done.stdout + done.stderr).splitlines()
             if line.startswith("release: ")]
    problems = []
    if (done.returncode == 0) != (not refused):
        problems.append(f"status {done.returncode}")
    for what, word in refused.items():
        start = TREE_LINE if what == "tree" else f"release: {what} "
        mine = [line for line in lines if line.startswith(start)]
        if len(mine) != 1 or word not in mine[0]:
            problems.append(f"expected one line for {what} with {word!r}")
    if len(lines) != len(refused):
        problems.append(f"{len(lines)} lines for {len(refused)} refusals")
    if problems:
        problems.append(f"it said:\n{done.stdout[-2000:]}{done.stderr[-2000:]}")
    return problems


def values_file(work, values):
    """The JSON file of `values` (setting -> value) that publisher.py reads, in `work`."""
    path = os.path.join(work, "publisher.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(values, f)
    return path


def value_cases(report, publisher, lsm, work):
    for what, values, refused in VALUES:
        done = run([sys.executable, publisher, lsm, values_file(work, dict(GOOD, **values))])
        report.case(f"values: {what}", refusal_problems(done, refused))
    # A maintainer configured from a terminal that writes Latin-1: not UTF-8 in the file.
    latin1 = values_file(work, GOOD)
    with open(latin1, "w", encoding="latin-1") as f:
        json.dump(dict(GOOD, **{M: "Zo\u00eb Bloggs <zoe@bloggs.test>"}), f, ensure_ascii=False)
    done = run([sys.executable, publisher, lsm, latin1])
    report.case("values: a letter in Latin-1, not UTF-8", refusal_problems(done, {M: "U+FFFD"}))


def git(repo, *args):
    subprocess.run(snapshot.GIT + ["-C", repo, *args], capture_output=True, check=True)


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


def tree_cases(report, publisher, lsm, work):
    env = dict(os.environ, GIT_CEILING_DIRECTORIES=work)
    good = values_file(work, GOOD)
    for n, (what, edits, named) in enumerate(TREE_CASES):
        repo = os.path.join(work, f"tree{n}")
        os.makedirs(repo)
        for name in COMMITTED:
            write(repo, name, f"{name}\n")
        git(repo, "init", "-q")
        git(repo, "add", "-A")
        git(repo, "commit", "-q", "-m", "files")
        for name, text in edits.items():
            if name == "add":
                git(repo, "add", *text)
            elif text is None:
                os.remove(os.path.join(repo, name))
            else:
                write(repo, name, text)
        done = run([sys.executable, publisher, "--tree", repo, lsm, good], env=env)
        problems = refusal_problems(done, {"tree": named[0]} if named else {})
        missing = [name for name in named if name not in done.stderr]
        report.case(f"tree: {what}", problems + ([f"names not {missing}"] if missing else []))
    unpacked = os.path.join(work, "unpacked")
    os.makedirs(unpacked)
    write(unpacked, "MANIFEST", "a.txt\n")
    write(unpacked, "a.txt", "a\n")
    done = run([sys.executable, publisher, "--tree", unpacked, lsm, good], env=env)
    report.case("tree: unpacked from the source archive, no git", refusal_problems(done, {}))
    inside = os.path.join(work, "tree0", "copied")
    os.makedirs(inside)
    done = run([sys.executable, publisher, "--tree", inside, lsm, good], env=env)
    said = done.stderr.strip().splitlines()
    report.case("tree: sources copied into another checkout, refused in one line",
                [] if done.returncode != 0 and len(said) == 1 and "inside the checkout" in said[0]
                else [f"status {done.returncode}: {done.stderr}"])


def files_in(folder):
    return {os.path.join(top, name) for top, _, names in os.walk(folder) for name in names}


def build_cases(report, cmake, source, compilers, work):
    source = snapshot.commit(source, os.path.join(work, "source"))
    build = os.path.join(work, "build")
    dirty = os.path.join(source, DIRTY)
    with open(dirty, encoding="utf-8") as f:
        committed = f.read()
    for what, settings, edit, refused in BUILD_CASES:
        defines = [f"-DCMAKE_C_COMPILER={compilers[0]}", f"-DCMAKE_CXX_COMPILER={compilers[1]}"]
        configured = run([cmake, "-S", source, "-B", build, "-DBUILD_TESTING=OFF"] + defines
                         + [f"-D{k}={v}" for k, v in settings.items()])
        if configured.returncode != 0:
            report.case(f"build: {what}", [f"configure failed:\n{configured.stderr[-3000:]}"])
            continue
        with open(dirty, "w", encoding="utf-8") as f:
            f.write(committed + ("an edit not committed\n" if edit else ""))
        before = files_in(build)
        done = run([cmake, "--build", build, "--target", "release", "-j", "4"])
        made = sorted(os.path.relpath(p, build) for p in files_in(build) - before)
        report.case(f"build: {what}, refused before anything is built",
                    refusal_problems(done, refused) + ([f"made {made[:10]}"] if made else []))
    with open(dirty, "w", encoding="utf-8") as f:
        f.write(committed)


def main():
    cmake, source = sys.argv[1:3]
    compilers = sys.argv[3:5]
    publisher = os.path.join(source, "packaging", "publisher.py")
    lsm = os.path.join(source, "packaging", "setbyte.lsm.in")
    report = table.Report()
    with tempfile.TemporaryDirectory() as work:
        value_cases(report, publisher, lsm, work)
        tree_cases(report, publisher, lsm, work)
        build_cases(report, cmake, source, compilers, work)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
