# SPDX-License-Identifier: MIT
"""How the cpack targets run: packaging/cpack.cmake, with a real cpack on a small project of the
test's own, leaves no folder behind in the temporary directory where it stages elsewhere (a
build folder whose path holds a blank), whether cpack packs, fails after staging, or makes no
file of the name asked for, nor where the temporary directory's own path holds a blank, which
it refuses; and the build folder's own build system, as its generator wrote it, makes each
cpack target wait for the one declared before it, one chain over all of them, so that no two
run at once under -j.

Usage: cpack_test.py CMAKE CPACK CPACK_SCRIPT BUILD GENERATOR MAKE_PROGRAM [TARGET...], the
cpack targets in the order they were declared."""
import glob
import os
import re
import subprocess
import sys
import tarfile
import tempfile

import table

PROJECT = """cmake_minimum_required(VERSION 3.16)
project(demo LANGUAGES NONE)
install(FILES CMakeLists.txt DESTINATION share)
set(CPACK_PACKAGE_FILE_NAME demo)
include(CPack)
"""
PACKAGE = "demo.tar.gz"
# What cpack runs after staging and before packing, to fail there.
FAILING = 'message(FATAL_ERROR "failing after staging, as the test asks")\n'
# (what, a blank in the build folder's path, and in the temporary directory's, the file asked
# for, cpack's extra arguments, and what the failure says, or None where the file is made)
CASES = [
    ("a blank in the path, cpack packs", True, False, PACKAGE, [], None),
    ("a blank in the path, cpack fails after staging", True, False, PACKAGE,
     ["-D", "CPACK_PRE_BUILD_SCRIPTS={failing}"], "failed"),
    ("a blank in the path, cpack makes no file of the name asked for", True, False,
     "other.tar.gz", [], "failed"),
    ("a blank in the path and in TMPDIR's: refused", True, True, PACKAGE, [], "set TMPDIR"),
    ("no blank in the path: cpack packs in the build folder itself", False, False, PACKAGE, [],
     None),
]
# The folder of a target in a Makefile build system, and one target's wait for another.
MAKE_FOLDER = re.compile(r"(?:^|/)CMakeFiles/([^/]+)\.dir$")
MAKE_WAIT = re.compile(r"^(\S+)/all: (\S+)/all$", re.M)


def run(argv, **kwargs):
    return subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          check=False, **kwargs)


def staging_problems(cmake, cpack, script, work, case):
    """One case of CASES in a build folder of its own, with TMPDIR a folder of the test's."""
    what, blank, blank_temporary, name, extra, says = case
    folder = os.path.join(work, re.sub(r"\W+", "-", what))
    build = os.path.join(folder, "build with a blank" if blank else "build")
    temporary = os.path.join(folder, "tmp with a blank" if blank_temporary else "tmp")
    os.makedirs(temporary)
    configured = run([cmake, "-S", os.path.join(work, "project"), "-B", build])
    if configured.returncode != 0:
        return [f"the small project did not configure: {configured.stdout}{configured.stderr}"]
    file = os.path.join(build, name)
    args = ["-G", "TGZ"] + [a.format(failing=os.path.join(work, "failing.cmake")) for a in extra]
    done = run([cmake, f"-DCPACK={cpack}", f"-DBUILD={build}", f"-DFILE={file}",
                f"-DARGS={';'.join(args)}", "-P", script], env=dict(os.environ, TMPDIR=temporary))
    problems = []
    made = says is None
    if made and done.returncode != 0:
        problems.append(f"status {done.returncode}: {done.stdout}{done.stderr}")
    if not made and (done.returncode == 0 or says not in " ".join(done.stderr.split())):
        problems.append(f"status {done.returncode}, expected a failure saying {says!r}: "
                        f"{done.stderr}")
    if made and os.path.isfile(file):
        with tarfile.open(file) as tar:
            if not any(n.endswith("share/CMakeLists.txt") for n in tar.getnames()):
                problems.append(f"{name} holds {tar.getnames()}, not the file installed")
    elif made:
        problems.append(f"no {name} in the build folder")
    elif os.path.exists(file):
        problems.append(f"failed, but left {name} in the build folder")
    left = os.listdir(temporary)
    if left:
        problems.append(f"left in the temporary directory: {left}")
    return problems


def make_waits(build):
    """Target -> the targets it waits for, from a Makefile build system; and the targets whose
    rule runs packaging/cpack.cmake."""
    def target(folder):
        found = MAKE_FOLDER.search(folder)
        return found.group(1) if found else folder

    waits = {}
    with open(os.path.join(build, "CMakeFiles", "Makefile2"), encoding="utf-8") as f:
        for waiting, waited in MAKE_WAIT.findall(f.read()):
            waits.setdefault(target(waiting), set()).add(target(waited))
    packing = set()
    for rules in glob.glob(os.path.join(build, "CMakeFiles", "*.dir", "build.make")):
        with open(rules, encoding="utf-8") as f:
            if "packaging/cpack.cmake" in f.read():
                packing.add(target(os.path.dirname(rules)))
    return waits, packing


def ninja_waits(build, ninja, targets):
    """The same from a Ninja build system: what each target's phony rule takes, and the custom
    commands that run packaging/cpack.cmake."""
    waits = {}
    for name in targets:
        shown = run([ninja, "-C", build, "-t", "query", name]).stdout
        inputs = shown.split("  outputs:")[0].split("\n")
        waits[name] = {line.strip() for line in inputs if line.startswith("    ")}
    with open(os.path.join(build, "build.ninja"), encoding="utf-8") as f:
        blocks = f.read().split("\nbuild ")
    packing = {re.match(r"CMakeFiles/([^ |:]+)", b).group(1) for b in blocks
               if b.startswith("CMakeFiles/") and "packaging/cpack.cmake" in b}
    return waits, packing


def chain_problems(build, generator, make_program, targets):
    if generator == "Ninja":
        waits, packing = ninja_waits(build, make_program, targets)
    elif generator.endswith("Makefiles"):
        waits, packing = make_waits(build)
    else:
        return None
    problems = []
    if packing != set(targets):
        problems.append(f"the targets that run cpack are {sorted(packing)}, but those declared "
                        f"{targets}")
    for i, name in enumerate(targets):
        before = {targets[i - 1]} if i else set()
        cpack_waits = waits.get(name, set()) & set(targets)
        if cpack_waits != before:
            problems.append(f"{name} waits for {sorted(cpack_waits) or 'no cpack target'}, "
                            f"expected {sorted(before) or 'none'}")
    return problems


def main():
    cmake, cpack, script, build, generator, make_program, *targets = sys.argv[1:]
    report = table.Report()
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "project"))
        with open(os.path.join(work, "project", "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(PROJECT)
        with open(os.path.join(work, "failing.cmake"), "w", encoding="utf-8") as f:
            f.write(FAILING)
        for case in CASES:
            report.case(f"cpack.cmake, {case[0]}: nothing left in TMPDIR",
                        staging_problems(cmake, cpack, script, work, case))
    problems = chain_problems(build, generator, make_program, targets)
    if problems is None:
        print(f"skip the chain: this test reads Makefiles and Ninja, not {generator}")
    else:
        report.case(f"the cpack targets in one chain, each after the one before: {targets}",
                    problems)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
