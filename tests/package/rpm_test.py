# SPDX-License-Identifier: MIT
"""The RPM package as its users meet it: cpack makes it under the name RPM gives it, rpmlint
finds nothing beyond what packaging/rpmlintrc filters with a reason, rpm -qip shows the fields
the Debian package takes from the same places, it is not relocatable and names the source
package rpmbuild names, its changelog carries CHANGELOG.md, it holds the program, the manual page
(made by gzip -n, also where rpmbuild's brp-compress would use another compressor) and the
user's guide and owns no standard folder, LICENSE is its licence (installed even with
--excludedocs), README.md's dnf and zypper commands install and remove it in scratch roots, and
unpacked with rpm2cpio and cpio its program runs the case table.

Usage: rpm_test.py CMAKE CPACK RPM VERSION RPMLINTRC DESCRIPTION_FILE SUMMARY URL PACKAGER README,
with SETBYTE_PROCESSOR in the environment the processor the build made the program for, which the
guide names."""
import os
import shutil
import subprocess
import struct
import sys
import tempfile

import changelog
import rpm_install
import run_native
import table
import unpack

TOOLS = ("rpm", "rpmbuild", "rpmlint", "rpm2cpio", "cpio") + rpm_install.MANAGERS
DOC = "/usr/share/doc/setbyte"
PAGE = "/usr/share/man/man1/setbyte.1.gz"
HOLDS = ["/usr/bin/setbyte", DOC, f"{DOC}/LICENSE", f"{DOC}/README", PAGE]
GZIP_MAGIC = b"\x1f\x8b"
GZIP_NAME = 0x08  # the header flag of a stored file name, which gzip -n leaves out
# What a host whose rpmbuild compresses manual pages with xz has in its environment; the page
# the package holds stays the one made by gzip -n.
OTHER_COMPRESSOR = {"COMPRESS": "xz", "COMPRESS_EXT": ".xz"}
WITH_OTHER_COMPRESSOR = "with " + " ".join(f"{k}={v}" for k, v in OTHER_COMPRESSOR.items())
# Debian's brp-compress is a /bin/sh script in bash's syntax, which under dash compresses
# nothing; run by bash (the /bin/sh of Fedora and openSUSE) it does what theirs does.
WORKING_BRP_COMPRESS = "%__brp_compress {bash} %{{_rpmconfigdir}}/brp-compress %{{?_prefix}}\n"


def run(argv, **kwargs):
    return subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          check=False, **kwargs)


def rpm_home(home, macros=""):
    """Makes `home` a home for rpm and the tools over it, its macros keeping their temporary
    files and their database (which rpmbuild checks build dependencies against, and every query
    reads its keys from) in it, and adding `macros`; returns the environment naming it."""
    with open(os.path.join(home, ".rpmmacros"), "w", encoding="utf-8") as f:
        f.write(f"%_tmppath {home}\n%_dbpath {home}/rpmdb\n{macros}")
    return {"HOME": home}


def make(cmake, cpack, rpm, env=None):
    """Makes `rpm` with cpack in the folder it is to land in, as the rpm target does (through
    packaging/cpack.cmake, which stages it elsewhere where that folder's path has a blank), with
    `env` added to the environment; returns why it didn't, or None."""
    if os.path.exists(rpm):
        os.remove(rpm)
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                          "cpack.cmake")
    made = run([cmake, f"-DCPACK={cpack}", f"-DBUILD={os.path.dirname(rpm)}", f"-DFILE={rpm}",
                "-DARGS=-G;RPM", "-P", script], env={**os.environ, **(env or {})})
    if made.returncode != 0:
        return f"cpack failed:\n{made.stdout}{made.stderr}"
    return None if os.path.isfile(rpm) else f"cpack made no {os.path.basename(rpm)}"


def lint(rpm, rpmlintrc):
    """rpmlint with the checked-in filters: no error, no warning, and every filter still used."""
    checked = run(["rpmlint", "-r", rpmlintrc, rpm])
    print(checked.stdout, end="")
    found = [line for line in checked.stdout.splitlines() if ": E: " in line or ": W: " in line]
    if checked.returncode != 0 and not found:
        found.append(f"rpmlint: status {checked.returncode}: {checked.stderr}")
    return found


def fields(rpm):
    """rpm -qip's fields, the description as one text."""
    shown = run(["rpm", "-qip", rpm]).stdout
    head, _, description = shown.partition("Description :\n")
    values = dict(line.split(":", 1) for line in head.splitlines() if ":" in line)
    values = {k.strip(): v.strip() for k, v in values.items()}
    values["Description"] = description.strip()
    return values


def field_problems(rpm, version, description_file, summary, url, packager):
    with open(description_file, encoding="utf-8") as f:
        description = f.read().strip()
    want = {"Name": "setbyte", "Version": version, "Release": "1", "License": "MIT",
            "Summary": summary[:1].upper() + summary[1:], "URL": url, "Packager": packager,
            "Description": description}
    got = fields(rpm)
    problems = [f"{k}: {got.get(k)!r}, expected {v!r}" for k, v in want.items() if got.get(k) != v]
    if got.get("Group") in (None, "", "unknown"):
        problems.append(f"Group: {got.get('Group')!r}")
    return problems


def header_problems(rpm, version):
    """No relocations, and the source package named as rpmbuild names it in every package it
    builds (it always names one: a package without one is a source package to rpm)."""
    want = {"%{PREFIXES}": "(none)", "%{SOURCERPM}": f"setbyte-{version}-1.src.rpm"}
    got = {tag: run(["rpm", "-qp", "--qf", tag, rpm]).stdout for tag in want}
    return [f"rpm -qp --qf {tag}: {got[tag]!r}, expected {v!r}" for tag, v in want.items()
            if got[tag] != v]


def holds_problems(rpm):
    held = sorted(run(["rpm", "-qlp", rpm]).stdout.split())
    return [] if held == sorted(HOLDS) else [f"holds {held}, expected {sorted(HOLDS)}"]


def licence_problems(rpm):
    """LICENSE is marked as the licence, and rpm -i --excludedocs (as dnf's nodocs) installs it
    and no other documentation."""
    listed = run(["rpm", "-qp", "--licensefiles", rpm]).stdout.split()
    problems = [] if listed == [f"{DOC}/LICENSE"] else [f"rpm -qp --licensefiles: {listed}"]
    with tempfile.TemporaryDirectory() as root:
        run(["rpm", "--root", root, "--initdb"])
        installed = run(["rpm", "-i", "--excludedocs", "--nodeps", "--root", root, rpm])
        if installed.returncode != 0:
            return problems + [f"rpm -i --excludedocs: {installed.stderr}"]
        docs = sorted(os.listdir(root + DOC)) if os.path.isdir(root + DOC) else []
        if docs != ["LICENSE"]:
            problems.append(f"rpm -i --excludedocs leaves {DOC} holding {docs}, not LICENSE alone")
    return problems


def page_problems(path):
    """The manual page is gzip's, with no name and no time in its header (gzip -n)."""
    with open(path, "rb") as f:
        head = f.read(10)
    if head[:2] != GZIP_MAGIC:
        return [f"{PAGE} is not gzip's"]
    flags, mtime = head[3], struct.unpack("<I", head[4:8])[0]
    return [f"{PAGE}'s gzip header holds {what}"
            for what, held in (("a name", flags & GZIP_NAME), ("a time", mtime)) if held]


def unpack_rpm(rpm, root):
    """Unpacks `rpm` into the folder `root`; returns why it failed, or None."""
    unpacked = subprocess.run(f'rpm2cpio "{rpm}" | cpio -idm --quiet', shell=True, cwd=root,
                              capture_output=True, text=True, check=False)
    return None if unpacked.returncode == 0 else unpacked.stderr


def page_with_other_compressor(cmake, cpack, rpm):
    """Makes the package where rpmbuild's brp-compress runs and uses xz; returns why that
    failed, or its manual page (None if it has none)."""
    with tempfile.TemporaryDirectory() as home:
        env = rpm_home(home, WORKING_BRP_COMPRESS.format(bash=shutil.which("bash")))
        why = make(cmake, cpack, rpm, {**env, **OTHER_COMPRESSOR})
    if why:
        return why, None
    with tempfile.TemporaryDirectory() as root:
        why = unpack_rpm(rpm, root)
        if why or not os.path.isfile(root + PAGE):
            return why, None
        with open(root + PAGE, "rb") as f:
            return None, f.read()


def check_unpacked(rpm, version, processor, other_page, report):
    with tempfile.TemporaryDirectory() as root:
        why = unpack_rpm(rpm, root)
        report.case("rpm2cpio | cpio", [why] if why else [])
        report.case("the manual page, by gzip -n", page_problems(root + PAGE)
                    if os.path.isfile(root + PAGE) else [f"no {PAGE}"])
        if other_page is not None and os.path.isfile(root + PAGE):
            with open(root + PAGE, "rb") as f:
                report.case(f"the manual page the same {WITH_OTHER_COMPRESSOR}",
                            [] if f.read() == other_page else ["its bytes differ"])
        guide = root + f"{DOC}/README"
        report.case("the user's guide",
                    unpack.guide_problems(guide, version, root + "/usr/bin/setbyte", processor)
                    if os.path.isfile(guide) else ["no README"])
        run_native.run_table(root + "/usr/bin/setbyte", report, "unpacked: ")


def main():
    # rpm and every tool over it keep to a home of the test's own.
    with tempfile.TemporaryDirectory() as home:
        os.environ.update(rpm_home(home))
        return check(*sys.argv[1:11])


def check(cmake, cpack, rpm, version, rpmlintrc, description_file, summary, url, packager,
          readme):
    report = table.Report()
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        report.case("tools", [f"not installed: {' '.join(missing)}"])
        return report.finish()
    # First with rpmbuild's manual pages compressed otherwise, then as the rpm target makes it,
    # which the rest is of.
    why, other_page = page_with_other_compressor(cmake, cpack, rpm)
    report.case(f"cpack -G RPM {WITH_OTHER_COMPRESSOR}",
                [why] if why else [] if other_page else [f"no {PAGE}"])
    why = make(cmake, cpack, rpm)
    report.case("cpack -G RPM", [why] if why else [])
    if why:
        return report.finish()
    report.case("rpmlint", lint(rpm, rpmlintrc))
    report.case("rpm -qip", field_problems(rpm, version, description_file, summary, url, packager))
    report.case("rpm -qp --qf: not relocatable, the source package's name",
                header_problems(rpm, version))
    report.case("rpm -qlp", holds_problems(rpm))
    report.case("LICENSE, the licence", licence_problems(rpm))
    report.case("rpm -qp --changelog carries CHANGELOG.md", changelog.rpm_problems(rpm))
    stamps = run(["rpm", "-qp", "--queryformat", "[%{FILEMTIMES}\\n]", rpm]).stdout.split()
    report.case("the files' time stamps from CHANGELOG.md",
                changelog.stamp_problems([int(s) for s in stamps], version))
    rpm_install.check(readme, rpm, HOLDS, report)
    check_unpacked(rpm, version, os.environ["SETBYTE_PROCESSOR"], other_page, report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
