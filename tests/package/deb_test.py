# SPDX-License-Identifier: MIT
"""The Debian package as its users meet it: cpack makes it once every program of the build has
one time stamp, its program is one for the package's processor, lintian passes it, its changelog
carries CHANGELOG.md, the README's apt command installs it as root into a root of the test's own
whose database lists, of the machine's records, just those of the packages it needs (without
root, it is unpacked into a temporary root), the installed program runs the case table, the
documentation folder holds the user's guide (true of the program beside it) and a copyright file
naming the project as the upstream contact and holding the licence, man finds its page, and the
README's apt command removes every file it brought. The machine's own packages and dpkg database
are never touched, so runs from several checkouts may go at once.

Usage: deb_test.py CPACK BUILD VERSION [ARCH CONFIG EMULATOR...]. With ARCH, the package for
another processor: cpack makes it from the CONFIG file, and it is unpacked, not installed, and
its program run through the EMULATOR command. SETBYTE_PROCESSOR in the environment is the
processor the build made the package's program for, which its guide names."""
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
import readme
import run_native
import table
import unpack

TOOLS = ("apt", "apt-config", "dpkg", "dpkg-deb", "dpkg-query", "dpkg-parsechangelog", "lintian",
         "man")
PROGRAM = "usr/bin/setbyte"
PAGE = "usr/share/man/man1/setbyte.1.gz"
DOC = "usr/share/doc/setbyte"
GUIDE = f"{DOC}/README"
CHANGELOG = "usr/share/doc/setbyte/changelog.gz"
# The project's licence, which the copyright file holds.
LICENSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "LICENSE")
# The ELF header's fields that say which processor a program is for: EI_CLASS and EI_DATA of
# e_ident, e_machine, and e_flags, whose place follows the class's three addresses; the header
# holds the last two in the program's byte order.
EI_CLASS, EI_DATA, E_MACHINE = 4, 5, 18
ELFCLASS32, ELFCLASS64 = 1, 2
E_FLAGS = {ELFCLASS32: 36, ELFCLASS64: 48}
ELF_HEADER_SIZE = 64  # a 64-bit header's, more than a 32-bit one's 52
ELFDATA2LSB, ELFDATA2MSB = 1, 2
EM_386, EM_MIPS, EM_PPC64, EM_S390, EM_ARM = 3, 8, 21, 22, 40
EM_X86_64, EM_AARCH64, EM_RISCV = 62, 183, 243
# The e_flags bits that tell two architectures of one machine apart: ARM's float ABI (armel's
# soft-float, armhf's hard-float), and MIPS's ABI (o32, not the n32 that ELF class 32 also holds).
EF_ARM_ABI_FLOAT = 0x600
EF_ARM_ABI_FLOAT_SOFT, EF_ARM_ABI_FLOAT_HARD = 0x200, 0x400
EF_MIPS_ABI = 0xF020
EF_MIPS_ABI_O32 = 0x1000
# Each Debian architecture a package may be for, as its program's ELF header says it: every
# release architecture of Debian 12 and 13, whether a processor folder builds for it yet or not,
# by class, byte order, machine, and the e_flags bits of a mask that must hold a value.
ELF_OF_ARCH = {
    "amd64": (ELFCLASS64, ELFDATA2LSB, EM_X86_64, 0, 0),
    "arm64": (ELFCLASS64, ELFDATA2LSB, EM_AARCH64, 0, 0),
    "armel": (ELFCLASS32, ELFDATA2LSB, EM_ARM, EF_ARM_ABI_FLOAT, EF_ARM_ABI_FLOAT_SOFT),
    "armhf": (ELFCLASS32, ELFDATA2LSB, EM_ARM, EF_ARM_ABI_FLOAT, EF_ARM_ABI_FLOAT_HARD),
    "i386": (ELFCLASS32, ELFDATA2LSB, EM_386, 0, 0),
    "mips64el": (ELFCLASS64, ELFDATA2LSB, EM_MIPS, 0, 0),
    "mipsel": (ELFCLASS32, ELFDATA2LSB, EM_MIPS, EF_MIPS_ABI, EF_MIPS_ABI_O32),
    "ppc64el": (ELFCLASS64, ELFDATA2LSB, EM_PPC64, 0, 0),
    "riscv64": (ELFCLASS64, ELFDATA2LSB, EM_RISCV, 0, 0),
    "s390x": (ELFCLASS64, ELFDATA2MSB, EM_S390, 0, 0),
}
# The README's Debian install and removal commands: apt, as root, on the list item it names.
README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
README_ITEM = "- **Debian and derivatives**:"
# What a root of the test's own needs for apt and dpkg to work there: their configuration, state
# and cache folders, and dpkg's database, which starts empty.
ROOT_FOLDERS = ("etc/apt/apt.conf.d", "etc/apt/preferences.d", "etc/apt/sources.list.d",
                "var/lib/apt/lists/partial", "var/cache/apt/archives/partial", "var/log/apt",
                "var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers")
ADMINDIR = "var/lib/dpkg"
# The fields of a package's record that name the packages it needs installed.
NEEDS = ("Pre-Depends", "Depends")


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
    its ELF header: its class, its byte order, its machine and the flags that tell that
    architecture from another of the machine."""
    if arch not in ELF_OF_ARCH:
        return [f"no ELF class, byte order and machine known for {arch}"]
    listed = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True, check=False)
    with tarfile.open(fileobj=io.BytesIO(listed.stdout)) as tar:
        header = tar.extractfile("./" + PROGRAM).read(ELF_HEADER_SIZE)
    if header[:4] != b"\x7fELF" or header[EI_CLASS] not in E_FLAGS:
        return [f"/{PROGRAM} is not an ELF file"]
    order = {ELFDATA2LSB: "<", ELFDATA2MSB: ">"}.get(header[EI_DATA], "<")
    machine = struct.unpack_from(order + "H", header, E_MACHINE)[0]
    flags = struct.unpack_from(order + "I", header, E_FLAGS[header[EI_CLASS]])[0]
    *wanted, mask, value = ELF_OF_ARCH[arch]
    found = [header[EI_CLASS], header[EI_DATA], machine]
    if found != wanted:
        return [f"/{PROGRAM} is ELF class {found[0]}, byte order {found[1]}, machine {found[2]}; "
                f"{arch} is class {wanted[0]}, byte order {wanted[1]}, machine {wanted[2]}"]
    return [] if flags & mask == value else [
        f"/{PROGRAM} has ELF flags {flags:#x}; {arch} has {value:#x} of the bits {mask:#x}"]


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


def readme_commands(deb, version, arch):
    """The README's commands that install the package and remove it again, for this package,
    as root runs them (without sudo)."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    item = text[text.index(README_ITEM):].split("\n- ", 1)[0]
    commands, problems = readme.sudo_commands(item, ["apt"], version, arch)
    install, remove = (commands.get("apt", {}).get(verb) for verb in ("install", "remove"))
    if problems or install[2:] != [f"./{os.path.basename(deb)}"]:
        raise ValueError(f"{README}: no one sudo apt install ./{os.path.basename(deb)} and one "
                         f"sudo apt remove in {item!r}")
    return install, remove


def names(relations):
    """The package names a field of relations (`a (>= 1), b | c:any`) gives, every alternative."""
    return [re.match(r"\s*([^\s:(]+)", alternative).group(1)
            for item in relations.split(",") if item.strip() for alternative in item.split("|")]


def needed(fields):
    """The names of the packages a record's `fields` (name -> value) need."""
    return [name for field in NEEDS for name in names(fields.get(field, ""))]


def host_records(deb):
    """The machine's dpkg records of the packages `deb` needs, and of those they need in turn,
    as its status file holds them: what a scratch root's database lists as installed so that
    apt finds them there, as it does on the machine, whose files (the C library) the program
    then uses; nothing for a package that needs nothing, as the one without a C library."""
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    with open(os.path.join("/", ADMINDIR, "status"), encoding="utf-8") as f:
        records = [r for r in f.read().split("\n\n") if r.strip()]
    # Each record installed for this architecture or for all, by its name and what it provides.
    by_name = {}
    for record in records:
        fields = dict(re.findall(r"^([\w-]+): ?(.*)$", record, re.M))
        if fields.get("Status", "").endswith(" installed") and \
                fields.get("Architecture") in (arch, "all"):
            for name in [fields["Package"]] + names(fields.get("Provides", "")):
                by_name.setdefault(name, []).append((record.strip("\n"), fields))
    fields = dict(re.findall(r"^([\w-]+): (.*)$", run(["dpkg-deb", "-f", deb]).stdout, re.M))
    wanted, taken = needed(fields), {}
    while wanted:
        for record, its in by_name.get(wanted.pop(), []):
            if record not in taken:
                taken[record] = True
                wanted += needed(its)
    return "".join(record + "\n\n" for record in taken)


def scratch_root(folder, records):
    """Makes a root in `folder` for apt and dpkg whose database lists `records` (the machine's
    records of what the package needs) as installed and nothing else; returns it and the
    APT_CONFIG file that points apt at it. apt then reads that file alone (no configuration or
    hook of the machine's), keeps its state, cache and logs in the root, and has dpkg install
    into it, with its database and log there too."""
    root = os.path.join(folder, "root")
    for sub in ROOT_FOLDERS:
        os.makedirs(os.path.join(root, sub))
    with open(os.path.join(root, ADMINDIR, "status"), "w", encoding="utf-8") as f:
        f.write(records)
    # Open to all, as / is: the table runs one case as an unprivileged user.
    os.chmod(root, 0o755)
    config = os.path.join(folder, "apt.conf")
    with open(config, "w", encoding="utf-8") as f:
        f.write(f'Dir "{root}/";\n'
                f'DPkg::Options {{ "--root={root}"; "--log={root}/var/log/dpkg.log"; }};\n')
    return root, config


def apt_problems(config, root):
    """What apt-config says that would have apt or its dpkg reach beyond `root`."""
    shown = run(["apt-config", "dump"], env=dict(os.environ, APT_CONFIG=config)).stdout
    wanted = [f'Dir "{root}/";', f'DPkg::Options:: "--root={root}";']
    return [f"apt-config dump has no {w}" for w in wanted if w not in shown.splitlines()]


def check_installed(deb, version, arch, processor, report):
    """As root: installs with the README's apt command into a root of the test's own, runs the
    program from there, looks its page up, and removes it with the README's command, leaving
    the machine's own packages alone whatever happens."""
    held = files(deb)
    try:
        install, remove = readme_commands(deb, version, arch)
    except ValueError as e:
        report.case("the README's apt commands", [str(e)])
        return
    with tempfile.TemporaryDirectory() as scratch:
        root, config = scratch_root(scratch, host_records(deb))
        env = dict(os.environ, APT_CONFIG=config)
        status = ["dpkg-query", f"--admindir={os.path.join(root, ADMINDIR)}", "-W", "-f",
                  "${db:Status-Status}", "setbyte"]
        problems = apt_problems(config, root)
        report.case("apt is held to a root of its own", problems)
        if problems:
            return
        installed = run(install, cwd=os.path.dirname(deb), env=env)
        report.case(" ".join(install), [] if installed.returncode == 0
                    else [installed.stdout + installed.stderr])
        listed = run(status).stdout
        report.case("dpkg lists it as installed", [] if listed == "installed" else [listed])
        try:
            check_files(root, version, processor, report)
        finally:
            # apt asks before it removes, as it does the user.
            removed = subprocess.run(remove, input="y\n", capture_output=True, text=True,
                                     check=False, env=env)
        problems = [] if removed.returncode == 0 else [removed.stdout + removed.stderr]
        problems += [f"/{p} is left behind" for p in held
                     if os.path.lexists(os.path.join(root, p))]
        if os.path.lexists(os.path.join(root, DOC)):
            problems.append(f"/{DOC} is left behind")
        listed = run(status).stdout
        if listed not in ("", "not-installed"):
            problems.append(f"dpkg still lists setbyte as {listed}")
    report.case(" ".join(remove) + " removes every file", problems)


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


def check_files(root, version, processor, report, through=()):
    """The package's files in `root`: its program runs the table (through the emulator), its
    guide is true of it, its copyright file names the project and holds the licence, and man
    finds its page there."""
    program = os.path.join(root, PROGRAM)
    run_native.run_table(program, report, "installed: ", through)
    report.case("the user's guide", unpack.guide_problems(os.path.join(root, GUIDE), version,
                                                          program, processor))
    report.case("the copyright file", copyright_problems(os.path.join(root, DOC)))
    page = os.path.join(root, PAGE)
    found = run(["man", "-M", os.path.join(root, "usr/share/man"), "-w", "setbyte"]).stdout.split()
    report.case("man -w setbyte", [] if page in found else [f"man found {found}"])


def check_unpacked(deb, version, processor, report, through=()):
    """Without root, or for another processor: unpacks with dpkg -x into a temporary root and
    runs from there (through the emulator)."""
    with tempfile.TemporaryDirectory() as root:
        # Open to all, as / is: the table runs one case as an unprivileged user.
        os.chmod(root, 0o755)
        unpacked = run(["dpkg", "-x", deb, root])
        report.case("dpkg -x", [] if unpacked.returncode == 0 else [unpacked.stderr])
        check_files(root, version, processor, report, through)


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
        check_installed(deb, version, package_arch, processor, report)
    else:
        check_unpacked(deb, version, processor, report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
