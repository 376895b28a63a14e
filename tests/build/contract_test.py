#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The build's settings and the platform contract, as a table of cases, each over scratch build
folders of its own (configured only, where that shows it) or over the build folder's own lists:
SETBYTE_WITHOUT leaves out every platform it names and refuses a name that is none; every test
named for a platform carries its label; the guides name every processor with a program without
the C library; SETBYTE_WERROR, and its default in a checkout and in the source archive, reach
the compile commands of the host build and of every sub-build; and a compiler that turns the
stack protector on by default still builds each program without a C library.

Usage: contract_test.py CASE CMAKE CTEST SOURCE BUILD GENERATOR TEMPLATE|OUTPUT|NEWLINE...
       contract_test.py --cases  (the names of the cases, for the build to make a test of each)"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import table

# Sub-builds configured and built side by side, as a build of the build folder would.
JOBS = str(min(os.cpu_count() or 1, 6))
# What the wrapped compilers add in front of every call, as a distribution's default would be.
STACK_PROTECTOR = "-fstack-protector-strong"
# A function the stack protector guards, and the runtime call a guarded one makes.
GUARDED = "void use(char *);\nvoid guarded() { char buffer[64]; use(buffer); }\n"
GUARD_CALL = b"__stack_chk_fail"


class Tree:
    """The tree under test, the build folder it was built in, and scratch folders made from it."""

    def __init__(self, cmake, ctest, source, build, generator, work, guides):
        self.cmake, self.ctest, self.source, self.build = cmake, ctest, source, build
        self.generator, self.work, self.guides = generator, work, guides

    def run(self, argv):
        done = subprocess.run(argv, capture_output=True, text=True, check=False)
        return done.returncode, done.stdout + done.stderr

    def configure(self, name, *settings, source=None):
        """The scratch folder NAME configured from SOURCE (the tree) with SETTINGS: its path,
        the configure step's status and output."""
        folder = os.path.join(self.work, name)
        status, output = self.run([self.cmake, "-S", source or self.source, "-B", folder,
                                   "-G", self.generator, *settings])
        return folder, status, output

    def platforms(self):
        """The platform folders under src/os/."""
        root = os.path.join(self.source, "src", "os")
        return sorted(p for p in os.listdir(root)
                      if os.path.isfile(os.path.join(root, p, "platform.cmake")))


def words(name):
    """The words of a test's or target's name, in lower case."""
    return [w.lower() for w in re.split(r"[_.\-]", name) if w]


def named_for(name, platforms):
    """The platforms NAME names: a word of it starts with the platform's name (e2e_dosbox,
    LinuxPosixHandle.Fails, scripted_dos_table)."""
    return {p for p in platforms if any(w.startswith(p) for w in words(name))}


def programs_file(folder):
    """The lines of FOLDER's programs.txt (cmake/programs.cmake), each as its words."""
    with open(os.path.join(folder, "programs.txt"), encoding="utf-8") as f:
        return [line.split() for line in f if line.strip() and not line.startswith("#")]


def targets(tree, folder):
    """The targets of the build in FOLDER."""
    status, output = tree.run([tree.cmake, "--build", folder, "--target", "help"])
    return re.findall(r"^\.\.\. (\S+)", output, re.M) if status == 0 else []


def tests_of(tree, folder):
    """Each test ctest lists in FOLDER: its name, its labels and its command."""
    done = subprocess.run([tree.ctest, "--test-dir", folder, "--show-only=json-v1"],
                          capture_output=True, text=True, check=True)
    listed = []
    for test in json.loads(done.stdout)["tests"]:
        labels = [label for p in test.get("properties", []) if p["name"] == "LABELS"
                  for label in p["value"]]
        listed.append((test["name"], labels, test.get("command", [])))
    return listed


def left_out_problems(tree):
    """SETBYTE_WITHOUT="dos;win32" leaves out both: no program, target or test is named for
    either, as in a build folder that keeps every platform each has some."""
    gone = ["dos", "win32"]
    problems = []
    cases = [("every platform kept", "without-none", "", set()),
             ("dos;win32 left out", "without-dos-win32", ";".join(gone), set(gone))]
    for what, name, without, out in cases:
        folder, status, output = tree.configure(name, f"-DSETBYTE_WITHOUT={without}")
        if status != 0:
            problems.append(f"{what}: the configure step fails:\n{output[-2000:]}")
            continue
        kept = [p for p in tree.platforms() if p not in out]
        line = "-- Platforms: " + " ".join(kept)
        if out:
            line += "; left out by SETBYTE_WITHOUT: " + " ".join(sorted(out))
        if line not in output.splitlines():
            problems.append(f"{what}: no configure line {line!r}")
        listed = programs_file(folder)
        lines_left_out = {w[1] for w in listed if w[0] == "left-out"}
        if lines_left_out != out:
            problems.append(f"{what}: programs.txt leaves out {sorted(lines_left_out)}")
        tests = tests_of(tree, folder)
        for platform in gone:
            own = {"programs": [w[1] for w in listed
                                if w[0] == "program" and named_for(w[1], [platform])],
                   "targets": [t for t in targets(tree, folder) if named_for(t, [platform])],
                   "tests": [t for t, labels, _ in tests
                             if platform in labels or named_for(t, [platform])]}
            for kind, names in own.items():
                if platform in out and names:
                    problems.append(f"{what}: {platform} has {kind}: {' '.join(names)}")
                elif platform not in out and not names:
                    problems.append(f"{what}: {platform} has no {kind}")
    return problems


def refusal_problems(tree):
    """A list that names a folder that is no platform's is refused at the configure step, in
    one line that names it and the folders there are."""
    bad = "windows"
    wanted = re.compile(rf"SETBYTE_WITHOUT: .*\b{bad}\b.*" +
                        ".*".join(re.escape(p) for p in tree.platforms()))
    problems = []
    for number, without in enumerate([bad, f"dos;{bad}"]):
        _, status, output = tree.configure(f"refused-{number}", f"-DSETBYTE_WITHOUT={without}")
        if status == 0:
            problems.append(f"{without}: configured, not refused")
        elif not any(wanted.search(line) for line in output.splitlines()):
            problems.append(f"{without}: no one line names {bad} and the platforms:\n"
                            f"{output[-2000:]}")
    return problems


def label_problems(tree):
    """Every test of the build folder that a platform's name names, or that runs a program the
    build made for that platform (a unit-test executable), carries that platform's label, so
    that ctest -L PLATFORM selects it."""
    platforms = tree.platforms()
    problems = []
    checked = 0
    for name, labels, command in tests_of(tree, tree.build):
        owners = named_for(name, platforms)
        if command and os.path.abspath(command[0]).startswith(os.path.abspath(tree.build) + os.sep):
            owners |= named_for(os.path.basename(command[0]), platforms)
        checked += bool(owners)
        problems += [f"{name} has no label {p} (its labels: {' '.join(labels)})"
                     for p in sorted(owners) if p not in labels]
    if checked == 0:
        problems.append("no test is named for a platform")
    return problems


def guide_problems(tree):
    """Each guide that says what its program is names every processor the Linux program
    without the C library is written for (a folder in src/os/linux/arch/), the host's and the
    last included, and so every one this build made it for."""
    listed = programs_file(tree.build)
    if ["left-out", "linux"] in listed:
        return []
    arch = os.path.join(tree.source, "src", "os", "linux", "arch")
    written = set(os.listdir(arch))
    built = {w[1][len("linux-"):] for w in listed if w[0] == "program"
             and w[1].startswith("linux-") and os.path.isfile(os.path.join(tree.build, w[2]))}
    problems = []
    if not built:
        problems.append("the build made no Linux program without the C library to check")
    checked = 0
    for template, output, _ in tree.guides:
        with open(template, encoding="utf-8") as f:
            if "@SETBYTE_GUIDE_PROGRAM@" not in f.read():
                continue
        shown = os.path.relpath(output, tree.build)
        if not os.path.isfile(output):
            problems.append(f"{shown} not made")
            continue
        with open(output, encoding="utf-8") as f:
            text = " ".join(f.read().split())
        found = re.search(r"Linux on (.+?) has (?:such|instead) a program", text)
        if not found:
            problems.append(f"{shown} names no processor with a program without the C library")
            continue
        checked += 1
        named = set(re.split(r", | and ", found.group(1)))
        if named != written:
            problems.append(f"{shown} names {sorted(named)}, not the processors of "
                            f"src/os/linux/arch/: {sorted(written)}")
        if not built <= named:
            problems.append(f"{shown} leaves out {sorted(built - named)}, built here")
    if checked == 0:
        problems.append("no guide says what its program is")
    return problems


def sub_builds(tree, folder):
    """Configures every sub-build of FOLDER (each ExternalProject's -configure target), and
    gives problems and the sub-builds' folders."""
    names = sorted(n[:-len("-prefix")] for n in os.listdir(folder) if n.endswith("-prefix"))
    if not names:
        return ["no sub-build"], []
    status, output = tree.run([tree.cmake, "--build", folder, "-j", JOBS, "--target",
                               *[n + "-configure" for n in names]])
    if status != 0:
        return [f"the sub-builds do not configure:\n{output[-3000:]}"], []
    made = sorted(os.path.join(folder, d) for d in os.listdir(folder)
                  if os.path.isfile(os.path.join(folder, d, "CMakeCache.txt")))
    problems = []
    if len(made) != len(names):
        problems.append(f"{len(names)} sub-builds, {len(made)} configured")
    return problems, made


def werror_problems(folder, werror):
    """Every compile command of the build in FOLDER has the warnings, and -Werror only when
    WERROR."""
    name = os.path.basename(folder)
    try:
        with open(os.path.join(folder, "compile_commands.json"), encoding="utf-8") as f:
            commands = json.load(f)
    except OSError:
        return [f"{name}: no compile_commands.json"]
    problems = []
    if not commands:
        problems.append(f"{name}: compiles nothing")
    for entry in commands:
        flags = entry.get("command") or " ".join(entry.get("arguments", []))
        source = os.path.basename(entry["file"])
        if "-Wall" not in flags.split():
            problems.append(f"{name}: {source} compiled without -Wall")
        elif ("-Werror" in flags.split()) != werror:
            problems.append(f"{name}: {source} compiled {'without' if werror else 'with'} -Werror")
    return problems


def werror_setting_problems(tree, werror):
    """-DSETBYTE_WERROR=ON or OFF reaches the host build and every sub-build."""
    value = "ON" if werror else "OFF"
    folder, status, output = tree.configure(f"werror-{value}", f"-DSETBYTE_WERROR={value}")
    if status != 0:
        return [f"the configure step fails:\n{output[-2000:]}"]
    problems, made = sub_builds(tree, folder)
    for build in [folder] + made:
        problems += werror_problems(build, werror)
    return problems


def werror_default_problems(tree):
    """In a copy of the tree with a MANIFEST or not and a .git file or not, the default of
    SETBYTE_WERROR reaches the host build's compile commands: OFF only in a tree unpacked from
    the source archive, which has a MANIFEST and no .git (the sub-builds are given the host
    build's value, as the werror cases show)."""
    problems = []
    for manifest, git, werror in ((True, False, False), (False, True, True), (True, True, True)):
        name = f"{'manifest' if manifest else 'no-manifest'}-{'git' if git else 'no-git'}"
        copy = os.path.join(tree.work, name + "-source")
        # Not the tree's own build folders, .git or MANIFEST (a tree unpacked from the
        # source archive has one).
        shutil.copytree(tree.source, copy, symlinks=True,
                        ignore=lambda folder, names: [n for n in names if folder == tree.source
                                                      and (n.startswith("build") or
                                                           n in (".git", "MANIFEST"))])
        for wanted, path, text in ((manifest, "MANIFEST", "cmake/flags.cmake\n"),
                                   (git, ".git", "gitdir: /nowhere\n")):
            if wanted:
                with open(os.path.join(copy, path), "w", encoding="utf-8") as f:
                    f.write(text)
        folder, status, output = tree.configure(name, "-DBUILD_TESTING=OFF", source=copy)
        if status != 0:
            problems.append(f"{name}: the configure step fails:\n{output[-2000:]}")
        else:
            problems += [f"{name}: {p}" for p in werror_problems(folder, werror)]
    return problems


def wrap(folder, compiler):
    """A script in FOLDER named as COMPILER that runs it with the stack protector turned on in
    front of its arguments, with the tools found beside the compiler (windres) beside it."""
    os.makedirs(folder, exist_ok=True)
    real = shutil.which(compiler) or compiler
    wrapper = os.path.join(folder, os.path.basename(real))
    with open(wrapper, "w", encoding="utf-8") as f:
        f.write(f"#!/bin/sh\nexec '{real}' {STACK_PROTECTOR} \"$@\"\n")
    os.chmod(wrapper, 0o755)
    beside = re.sub(r"g\+\+$", "windres", os.path.basename(real))
    if beside != os.path.basename(real) and os.path.exists(os.path.join(os.path.dirname(real),
                                                                         beside)):
        os.symlink(os.path.join(os.path.dirname(real), beside), os.path.join(folder, beside))
    return wrapper


def compilers(folder):
    """The C++ compilers the build in FOLDER found, by the setting that holds each: the host
    build's and each platform's own (SETBYTE_..._CXX)."""
    with open(os.path.join(folder, "CMakeCache.txt"), encoding="utf-8") as f:
        found = re.findall(r"^(CMAKE_CXX_COMPILER|SETBYTE_\w+_CXX):[A-Z]+=(.+)$", f.read(), re.M)
    return {setting: path for setting, path in found if not path.endswith("-NOTFOUND")}


def build_problems(tree, folder, targets_wanted):
    """Builds TARGETS_WANTED in FOLDER side by side; where that fails, each alone, to say which
    fail and why. Gives the problems and the targets that failed."""
    status, _ = tree.run([tree.cmake, "--build", folder, "-j", JOBS, "--target", *targets_wanted])
    if status == 0:
        return [], set()
    problems, failed = [], set()
    for target in targets_wanted:
        status, output = tree.run([tree.cmake, "--build", folder, "--target", target])
        if status != 0:
            failed.add(target)
            errors = [line for line in output.splitlines() if re.search(r"error|undefined", line)]
            problems.append(f"{target} does not build:\n" +
                            ("\n".join(errors[:20]) if errors else output[-3000:]))
    return problems, failed


def stack_protector_problems(tree):
    """With every compiler the build folder found wrapped to turn the stack protector on, as
    some distributions' compilers do by default, every program without a C library (each
    sub-build that compiles with -ffreestanding) still builds, and one that no host-wide choice
    reaches comes out the same as in the build folder."""
    wrappers = os.path.join(tree.work, "stack-protector-compilers")
    problems, given = [], []
    for setting, compiler in sorted(compilers(tree.build).items()):
        wrapper = wrap(os.path.join(wrappers, setting), compiler)
        # The wrapper must guard a function that needs it, or the case shows nothing.
        probe = os.path.join(wrappers, setting, "guarded")
        with open(probe + ".cpp", "w", encoding="utf-8") as f:
            f.write(GUARDED)
        status, output = tree.run([wrapper, "-O2", "-c", "-o", probe + ".o", probe + ".cpp"])
        if status != 0:
            problems.append(f"{compiler} wrapped does not compile:\n{output}")
            continue
        with open(probe + ".o", "rb") as f:
            if GUARD_CALL not in f.read():
                problems.append(f"{compiler} wrapped does not guard the stack")
        given.append(f"-D{setting}={wrapper}")
    folder, status, output = tree.configure("stack-protector", "-DBUILD_TESTING=OFF", *given)
    if status != 0:
        return problems + [f"the configure step fails:\n{output[-2000:]}"]
    found, made = sub_builds(tree, folder)
    problems += found
    # A sub-build's folder is named as its program in programs.txt, and its target after that.
    freestanding = []
    for build in made:
        with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
            if "-ffreestanding" in f.read():
                freestanding.append(os.path.basename(build))
    if not freestanding:
        return problems + ["no sub-build builds a program without the C library"]
    built, failed = build_problems(tree, folder,
                                   ["setbyte_" + name.replace("-", "_") for name in freestanding])
    problems += built
    listed = programs_file(folder)
    paths = {w[1]: w[2] for w in listed if w[0] == "program"}
    compared = {w[2] for w in listed if w[0] == "compare"}
    for name in freestanding:
        path = paths.get(name)
        if "setbyte_" + name.replace("-", "_") in failed:
            continue
        if not path or not os.path.isfile(os.path.join(folder, path)):
            problems.append(f"{name}: no program made")
        elif path in compared and os.path.isfile(os.path.join(tree.build, path)):
            with open(os.path.join(tree.build, path), "rb") as f, \
                 open(os.path.join(folder, path), "rb") as g:
                if f.read() != g.read():
                    problems.append(f"{name}: {path} is not the one the build folder has")
    return problems


def copy_tree(tree, name):
    """A copy of the tree in the scratch folder NAME, without its build folders and .git."""
    copy = os.path.join(tree.work, name)
    shutil.copytree(tree.source, copy, symlinks=True,
                    ignore=lambda folder, names: [n for n in names if folder == tree.source
                                                  and (n.startswith("build") or n == ".git")])
    return copy


def arch_folder_lists(tree):
    """What src/os/linux/arch_folder.cmake says a processor's folder holds: its files, and the
    settings its arch.cmake makes."""
    script = os.path.join(tree.work, "lists.cmake")
    with open(script, "w", encoding="utf-8") as f:
        f.write(f"include({os.path.join(tree.source, 'src', 'os', 'linux', 'arch_folder.cmake')})\n"
                "message(\"${SETBYTE_LINUX_ARCH_FILES}|${SETBYTE_LINUX_ARCH_SETTINGS};"
                "${SETBYTE_LINUX_ARCH_MAYBE_EMPTY}\")\n")
    _, output = tree.run([tree.cmake, "-P", script])
    files, settings = output.strip().split("|")
    return files.split(";"), settings.split(";")


# What the build reads of every processor's folder, whatever else the list holds.
ARCH_FILES_READ = {"arch.cmake", "entry.cpp", "gate.hpp", "packages"}
ARCH_SETTINGS_READ = {"PROCESSORS", "TRIPLE", "MACRO", "DEB", "EMULATOR", "BUDGET", "CXX_FLAGS",
                      "LINKER_FLAGS"}
# The folder each case adds: a copy of a processor's folder less one thing.
SCRATCH = "scratch"
COPIED = "s390x"


def arch_folder_problems(tree):
    """A processor's folder that lacks a file of arch_folder.cmake's list, whose arch.cmake
    lacks a setting of it, or whose packages file checks for no cross compiler or emulator of
    its own, is refused at the configure step in one line that names the folder and what it
    lacks; the list holds what the build reads of a folder, and DEVELOPING.md's
    paragraph on a new processor names every entry of it."""
    files, settings = arch_folder_lists(tree)
    problems = [f"arch_folder.cmake's list lacks {name}" for name in
                sorted(ARCH_FILES_READ - set(files)) + sorted(ARCH_SETTINGS_READ - set(settings))]
    with open(os.path.join(tree.source, "docs", "DEVELOPING.md"), encoding="utf-8") as f:
        paragraph = re.search(r"^- \*\*A Linux processor\*\*.*?(?=^- \*\*|^$)", f.read(),
                              re.M | re.S)
    said = paragraph.group(0) if paragraph else ""
    problems += [f"DEVELOPING.md's paragraph on a Linux processor does not name `{name}`"
                 for name in files + settings if f"`{name}`" not in said]
    folder = f"src/os/linux/arch/{SCRATCH}"
    # What each case takes out of the copied folder: a file, or the lines of a file that hold a
    # text; and the one line that must refuse it.
    cases = [(f"no {name}", name, None, f"{folder}: no {name}") for name in files]
    cases += [(f"no {name} setting", "arch.cmake", f"set(SETBYTE_LINUX_ARCH_{name} ",
               f"{folder}/arch.cmake sets no SETBYTE_LINUX_ARCH_{name}") for name in settings]
    cases += [(f"no {tool} in packages", "packages", f"command -v {tool}",
               f"{folder}/packages checks for no {tool}")
              for tool in (f"{COPIED}-linux-gnu-g++", f"qemu-{COPIED}")]
    for number, (what, name, text, line) in enumerate(cases):
        copy = copy_tree(tree, f"arch-folder-{number}")
        arch = os.path.join(copy, "src", "os", "linux", "arch")
        shutil.copytree(os.path.join(arch, COPIED), os.path.join(arch, SCRATCH))
        path = os.path.join(arch, SCRATCH, name)
        if text is None:
            os.remove(path)
        else:
            with open(path, encoding="utf-8") as f:
                kept = [l for l in f if text not in l]
            with open(path, "w", encoding="utf-8") as f:
                f.writelines(kept)
        _, status, output = tree.configure(f"arch-folder-{number}-build", "-DBUILD_TESTING=OFF",
                                           source=copy)
        if status == 0:
            problems.append(f"{what}: configured, not refused")
        elif not any(l.strip().startswith(line) for l in output.splitlines()):
            problems.append(f"{what}: no line {line!r}:\n{output[-2000:]}")
        shutil.rmtree(copy)
    return problems


# Each case by the name its test takes (build_contract_NAME): what it shows, and its check.
CASES = {
    "without": ("SETBYTE_WITHOUT=dos;win32 leaves out both", left_out_problems),
    "refused": ("SETBYTE_WITHOUT=windows and =dos;windows are refused", refusal_problems),
    "labels": ("every test named for a platform has its label", label_problems),
    "guides": ("the guides name every processor without the C library", guide_problems),
    "werror_off": ("SETBYTE_WERROR=OFF reaches every build",
                   lambda tree: werror_setting_problems(tree, False)),
    "werror_on": ("SETBYTE_WERROR=ON reaches every build",
                  lambda tree: werror_setting_problems(tree, True)),
    "werror_default": ("SETBYTE_WERROR is OFF by default in the source archive's tree alone",
                       werror_default_problems),
    "stack_protector": ("a compiler that guards the stack by default builds them",
                        stack_protector_problems),
    "arch_folder": ("a processor's folder that lacks what the build needs is refused",
                    arch_folder_problems),
}


def main():
    if sys.argv[1:] == ["--cases"]:
        print(";".join(CASES), end="")
        return 0
    name, cmake, ctest, source, build, generator = sys.argv[1:7]
    guides = [tuple(g.split("|")) for g in sys.argv[7:]]
    what, check = CASES[name]
    report = table.Report()
    with tempfile.TemporaryDirectory(prefix=f"setbyte-{name}-") as work:
        tree = Tree(cmake, ctest, source, build, generator, work, guides)
        report.case(what, check(tree))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
