# SPDX-License-Identifier: MIT
"""The release's configure step, in fresh build folders of the test's own that are only
configured: RELEASING.md's configure line, a signing key included, on a folder's first
configure; the time stamp SOURCE_DATE_EPOCH gives (made even) or the release date's, and one
that a zip can't hold or that is no number of seconds refused then, with no build files written
and nothing kept; and the time stamp a folder was first configured with kept through every
later configure, run by hand or by the build itself, whatever SOURCE_DATE_EPOCH is then, until
-DSETBYTE_SOURCE_DATE_EPOCH changes it. The time stamp is read from what configure says and
from what cpack is given.

Usage: configure_test.py CMAKE SOURCE_DIR VERSION"""
import calendar
import os
import re
import shutil
import subprocess
import sys
import tempfile

import changelog
import table

ZIP_START = 315532800  # 1980-01-01 00:00:00 UTC, the first second a zip can hold
BEFORE_1980 = "before 1980, which a zip can't hold"
NO_SECONDS = "not seconds since 1970"
# Each first configure: SOURCE_DATE_EPOCH (None: unset), and the time stamp it gives (None:
# the release date's) or, where it is refused, what configure says.
FIRST = [
    (None, None),
    ("1700000001", 1700000000),
    (str(ZIP_START), ZIP_START),
    (str(ZIP_START - 1), f"SOURCE_DATE_EPOCH is {ZIP_START - 1}, {BEFORE_1980}"),
    ("1", f"SOURCE_DATE_EPOCH is 1, {BEFORE_1980}"),
    ("-5", f"SOURCE_DATE_EPOCH is '-5', {NO_SECONDS}"),
]
# One folder's configures in turn: how it is configured, SOURCE_DATE_EPOCH then, the -D words,
# and the time stamp it has after (None: the release date's).
BY_HAND, BY_THE_BUILD = "configure", "the build's own configure"
LATER = [
    (BY_HAND, "1700000000", [], 1700000000),
    (BY_HAND, "1500000000", [], 1700000000),
    (BY_THE_BUILD, "1500000000", [], 1700000000),
    (BY_HAND, None, [], 1700000000),
    (BY_HAND, "1500000000", ["-DSETBYTE_SOURCE_DATE_EPOCH=1600000001"], 1600000000),
    (BY_THE_BUILD, "1500000000", [], 1600000000),
    (BY_HAND, "1500000000", ["-DSETBYTE_SOURCE_DATE_EPOCH="], None),
    (BY_THE_BUILD, "1500000000", [], None),
]
# RELEASING.md's configure line, with a signing key (configure does not look it up).
PUBLISHER = ["-DSETBYTE_MAINTAINER=Test Publisher <publisher@setbyte.test>",
             "-DSETBYTE_HOMEPAGE=https://setbyte.test/",
             "-DSETBYTE_SIGNING_KEY=0123456789ABCDEF0123456789ABCDEF01234567"]
# The build's own configure is run by the generator's check of the build system, which any
# target starts with; this target is that check alone.
GENERATOR = ["-G", "Unix Makefiles"]
CHECK_TARGET = "cmake_check_build_system"
SAID = re.compile(r"^-- Time stamp of the packages and archives: (\d+) \(", re.MULTILINE)
GIVEN = re.compile(r'^set\(CPACK_SETBYTE_EPOCH "(\d+)"\)$', re.MULTILINE)


def shown(epoch):
    return " unset" if epoch is None else f"={epoch}"


def run(argv, epoch):
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    if epoch is not None:
        env["SOURCE_DATE_EPOCH"] = epoch
    done = subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, check=False)
    return done.returncode, done.stdout + done.stderr


def configure(cmake, source, build, epoch, defines=()):
    return run([cmake, "-S", source, "-B", build, *GENERATOR, "-DBUILD_TESTING=OFF", *defines],
               epoch)


def stamp_problems(status, said, build, want):
    """Configure succeeded, said it used the time stamp `want` and gave cpack that one."""
    if status != 0:
        return [f"status {status}: {said[-2000:]}"]
    problems = []
    stamps = SAID.findall(said)
    if stamps != [str(want)]:
        problems.append(f"configure says the time stamp is {stamps}, expected {want}")
    with open(os.path.join(build, "CPackConfig.cmake"), encoding="utf-8") as f:
        given = GIVEN.findall(f.read())
    if given != [str(want)]:
        problems.append(f"cpack is given {given}, expected {want}")
    return problems


def refusal_problems(status, said, build, message):
    """Configure failed, saying `message`, and wrote no build files."""
    problems = [] if status != 0 else ["status 0"]
    if message not in " ".join(said.split()):  # CMake wraps a message's lines
        problems.append(f"it does not say: {message}: {said[-2000:]}")
    if os.path.exists(os.path.join(build, "CPackConfig.cmake")):
        problems.append("it wrote the build files")
    return problems


def main():
    cmake, source, version = sys.argv[1:4]
    release = calendar.timegm(changelog.release_date(version).timetuple())
    report = table.Report()
    if shutil.which("gpg") is None:
        report.case("tools", ["not installed: gpg"])
        return report.finish()
    with tempfile.TemporaryDirectory() as temporary:
        build = os.path.join(temporary, "signed")
        status, said = configure(cmake, source, build, None, PUBLISHER)
        problems = [] if status == 0 else [f"status {status}: {said[-2000:]}"]
        if status == 0 and "signs SHA256SUMS with the key" not in said:
            problems.append(f"configure does not say the release is signed: {said[-2000:]}")
        report.case("RELEASING.md's configure line, signing key included, on a first configure",
                    problems)

        for n, (epoch, want) in enumerate(FIRST):
            build = os.path.join(temporary, f"first-{n}")
            status, said = configure(cmake, source, build, epoch)
            if isinstance(want, str):
                problems = refusal_problems(status, said, build, want)
                # Nothing is kept of a value refused: the next configure reads it again.
                status, said = configure(cmake, source, build, None)
                problems += stamp_problems(status, said, build, release)
                report.case(f"SOURCE_DATE_EPOCH{shown(epoch)} refused, and not kept", problems)
            else:
                report.case(f"SOURCE_DATE_EPOCH{shown(epoch)} gives {want or 'the release date'}",
                            stamp_problems(status, said, build, release if want is None else want))

        build = os.path.join(temporary, "later")
        for how, epoch, defines, want in LATER:
            if how == BY_HAND:
                status, said = configure(cmake, source, build, epoch, defines)
            else:
                # As after an edit of a file configure reads (CHANGELOG.md, say).
                os.utime(os.path.join(build, "CMakeCache.txt"))
                status, said = run([cmake, "--build", build, "--target", CHECK_TARGET], epoch)
            report.case(f"{' '.join([how, *defines])}, SOURCE_DATE_EPOCH{shown(epoch)}, gives "
                        f"{want or 'the release date'}",
                        stamp_problems(status, said, build, release if want is None else want))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
