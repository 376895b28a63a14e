# SPDX-License-Identifier: MIT
"""The Windows zip unpacked: its three files, text with CR LF, a README.txt for Windows users,
and setbyte.exe from it run under Wine on every Windows case of the table, as the Windows
end-to-end run does."""
import os
import re
import sys
import tempfile

import run_wine
import table
import unpack

HOLDS = ["LICENSE.txt", "README.txt", "setbyte.exe"]
# What a console window shows without wrapping.
COLUMNS = 79
# The README speaks of the Windows program and of what a Windows user types.
README_NAMES = ("setbyte.exe", "%ERRORLEVEL%", "IF ERRORLEVEL 255", "$LASTEXITCODE", "PowerShell",
                "PATH", "CON", "NUL")
# A full path to the program, a folder put on the PATH, and a prompt that runs the program from
# the folder it is in.
FULL_PATH = re.compile(r"[A-Za-z]:(?:\\[\w .-]+?)*\\setbyte\.exe")
ON_PATH = re.compile(r";([A-Za-z]:\\[^'\s]+)")
PROMPT_HERE = re.compile(r"([A-Za-z]:\\[^>\s]*)> \.\\setbyte\.exe")
# Nothing of the MS-DOS program belongs in it.
README_FOREIGN = ("SETBYTE.COM", "MS-DOS", "8086")


def readme_problems(path, version):
    """What keeps README.txt from being the Windows user's guide: plain ASCII lines a console
    shows whole, the version filled in, the Windows program's words, every message the program
    writes, nothing of the MS-DOS program, one folder for the program in every example, and the
    code-page limit of batch files."""
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError as e:
        return [f"not ASCII: {e}"]
    lines = text.split("\r\n")
    problems = [f"line {n} is {len(line)} columns" for n, line in enumerate(lines, 1)
                if len(line) > COLUMNS]
    if not lines[0].startswith(f"setbyte {version} "):
        problems.append(f"first line {lines[0]!r} does not name setbyte {version}")
    problems += [f"unfilled {m}" for m in re.findall(r"@[A-Z_]+@", text)]
    problems += [f"never says {word}" for word in README_NAMES if word not in text]
    problems += [f"says {word}" for word in README_FOREIGN if word.lower() in text.lower()]
    # One folder the program is unzipped into, and run by .\ only from there.
    folders = {path.rsplit("\\", 1)[0] for path in FULL_PATH.findall(text)}
    folders |= set(ON_PATH.findall(text))
    if len(folders) != 1:
        problems.append(f"puts setbyte.exe in {len(folders)} folders: {sorted(folders)}")
    problems += [f"runs .\\setbyte.exe in {here}, where it was not unzipped"
                 for here in PROMPT_HERE.findall(text) if here not in folders]
    if "code page" not in text:
        problems.append("never says that a batch file is read in the console's code page")
    messages = {table.content(c["stdout"]).decode("ascii").rstrip("\r\n")
                for _, c in run_wine.RUNNER.load() if c.get("stdout")}
    problems += [f"lacks the message {m!r}" for m in sorted(messages) if m not in text]
    return problems


def main():
    archive, version = sys.argv[1:3]
    # The program the cases that hold a target open run beside it.
    holder = sys.argv[3] if len(sys.argv) > 3 else None
    report = table.Report()
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "setbyte")
        names = unpack.unpack(archive, folder)
        report.case("files", [] if sorted(names) == HOLDS else [f"holds {sorted(names)}, expected {HOLDS}"])
        for name in ("README.txt", "LICENSE.txt"):
            if name in names:
                report.case(f"{name} has CR LF", unpack.crlf_problems(os.path.join(folder, name)))
        if "README.txt" in names:
            report.case("README.txt is for Windows users",
                        readme_problems(os.path.join(folder, "README.txt"), version))
        if "setbyte.exe" in names:
            run_wine.run_table(os.path.join(folder, "setbyte.exe"), report, "setbyte.exe: ",
                               holder)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
