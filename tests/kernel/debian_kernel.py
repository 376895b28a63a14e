# SPDX-License-Identifier: MIT
"""Fetches a Debian kernel package for another processor into a folder of its own, through an
apt state of that folder's own, so that the machine's apt setup and its packages stay as they
were; the kernel's image stays there, and a second run takes it without fetching again."""
import fnmatch
import glob
import os
import re
import shutil
import subprocess
import tarfile

# Where the machine's apt sources live, and the key Debian's archive is signed with.
SOURCES = ("/etc/apt/sources.list.d", "/etc/apt/sources.list")
KEYRING = "/usr/share/keyrings/debian-archive-keyring.gpg"
# The mirror taken where the machine names none of Debian's.
DEFAULT_MIRROR = "http://deb.debian.org/debian"


def mirror():
    """The machine's own Debian mirror: the first of its sources that serves Debian's main
    archive (not its security updates)."""
    found = []
    for place in SOURCES:
        files = sorted(glob.glob(os.path.join(place, "*"))) if os.path.isdir(place) else [place]
        for name in files:
            if not (name.endswith(".sources") or name.endswith(".list")) or not os.path.isfile(name):
                continue
            with open(name, encoding="utf-8", errors="replace") as f:
                text = f.read()
            found += re.findall(r"^URIs:\s*(\S+)", text, re.M)
            found += re.findall(r"^deb\s+(?:\[[^]]*\]\s+)?(\S+)", text, re.M)
    debian = [uri for uri in found if re.search(r"/debian/?$", uri)]
    return debian[0].rstrip("/") if debian else DEFAULT_MIRROR


def apt_config(state, arch, suite):
    """Writes the apt configuration of the private state folder `state`, for packages of the
    Debian architecture `arch` from `suite`, and returns its path."""
    for folder in ("lists/partial", "archives/partial", "sources.list.d", "preferences.d"):
        os.makedirs(os.path.join(state, folder), exist_ok=True)
    open(os.path.join(state, "status"), "a", encoding="utf-8").close()
    with open(os.path.join(state, "sources.list"), "w", encoding="utf-8") as f:
        f.write(f"deb [signed-by={KEYRING}] {mirror()} {suite} main\n")
    config = os.path.join(state, "apt.conf")
    settings = {"Dir::State": state, "Dir::State::status": os.path.join(state, "status"),
                "Dir::Cache": state, "Dir::Etc::sourcelist": os.path.join(state, "sources.list"),
                "Dir::Etc::sourceparts": os.path.join(state, "sources.list.d"),
                "Dir::Etc::preferences": os.path.join(state, "preferences"),
                "Dir::Etc::preferencesparts": os.path.join(state, "preferences.d"),
                "APT::Architecture": arch}
    with open(config, "w", encoding="utf-8") as f:
        for key, value in settings.items():
            f.write(f'{key} "{value}";\n')
        f.write(f'APT::Architectures {{ "{arch}"; }};\n')
        # The download lands in a folder of ours, which apt's own user may not reach.
        if os.geteuid() == 0:
            f.write('APT::Sandbox::User "root";\n')
    return config


def apt(config, *words, cwd=None):
    run = subprocess.run(["apt-get" if words[0] != "show" else "apt-cache", "-q", *words], cwd=cwd,
                         env=dict(os.environ, APT_CONFIG=config), stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, check=False)
    if run.returncode != 0:
        raise RuntimeError(f"apt {' '.join(words)}: {run.stdout.decode(errors='replace')[-2000:]}")
    return run.stdout.decode(errors="replace")


def fetch(folder, arch, suite, package, image):
    """The kernel image `image` (a glob under /boot, such as vmlinuz-*) of the package the
    metapackage `package` of `arch` from `suite` depends on, fetched into `folder` unless it is
    there already: (its path, the package it came from)."""
    done = os.path.join(folder, "kernel")
    if os.path.exists(done):
        with open(os.path.join(folder, "package"), encoding="utf-8") as f:
            return done, f.read().strip()
    config = apt_config(os.path.join(folder, "apt"), arch, suite)
    apt(config, "update")
    depends = re.search(r"^Depends:.*?\b(linux-image-[^ ,]+)", apt(config, "show", package), re.M)
    if not depends:
        raise RuntimeError(f"{package} for {arch} in {suite} depends on no kernel image")
    real = depends.group(1)
    apt(config, "download", real, cwd=folder)
    deb, = glob.glob(os.path.join(folder, f"{real}_*.deb"))
    try:
        # Only the image is taken from the package, not its modules.
        with subprocess.Popen(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE) as unpack:
            with tarfile.open(fileobj=unpack.stdout, mode="r|") as tar:
                for member in tar:
                    if member.isfile() and fnmatch.fnmatch(member.name, f"./boot/{image}"):
                        with open(done + ".part", "wb") as out:
                            out.write(tar.extractfile(member).read())
    finally:
        os.remove(deb)
    if not os.path.exists(done + ".part"):
        raise RuntimeError(f"{real} holds no /boot/{image}")
    with open(os.path.join(folder, "package"), "w", encoding="utf-8") as f:
        f.write(real + "\n")
    os.rename(done + ".part", done)
    # The apt state, some 40 MB of package lists, is needed no more.
    shutil.rmtree(os.path.join(folder, "apt"))
    return done, real
