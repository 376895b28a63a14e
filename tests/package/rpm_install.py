# SPDX-License-Identifier: MIT
"""The RPM package installed and removed by the commands README.md gives for dnf and zypper, each
into a scratch root of its own that already holds a package, providing what the package requires
of the system, as a system does. Nothing outside the scratch folders is touched where HOME is a
scratch folder whose rpm macros keep rpm's temporary files and database there (rpm_test.py's
rpm_home)."""
import os
import re
import shlex
import shutil
import subprocess
import tempfile

import readme

# The package managers whose commands the README gives.
MANAGERS = ("dnf", "zypper")
# Those that refuse to run for any user but root, even on a root of the caller's own.
ROOT_ONLY = ("dnf",)
# A package with nothing in it, so that a root's database is never empty: zypper fails to read
# back a database that it has just emptied ("Failed to cache rpm database"). Its Provides lines,
# in place of {provides}, give what the package requires of the system, as a system's own
# packages would.
PLACEHOLDER_SPEC = """Name: scratch-root
Version: 1
Release: 1
Summary: A package that keeps a scratch root's database from being empty
License: MIT
BuildArch: noarch
{provides}%description
A package that keeps a scratch root's database from being empty.
%files
"""


def run(argv, **kwargs):
    return subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          check=False, **kwargs)


def readme_commands(path, rpm):
    """The `sudo dnf ...` and `sudo zypper ...` commands README.md gives, as {manager: {verb:
    words}}, the package's file name in place of its placeholders; and what is wrong with them."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    name = os.path.basename(rpm)
    version, arch = re.fullmatch(r"setbyte-(.+)-1\.([^.]+)\.rpm", name).groups()
    commands, problems = readme.sudo_commands(text, MANAGERS, version, arch)
    install = [c.get("install") for c in commands.values()]
    problems += [f"`{shlex.join(words)}` does not install ./{name}" for words in install
                 if words and f"./{name}" not in words]
    return commands, problems


def system_requirements(rpm):
    """What `rpm` requires of the system it is installed on (the C library, for the program
    against it), by name; rpm's own features (rpmlib()) aside, which rpm itself provides."""
    listed = run(["rpm", "-qp", "--requires", rpm]).stdout.splitlines()
    return [line.split()[0] for line in listed if line.strip() and not line.startswith("rpmlib(")]


def placeholder(folder, rpm):
    """Builds in `folder` the placeholder package, providing what `rpm` requires of the system;
    returns its path, or raises with rpmbuild's account of why not."""
    spec = os.path.join(folder, "scratch-root.spec")
    with open(spec, "w", encoding="utf-8") as f:
        f.write(PLACEHOLDER_SPEC.format(provides="".join(
            f"Provides: {name}\n" for name in system_requirements(rpm))))
    built = run(["rpmbuild", "-bb", "--define", f"_topdir {folder}", spec])
    found = [os.path.join(d, n) for d, _, names in os.walk(folder) for n in names
             if n.endswith(".noarch.rpm")]
    if built.returncode != 0 or len(found) != 1:
        raise RuntimeError(f"rpmbuild of the placeholder: {built.stdout}{built.stderr}")
    return found[0]


def in_root(manager, words, scratch):
    """`words` (the README's, less sudo) as run for the root in `scratch`, and its environment:
    what a scratch root takes beyond the README's words is the root, no repositories, no
    questions (the answer of a user who only presses Enter), and logs and temporary files kept
    inside `scratch`."""
    root = os.path.join(scratch, "root")
    env = dict(os.environ)
    if manager == "dnf":
        # dnf keeps its cache and logs in the root already; an empty folder for its
        # repositories' definitions leaves out the host's.
        extra = ["--installroot", root, f"--setopt=reposdir={scratch}/repos", "-y"]
    else:
        extra = ["--root", root, "--non-interactive"]
        env.update(ZYPP_LOGFILE=f"{scratch}/zypper.log", ZYPPTMPDIR=f"{scratch}/tmp")
    return [words[0]] + extra + words[1:], env


def manager_problems(manager, verbs, rpm, placeholder_rpm, holds):
    """What goes wrong when `manager` installs the package with the README's command in a
    scratch root and then removes it with the README's: a refusal, a file missing or left."""
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "root")
        for folder in ("root", "repos", "tmp"):
            os.mkdir(os.path.join(scratch, folder))
        shutil.copy(rpm, scratch)  # where the user's download is: the folder they are in
        made = run(["rpm", "--root", root, "-i", placeholder_rpm])
        if made.returncode != 0:
            return [f"rpm -i of the placeholder: {made.stderr}"]
        problems = []
        for verb in ("install", "remove"):
            words = verbs[verb]
            argv, env = in_root(manager, words, scratch)
            done = run(argv, cwd=scratch, env=env)
            if done.returncode != 0:
                return problems + [f"`{shlex.join(words)}`: status {done.returncode}:\n"
                                   f"{done.stdout}{done.stderr}"]
            queried = run(["rpm", "--root", root, "-q", "setbyte"])
            present = [path for path in holds if os.path.lexists(root + path)]
            if verb == "install":
                if queried.returncode != 0:
                    problems.append(f"after `{shlex.join(words)}`, rpm -q: {queried.stdout}")
                problems += [f"after `{shlex.join(words)}`, no {path}" for path in holds
                             if path not in present]
            else:
                if queried.returncode == 0:
                    problems.append(f"after `{shlex.join(words)}`, still {queried.stdout}")
                problems += [f"after `{shlex.join(words)}`, {path} is left" for path in present]
        return problems


def check(readme_path, rpm, holds, report):
    """Reports the README's commands, then each manager's install and removal as a case (one that
    runs only as root, only where the test does)."""
    commands, problems = readme_commands(readme_path, rpm)
    report.case("README.md's dnf and zypper commands", problems)
    if problems:
        return
    with tempfile.TemporaryDirectory() as folder:
        try:
            made = placeholder(folder, rpm)
        except RuntimeError as why:
            report.case("a scratch root's placeholder package", [str(why)])
            return
        for manager in MANAGERS:
            verbs = commands[manager]
            if manager in ROOT_ONLY and os.geteuid() != 0:
                print(f"skip `{shlex.join(verbs['install'])}`: {manager} runs only as root")
                continue
            report.case(f"`{shlex.join(verbs['install'])}`, then `{shlex.join(verbs['remove'])}`",
                        manager_problems(manager, verbs, rpm, made, holds))
