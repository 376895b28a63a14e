# SPDX-License-Identifier: MIT
"""What the tests that sign a release share: a throwaway GnuPG key, made with no passphrase in
a GnuPG home inside the test's own scratch folder, whose agent is stopped when the test is done
with it; and the check of a release's signature, ASCII-armoured and good."""
import contextlib
import os
import subprocess

ARMOUR = "-----BEGIN PGP SIGNATURE-----\n"


@contextlib.contextmanager
def throwaway_key(gnupg, user_id):
    """Makes a key for `user_id` in the new GnuPG home `gnupg` and yields its fingerprint; on the
    way out, however the test ends, stops the agent gpg started there."""
    os.makedirs(gnupg, mode=0o700)
    env = dict(os.environ, GNUPGHOME=gnupg)
    try:
        subprocess.run(["gpg", "--batch", "--pinentry-mode", "loopback", "--passphrase", "",
                        "--quick-gen-key", user_id, "default", "default", "never"], env=env,
                       capture_output=True, check=True)
        listed = subprocess.run(["gpg", "--batch", "--with-colons", "--list-secret-keys"],
                                env=env, capture_output=True, text=True, check=True).stdout
        yield next(line.split(":")[9] for line in listed.splitlines() if line.startswith("fpr:"))
    finally:
        subprocess.run(["gpgconf", "--kill", "gpg-agent"], env=env, capture_output=True,
                       check=False)


def signature_problems(release, gnupg):
    """SHA256SUMS.asc in the folder `release` is ASCII-armoured, as users expect of a .asc,
    and a good signature of SHA256SUMS by a key of the GnuPG home `gnupg`."""
    with open(os.path.join(release, "SHA256SUMS.asc"), "rb") as f:
        head = f.read(len(ARMOUR))
    problems = [] if head == ARMOUR.encode() else [f"SHA256SUMS.asc is not armoured: {head!r}"]
    verified = subprocess.run(["gpg", "--batch", "--verify", "SHA256SUMS.asc", "SHA256SUMS"],
                              cwd=release, env=dict(os.environ, GNUPGHOME=gnupg),
                              capture_output=True, text=True, check=False)
    if verified.returncode != 0:
        problems.append(f"gpg --verify: {verified.stderr}")
    return problems
