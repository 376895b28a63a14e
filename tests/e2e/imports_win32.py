# SPDX-License-Identifier: MIT
"""Checks that setbyte.exe imports from KERNEL32.dll and from no other library."""
import shutil
import subprocess
import sys

OBJDUMP = "x86_64-w64-mingw32-objdump"


def main():
    if shutil.which(OBJDUMP) is None:
        print(f"FAIL {OBJDUMP} is not installed")
        return 1
    dump = subprocess.run([OBJDUMP, "-p", sys.argv[1]], capture_output=True, text=True, check=False)
    if dump.returncode != 0:
        print(f"FAIL {OBJDUMP} -p: {dump.stderr.strip()}")
        return 1
    dlls = [line.split(":", 1)[1].strip() for line in dump.stdout.splitlines()
            if line.strip().startswith("DLL Name:")]
    if dlls != ["KERNEL32.dll"]:
        print(f"FAIL imports from {dlls}, expected ['KERNEL32.dll'] alone")
        return 1
    print("ok   imports from KERNEL32.dll alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
