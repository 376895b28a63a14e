# SPDX-License-Identifier: MIT
"""The Debian package as its users meet it: cpack makes it once every program of the build has
one time stamp, its program is one for the package's processor, lintian passes it, its changelog
carries CHANGELOG.md, dpkg installs it (or, when not root, unpacks it into a temporary root),
the installed program runs the case table, the documentation folder holds the user's guide (true
of the program beside it) and a copyright file naming the project as the upstream contact, man
finds its page, and dpkg removes every file it brought. Runs from other checkouts on the same
machine take turns at the install through a lock on a fixed system path, and a run that waited
for one says so.

Usage: deb_test.py CPACK BUILD VERSION [ARCH CONFIG EMULATOR...]. With ARCH, the package for
another processor: cpack makes it from the CONFIG file, and it is unpacked, not installed, and
its program run through the EMULATOR command. SETBYTE_PROCESSOR in the environment is the
processor the build made the package's program for, which its guide names."""
import contextlib
import fcntl
import gzip
import io
import os
import re
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import time

import changelog
import run_native
import table
import unpack

TOOLS = ("dpkg", "dpkg-deb", "dpkg-parsechangelog", "lintian", "man")
PROGRAM = "usr/bin/setbyte"
PAGE = "usr/share/man/man1/setbyte.1.gz"
DOC = "usr/share/doc/setbyte"
GUIDE = f"{DOC}/README"
CHANGELOG = "usr/share/doc/setbyte/changelog.gz"
# The project's licence, which the copyright file holds.
LICENSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "LICENSE")
# The ELF header's fields that say which processor a program is for: EI_CLASS and EI_DATA of
# e_ident, and e_machine, which the header holds in the program's byte order.
EI_CLASS, EI_DATA, E_MACHINE, ELF_HEADER_START = 4, 5, 18, 20
ELFCLASS32, ELFCLASS64 = 1, 2
ELFDATA2LSB, ELFDATA2MSB = 1, 2
EM_386, EM_PPC64, EM_S390, EM_ARM, EM_X86_64, EM_AARCH64, EM_RISCV = 3, 21, 22, 40, 62, 183, 243
# Each Debian architecture a package may be for, as its program's ELF header says it.
ELF_OF_ARCH = {
    "amd64": (ELFCLASS64, ELFDATA2LSB, EM_X86_64),
    "arm64": (ELFCLASS64, ELFDATA2LSB, EM_AARCH64),
    "armhf": (ELFCLASS32, ELFDATA2LSB, EM_ARM),
    "i386": (ELFCLASS32, ELFDATA2LSB, EM_386),
    "ppc64el": (ELFCLASS64, ELFDATA2LSB, EM_PPC64),
    "riscv64": (ELFCLASS64, ELFDATA2LSB, EM_RISCV),
    "s390x": (ELFCLASS64, ELFDATA2MSB, EM_S390),
}
# Every checkout's run installs into the one live system: they take turns through this file.
INSTALL_LOCK = "/run/lock/setbyte-package-deb.lock"


def run(argv, **kwargs):
    return subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          check=False, **kwargs)


def same_program_times(build):
    """Gives every program the build made (build/programs.txt) one time stamp, now, as a
    parallel build may well give them: what cpack puts in a package must not depend on one
    program being newer than another. Each is newer than before, and so than what it is made
    from, and a time stamp unlike any the staging folders hold from an earlier run."""
    with open(os.path.join(build, "programs.txt"), encoding="utf-8") as f:
        paths = [os.path.join(build, line.split()[2]) for line in f if line.startswith("program ")]
    now = time.time_ns()
    for path in paths:
        if os.path.isfile(path):
            os.utime(path, ns=(now, now))


def make(cpack, build, version, arch, config=None):
    """Runs cpack for the package of the Debian architecture `arch`, from the CPack
    configuration file `config` where it is another processor's; returns the package's path,
    or None and why not."""
    made = run([cpack, "-G", "DEB"] + (["--config", config] if config else []), cwd=build)
    if made.returncode != 0:
        return None, f"cpack failed:\n{made.stdout}{made.stderr}"
    deb = os.path.join(build, f"setbyte_{version}_{arch}.deb")
    return (deb, None) if os.path.isfile(deb) else (None, f"cpack made no {os.path.basename(deb)}")


def processor_problems(deb, arch):
    """What keeps the package's program from being one for the Debian architecture `arch`, by
    its ELF header: its class, its byte order and its machine."""
    if arch not in ELF_OF_ARCH:
        return [f"no ELF class, byte order and machine known for {arch}"]
    listed = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True, check=False)
    with tarfile.open(fileobj=io.BytesIO(listed.stdout)) as tar:
        header = tar.extractfile("./" + PROGRAM).read(ELF_HEADER_START)
    if header[:4] != b"\x7fELF":
        return [f"/{PROGRAM} is not an ELF file"]
    order = {ELFDATA2LSB: "<", ELFDATA2MSB: ">"}.get(header[EI_DATA], "<")
    found = (header[EI_CLASS], header[EI_DATA], struct.unpack_from(order + "H", header,
                                                                   E_MACHINE)[0])
    wanted = ELF_OF_ARCH[arch]
    return [] if found == wanted else [
        f"/{PROGRAM} is ELF class {found[0]}, byte order {found[1]}, machine {found[2]}; {arch} "
        f"is class {wanted[0]}, byte order {wanted[1]}, machine {wanted[2]}"]


def lint(deb):
    """lintian --pedantic --display-info: every error, warning, pedantic note and note of
    information is one an override covers, and every override shown has a reason of its own
    (the comment directly above it in packaging/lintian-overrides), not the file's head."""
    # This lintian counts a shown override as a failure, so it shows them with --fail-on none
    # and the verdict is read from the output: an E:, W:, I: or P: line is a tag that no
    # override covers; an O: line is an override, after the N: lines of its reason.
    checked = run(["lintian", "--fail-on", "none", "--pedantic", "--display-info",
                   "--show-overrides", deb])
    print(checked.stdout, end="")
    if checked.returncode != 0:
        return [f"lintian: status {checked.returncode}: {checked.stderr}"]
    problems, reason = [], []
    for line in checked.stdout.splitlines():
        if line.startswith(("E: ", "W: ", "I: ", "P: ")):
            problems.append(line)
        elif line.startswith("O: "):
            said = " ".join(reason)
            if not said or "SPDX-License-Identifier" in said:
                problems.append(f"{line} has the reason {said!r}")
        if line.startswith("N: "):
            reason.append(line[3:].strip())
        else:
            reason = []
    return problems


def files(deb):
    """The package's files (not its folders), as paths from the root."""
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    paths = [line.split(None, 5)[5] for line in listing]
    return [p[2:] for p in paths if not p.endswith("/")]


@contextlib.contextmanager
def install_lock():
    """Holds the install lock, first waiting (and saying so) while another run holds it."""
    with open(INSTALL_LOCK, "a", encoding="ascii") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            print(f"waiting for {INSTALL_LOCK}: another checkout's run is installing setbyte",
                  flush=True)
            start = time.monotonic()
            fcntl.flock(lock, fcntl.LOCK_EX)
            print(f"waited {time.monotonic() - start:.0f} s for {INSTALL_LOCK}", flush=True)
        yield


def copyright_problems(doc):
    """What keeps the copyright file in the documentation folder `doc` from naming the project,
    the licence's copyright holder, as the upstream contact, and from holding the licence, word
    for word, as its one copy in the package: Debian keeps it there, not in a file beside it."""
    with open(LICENSE, encoding="utf-8") as f:
        licence = f.read().rstrip("\n")
    holder = unpack.copyright_holder(LICENSE)
    with open(os.path.join(doc, "copyright"), encoding="utf-8") as f:
        text = f.read()
    problems = []
    contact = re.search(r"^Upstream-Contact: *(.*)$", text, re.M)
    if not contact or contact.group(1) != holder:
        problems.append(f"Upstream-Contact {contact and contact.group(1)!r}, not {holder!r}")
    # The licence is the text after its License: line, each line indented by one blank, and
    # an empty line written as a lone full stop.
    held = re.search(r"^License: *Expat\n((?: .*\n?)+)", text, re.M)
    lines = [line[1:] for line in held.group(1).rstrip("\n").split("\n")] if held else []
    if "\n".join("" if line == "." else line for line in lines) != licence:
        problems.append("does not hold LICENSE as its Expat licence")
    problems += [f"{DOC}/{name} is a licence beside it" for name in os.listdir(doc)
                 if name.startswith(("LICENSE", "COPYING"))]
    return problems


def check_installed(deb, version, processor, report):
    """Installs as root with dpkg -i, runs, looks the page up, removes with dpkg -r, holding the
    install lock throughout."""
    held = files(deb)
    with install_lock():
        installed = run(["dpkg", "-i", deb])
        report.case("dpkg -i", [] if installed.returncode == 0
                    else [installed.stdout + installed.stderr])
        try:
            run_native.run_table("/usr/bin/setbyte", report, "installed: ")
            report.case("the user's guide", unpack.guide_problems("/" + GUIDE, version,
                                                                  "/usr/bin/setbyte", processor))
            report.case("the copyright file", copyright_problems("/" + DOC))
            found = run(["man", "-a", "-w", "setbyte"]).stdout.split()
            report.case("man -w setbyte", [] if "/" + PAGE in found else [f"man found {found}"])
        finally:
            removed = run(["dpkg", "-r", "setbyte"])
        problems = [] if removed.returncode == 0 else [removed.stdout + removed.stderr]
        problems += [f"/{p} is left behind" for p in held if os.path.lexists("/" + p)]
        if os.path.lexists("/usr/share/doc/setbyte"):
            problems.append("/usr/share/doc/setbyte is left behind")
        status = run(["dpkg-query", "-W", "-f", "${db:Status-Status}", "setbyte"]).stdout
        if status not in ("", "not-installed"):
            problems.append(f"dpkg still lists setbyte as {status}")
    report.case("dpkg -r removes every file", problems)


def release_date_problems(deb, version):
    """The changelog the package holds carries every entry of CHANGELOG.md; its files carry the
    release date's time stamp and its manual page the date."""
    with tempfile.TemporaryDirectory() as root:
        unpacked = run(["dpkg-deb", "-x", deb, root])
        if unpacked.returncode != 0:
            return [f"dpkg-deb -x: {unpacked.stderr}"]
        if not os.path.isfile(os.path.join(root, CHANGELOG)):
            return [f"no /{CHANGELOG}"]
        text = os.path.join(root, "changelog")
        with gzip.open(os.path.join(root, CHANGELOG)) as f, open(text, "wb") as g:
            g.write(f.read())
        problems = changelog.deb_problems(text)
        with gzip.open(os.path.join(root, PAGE), "rt", encoding="utf-8") as f:
            problems += changelog.page_date_problems(f.read(), version)
    listed = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True, check=False)
    with tarfile.open(fileobj=io.BytesIO(listed.stdout)) as tar:
        problems += changelog.stamp_problems([m.mtime for m in tar.getmembers()], version)
    return problems


def check_unpacked(deb, version, processor, report, through=()):
    """Without root, or for another processor: unpacks with dpkg -x into a temporary root and
    runs from there (through the emulator)."""
    with tempfile.TemporaryDirectory() as root:
        # Open to all, as / is: the table runs one case as an unprivileged user.
        os.chmod(root, 0o755)
        unpacked = run(["dpkg", "-x", deb, root])
        report.case("dpkg -x", [] if unpacked.returncode == 0 else [unpacked.stderr])
        run_native.run_table(os.path.join(root, "usr/bin/setbyte"), report, "installed: ",
                             through)
        report.case("the user's guide", unpack.guide_problems(
            os.path.join(root, GUIDE), version, os.path.join(root, "usr/bin/setbyte"), processor))
        report.case("the copyright file", copyright_problems(os.path.join(root, DOC)))
        found = run(["man", "-M", os.path.join(root, "usr/share/man"), "-w", "setbyte"]).stdout.split()
        report.case("man -w setbyte", [] if os.path.join(root, PAGE) in found else [f"man found {found}"])


def main():
    cpack, build, version = sys.argv[1:4]
    arch, config, *through = sys.argv[4:] or (None, None)
    processor = os.environ["SETBYTE_PROCESSOR"]
    report = table.Report()
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        report.case("tools", [f"not installed: {' '.join(missing)}"])
        return report.finish()
    same_program_times(build)
    package_arch = arch or run(["dpkg", "--print-architecture"]).stdout.strip()
    deb, why = make(cpack, build, version, package_arch, config)
    report.case("cpack -G DEB", [why] if why else [])
    if deb is None:
        return report.finish()
    report.case(f"the program is for {package_arch}", processor_problems(deb, package_arch))
    report.case("lintian", lint(deb))
    report.case("the changelog, time stamps and page date from CHANGELOG.md",
                release_date_problems(deb, version))
    if arch:
        check_unpacked(deb, version, processor, report, through)
    elif os.geteuid() == 0:
        check_installed(deb, version, processor, report)
    else:
        check_unpacked(deb, version, processor, report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
