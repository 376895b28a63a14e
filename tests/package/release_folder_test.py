# SPDX-License-Identifier: MIT
"""packaging/release.cmake as the release target runs it, over a few files of the test's own,
under umask 077 into a folder an older release left a file in, with a throwaway key in a GnuPG
home of the test's own: signed, unsigned, and with a key gpg lacks, which must fail the release,
never give an unsigned one. A release made holds the files, SHA256SUMS and, signed, an
ASCII-armoured SHA256SUMS.asc that gpg verifies; the folder 0755 and its files 0644 whatever the
umask.

Usage: release_folder_test.py CMAKE RELEASE_CMAKE"""
import os
import shutil
import subprocess
import sys
import tempfile

import members
import signing
import table

UMASK = 0o077
# The files the release publishes, with the mode a package made under that umask has.
MADE_MODE = 0o600
FILES = {"setbyte-1.0.0.tar.gz": b"archive\n", "setbyte_1.0.0_amd64.deb": b"package\n"}
LEFTOVER = "setbyte-0.9.0.tar.gz"
USER_ID = "Test Publisher <publisher@setbyte.test>"
# A key gpg has no secret part of: no key of the test's home has this fingerprint.
ABSENT_KEY = "0123456789ABCDEF0123456789ABCDEF01234567"


def release(cmake, script, folder, files, gnupg, key):
    """Runs the script as the release target does; returns how it ended."""
    sign = [f"-DGPG={shutil.which('gpg')}", f"-DKEY={key}"] if key else []
    return subprocess.run([cmake, f"-DDIR={folder}", f"-DFILES={';'.join(files)}", *sign, "-P",
                           script], env=dict(os.environ, GNUPGHOME=gnupg), umask=UMASK,
                          stdin=subprocess.DEVNULL, capture_output=True, text=True, check=False)


def made_problems(done, folder, gnupg, signed):
    """The release succeeded, holds what it should with the modes it should, and is signed or
    not as asked."""
    if done.returncode != 0:
        return [f"status {done.returncode}: {done.stdout}{done.stderr}"]
    want = sorted(list(FILES) + ["SHA256SUMS"] + (["SHA256SUMS.asc"] if signed else []))
    held = sorted(os.listdir(folder))
    problems = [] if held == want else [f"holds {held}, expected {want}"]
    problems += members.folder_problems(folder)
    if signed and "SHA256SUMS.asc" in held:
        problems += signing.signature_problems(folder, gnupg)
    return problems


def refused_problems(done, folder):
    """The release failed, saying it could not sign with the key, and wrote no signature."""
    problems = []
    if done.returncode == 0:
        problems.append("status 0: a release with a key gpg lacks must fail")
    said = " ".join(done.stderr.split())  # CMake wraps a message's lines
    if f"could not sign SHA256SUMS with the key {ABSENT_KEY}" not in said:
        problems.append(f"no message that it could not sign with the key: {done.stderr}")
    if os.path.exists(os.path.join(folder, "SHA256SUMS.asc")):
        problems.append("it wrote SHA256SUMS.asc")
    return problems


def main():
    cmake, script = sys.argv[1:3]
    report = table.Report()
    missing = [t for t in ("gpg", "gpgconf") if shutil.which(t) is None]
    if missing:
        report.case("tools", [f"not installed: {' '.join(missing)}"])
        return report.finish()
    with tempfile.TemporaryDirectory() as temporary:
        files = []
        for name, data in FILES.items():
            files.append(os.path.join(temporary, name))
            with open(files[-1], "wb") as f:
                f.write(data)
            os.chmod(files[-1], MADE_MODE)
        gnupg = os.path.join(temporary, "gnupg")
        with signing.throwaway_key(gnupg, USER_ID) as key:
            for name, signing_key in (("signed", key), ("unsigned", None)):
                folder = os.path.join(temporary, name)
                os.makedirs(folder)
                with open(os.path.join(folder, LEFTOVER), "wb"):
                    pass
                done = release(cmake, script, folder, files, gnupg, signing_key)
                report.case(f"{name}, under umask 077, into a folder holding {LEFTOVER}",
                            made_problems(done, folder, gnupg, signing_key is not None))
            folder = os.path.join(temporary, "absent-key")
            done = release(cmake, script, folder, files, gnupg, ABSENT_KEY)
            report.case("a key gpg lacks fails the release", refused_problems(done, folder))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
