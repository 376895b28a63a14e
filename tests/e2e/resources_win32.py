# SPDX-License-Identifier: MIT
"""Checks what Windows reads of setbyte.exe besides its code: a console program, its version
resource with the project's version, name and copyright, and its manifest. The version resource
is read as Windows reads it: the fixed version from its numbers, the strings from the block that
\\VarFileInfo\\Translation names. With CMAKE, FOLDER and COMPILER, the platform's sub-build in
FOLDER is also configured alone with a version whose parts all differ (OTHER_VERSION), built in a
temporary folder, and its program's version resource checked the same way, so that one part of
the version taken for another shows.

Usage: resources_win32.py EXE VERSION DESCRIPTION LICENSE [CMAKE FOLDER COMPILER]"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import pefile

# The console subsystem: cmd.exe waits for such a program and sees its status; a GUI one
# (-mwindows) runs detached and its status is lost.
CONSOLE = pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"]
RT_MANIFEST = pefile.RESOURCE_TYPE["RT_MANIFEST"]
# The manifest of a program is found under this number.
PROGRAM_MANIFEST = 1
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
WINDOWS_SETTINGS = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
# Windows 7, 8, 8.1, and 10 and 11 (one for both).
SUPPORTED_OS = {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}


def header_problems(pe):
    problems = []
    if pe.OPTIONAL_HEADER.Subsystem != CONSOLE:
        problems.append(f"subsystem {pe.OPTIONAL_HEADER.Subsystem}, expected the console's, {CONSOLE}")
    # The same commit gives the same bytes: no time of the build in the header or resources.
    if pe.FILE_HEADER.TimeDateStamp != 0:
        problems.append(f"the header's time stamp is {pe.FILE_HEADER.TimeDateStamp}, expected 0")
    if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        stamp = pe.DIRECTORY_ENTRY_RESOURCE.struct.TimeDateStamp
        if stamp != 0:
            problems.append(f"the resources' time stamp is {stamp}, expected 0")
    return problems


def translated_strings(pe):
    """The strings Windows finds through the first language and code page that
    \\VarFileInfo\\Translation lists (Explorer's choice): those of the string block named by
    the two as eight hexadecimal digits. Returns them, or None and why not."""
    tables, translations = {}, []
    for info in getattr(pe, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            tables[table.LangID.decode().upper()] = {k.decode(): v.decode()
                                                     for k, v in table.entries.items()}
        for var in getattr(info, "Var", []):
            # pefile shows each pair of the value as "0xLANG 0xCODEPAGE".
            words = var.entry.get(b"Translation", "").split()
            translations += [(int(words[i], 16), int(words[i + 1], 16))
                             for i in range(0, len(words) - 1, 2)]
    if not translations:
        return None, "no \\VarFileInfo\\Translation"
    name = "%04X%04X" % translations[0]
    if name not in tables:
        return None, (f"\\VarFileInfo\\Translation names the block {name}, the string blocks "
                      f"are {sorted(tables)}")
    return tables[name], None


def version_problems(pe, version, description, copyright_line):
    strings, why = translated_strings(pe)
    if strings is None:
        return [why]
    want = {"FileDescription": description, "FileVersion": version, "ProductVersion": version,
            "ProductName": "setbyte", "OriginalFilename": "setbyte.exe",
            "LegalCopyright": copyright_line}
    problems = [f"{key} {strings.get(key)!r}, expected {value!r}"
                for key, value in want.items() if strings.get(key) != value]
    parts = [int(p) for p in version.split(".")] + [0]
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not fixed:
        return problems + ["no fixed version information"]
    for name in ("FileVersion", "ProductVersion"):
        ms, ls = getattr(fixed[0], name + "MS"), getattr(fixed[0], name + "LS")
        got = [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
        if got != parts[:4]:
            problems.append(f"fixed {name} {got}, expected {parts[:4]}")
    return problems


def manifest(pe):
    resources = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for kind in resources.entries if resources else []:
        if kind.id != RT_MANIFEST:
            continue
        for name in kind.directory.entries:
            if name.id == PROGRAM_MANIFEST:
                data = name.directory.entries[0].data.struct
                return pe.get_data(data.OffsetToData, data.Size)
    return None


def manifest_problems(pe):
    text = manifest(pe)
    if text is None:
        return ["no program manifest"]
    root = ET.fromstring(text)
    problems = []
    levels = [e.get("level") for e in root.iter(ASM_V3 + "requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        problems.append(f"requestedExecutionLevel {levels}, expected ['asInvoker']")
    aware = [e.text for e in root.iter(WINDOWS_SETTINGS + "longPathAware")]
    if aware != ["true"]:
        problems.append(f"longPathAware {aware}, expected ['true']")
    systems = {e.get("Id") for e in root.iter(COMPATIBILITY + "supportedOS")}
    if systems != SUPPORTED_OS:
        problems.append(f"supportedOS {sorted(systems)}, expected {sorted(SUPPORTED_OS)}")
    return problems


# Three parts, each different and none 0.
OTHER_VERSION = "1.2.3"


def other_version_problems(cmake, folder, compiler, description, copyright_line, build):
    """The sub-build configured alone with OTHER_VERSION: its program's version resource."""
    for argv in ([cmake, "-S", folder, "-B", build,
                  f"-DCMAKE_TOOLCHAIN_FILE={folder}/toolchain.cmake",
                  f"-DCMAKE_CXX_COMPILER={compiler}", "-DCMAKE_BUILD_TYPE=",
                  f"-DSETBYTE_VERSION={OTHER_VERSION}", f"-DSETBYTE_DESCRIPTION={description}",
                  f"-DSETBYTE_COPYRIGHT={copyright_line}"],
                 [cmake, "--build", build, "-j", str(min(os.cpu_count() or 1, 8))]):
        done = subprocess.run(argv, capture_output=True, text=True, check=False)
        if done.returncode != 0:
            return [f"{' '.join(argv[:2])} failed:\n{done.stdout[-2000:]}{done.stderr[-2000:]}"]
    pe = pefile.PE(os.path.join(build, "setbyte.exe"))
    return version_problems(pe, OTHER_VERSION, description, copyright_line)


def main():
    exe, version, description, license_path = sys.argv[1:5]
    with open(license_path, encoding="utf-8") as f:
        copyright_line = next(line.strip() for line in f if line.startswith("Copyright "))
    pe = pefile.PE(exe)
    checks = [("a console program, stamped with no time", lambda: header_problems(pe)),
              ("the version resource", lambda: version_problems(pe, version, description,
                                                                copyright_line)),
              ("the manifest", lambda: manifest_problems(pe))]
    build = tempfile.TemporaryDirectory()
    if len(sys.argv) > 5:
        cmake, folder, compiler = sys.argv[5:8]
        checks.append((f"the version resource of the program built as {OTHER_VERSION}",
                       lambda: other_version_problems(cmake, folder, compiler, description,
                                                      copyright_line, build.name)))
    failed = False
    with build:
        for what, check in checks:
            problems = check()
            print(("FAIL " if problems else "ok   ") + what)
            for p in problems:
                print(f"     {p}")
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
