# SPDX-License-Identifier: MIT
"""Checks what Windows reads of setbyte.exe besides its code: a console program, its version
resource with the project's version, name and copyright, and its manifest."""
import sys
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


def version_problems(pe, version, description, copyright_line):
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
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


def main():
    exe, version, description, license_path = sys.argv[1:5]
    with open(license_path, encoding="utf-8") as f:
        copyright_line = next(line.strip() for line in f if line.startswith("Copyright "))
    pe = pefile.PE(exe)
    failed = False
    for what, problems in (("a console program, stamped with no time", header_problems(pe)),
                           ("the version resource", version_problems(pe, version, description,
                                                                     copyright_line)),
                           ("the manifest", manifest_problems(pe))):
        print(("FAIL " if problems else "ok   ") + what)
        for p in problems:
            print(f"     {p}")
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
