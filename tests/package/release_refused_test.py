# SPDX-License-Identifier: MIT
"""What the release target refuses (packaging/publisher.py), each in one line of its own: the
publisher's values over a table of cases (the example ones in every form RELEASING.md and the
build use, an empty value, one with a letter or a width the FreeDOS LSM can't hold, one of the
wrong form, and values it takes, at the width's boundary too); then the same through
`cmake --build B --target release` in a build folder of the test's own: with only
SETBYTE_MAINTAINER set, with the placeholders, an empty value and a home page too wide, each
refused before anything is built: the build folder holds no file it did not hold before.

Usage: release_refused_test.py CMAKE SOURCE_DIR C_COMPILER CXX_COMPILER"""
import os
import subprocess
import sys
import tempfile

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
    ("not http", {H: "ftp://bloggs.test/"}, {H: "http"}),
    ("no host", {H: "https:///setbyte"}, {H: "host"}),
    ("no scheme", {H: "bloggs.test/setbyte"}, {H: "http"}),
    ("a blank in the home page", {H: "https://bloggs.test/set byte"}, {H: "http"}),
    ("a home page a column too wide", {H: WIDEST_HOMEPAGE + "x"}, {H: str(LSM_ROOM)}),
    ("a maintainer a column too wide", {M: "J" + WIDEST_MAINTAINER}, {M: str(LSM_ROOM)}),
    ("a publisher's values", {}, {}),
    ("values as wide as the LSM holds", {M: WIDEST_MAINTAINER, H: WIDEST_HOMEPAGE}, {}),
    ("a port, a query and a fragment", {H: "http://bloggs.test:8080/a?b=c#d"}, {}),
    ("a word of the placeholders inside another", {H: "https://bloggs.test/url-tools/names"}, {}),
]
# The release through the build: (what, the settings configured, {refused: a word its line
# must hold}). The first case is a fresh build folder: what it leaves out is the build's default.
BUILD_CASES = [
    ("only SETBYTE_MAINTAINER set", {M: GOOD[M]}, {H: "example.org"}),
    ("RELEASING.md's placeholders", {M: "Name <address>", H: "https://..."},
     {M: "'Name'", H: "'...'"}),
    ("an empty maintainer", {M: "", H: GOOD[H]}, {M: "empty"}),
    ("a home page the LSM can't hold", {M: GOOD[M], H: WIDEST_HOMEPAGE + "/"}, {H: str(LSM_ROOM)}),
]


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, check=False,
                          stdin=subprocess.DEVNULL, **kwargs)


def refusal_problems(done, refused):
    """`done` refused exactly `refused` (setting -> a word of its line), a line each."""
    lines = [line for line in (done.stdout + done.stderr).splitlines()
             if line.startswith("release: ")]
    problems = []
    if (done.returncode == 0) != (not refused):
        problems.append(f"status {done.returncode}")
    for what, word in refused.items():
        mine = [line for line in lines if line.startswith(f"release: {what} ")]
        if len(mine) != 1 or word not in mine[0]:
            problems.append(f"expected one line for {what} with {word!r}")
    if len(lines) != len(refused):
        problems.append(f"{len(lines)} lines for {len(refused)} refusals")
    if problems:
        problems.append(f"it said:\n{done.stdout[-2000:]}{done.stderr[-2000:]}")
    return problems


def value_cases(report, publisher, lsm):
    for what, values, refused in VALUES:
        given = dict(GOOD, **values)
        done = run([sys.executable, publisher, lsm, given[M], given[H]])
        report.case(f"values: {what}", refusal_problems(done, refused))


def files_in(folder):
    return {os.path.join(top, name) for top, _, names in os.walk(folder) for name in names}


def build_cases(report, cmake, source, compilers, work):
    build = os.path.join(work, "build")
    for what, settings, refused in BUILD_CASES:
        defines = [f"-DCMAKE_C_COMPILER={compilers[0]}", f"-DCMAKE_CXX_COMPILER={compilers[1]}"]
        configured = run([cmake, "-S", source, "-B", build, "-DBUILD_TESTING=OFF"] + defines
                         + [f"-D{k}={v}" for k, v in settings.items()])
        if configured.returncode != 0:
            report.case(f"build: {what}", [f"configure failed:\n{configured.stderr[-3000:]}"])
            continue
        before = files_in(build)
        done = run([cmake, "--build", build, "--target", "release", "-j", "4"])
        made = sorted(os.path.relpath(p, build) for p in files_in(build) - before)
        report.case(f"build: {what}, refused before anything is built",
                    refusal_problems(done, refused) + ([f"made {made[:10]}"] if made else []))


def main():
    cmake, source = sys.argv[1:3]
    compilers = sys.argv[3:5]
    publisher = os.path.join(source, "packaging", "publisher.py")
    lsm = os.path.join(source, "packaging", "setbyte.lsm.in")
    report = table.Report()
    value_cases(report, publisher, lsm)
    with tempfile.TemporaryDirectory() as work:
        build_cases(report, cmake, source, compilers, work)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
