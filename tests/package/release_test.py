# SPDX-License-Identifier: MIT
"""The release as a publisher makes it, from a clean commit of these sources (as they are on
disk, in a checkout of the test's own, as the release refuses edits not committed), in fresh
build folders of the test's own under a folder whose path holds a blank and a non-ASCII letter:
refused while the packages would name the example.org placeholders, in a line for each, and so
is release_files (what the release builds after its check) built by hand; then, with a
publisher's values (with the characters a shell, Make, CMake and rpm take for their own), a time
stamp in SOURCE_DATE_EPOCH and a throwaway signing key, made from that checkout with -j 8 under
umask 077 into a release folder an older release left a file in; then again, serially with
Ninja, from its own source archive unpacked there, under another umask, time zone and locale,
with SOURCE_DATE_EPOCH changed between configure and build in both (the configured one counts)
and git nowhere in reach. Both must publish the same files with the same SHA256SUMS; on a
difference it names the files that differ and shows diffoscope's account of each where
diffoscope is installed. On the way: the release holds exactly the files the build names,
SHA256SUMS and its signature, `sha256sum -c` and `gpg --verify` pass in it, the signature is
ASCII-armoured, the folder is 0755 and its files 0644, every member of every archive and package
is a folder 0755 or a file 0644 or 0755, owned by root, stamped with the configured time, each
package names the publisher's values as given, the source archive holds every file of the commit
checked out, and the sources inside SETBYTE.ZIP make the same source archive.

Usage: release_test.py CMAKE BUILD_DIR SOURCE_DIR VERSION FILE..."""
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import zipfile

import build_cache
import members
import signing
import snapshot
import table

# The first build's surroundings, and the second's: every one of them differs.
FIRST = {"umask": 0o077, "TZ": "UTC0", "LC_ALL": "C"}
SECOND = {"umask": 0o002, "TZ": "XYZ-14", "LC_ALL": "C.UTF-8"}
# What the test's builds take from the build folder's cache, so that they build the same thing
# (the source archive's build too: the MS-DOS program with the same Open Watcom).
KEPT = ("CMAKE_BUILD_TYPE", "CMAKE_C_COMPILER", "CMAKE_CXX_COMPILER",
        "SETBYTE_WITHOUT") + build_cache.TOOL_SETTINGS
# A publisher's values, in place of the example.org placeholders a release refuses, with the
# characters a shell, Make, CMake and rpm treat as their own: each package must carry them as
# given.
PUBLISHER = {"SETBYTE_MAINTAINER": "Jo \"JB\" O'Brien: $HOME $(MAKE) 100% \\ <jo@setbyte.test>",
             "SETBYTE_HOMEPAGE": "https://setbyte.test/a;b$c'd(e)"}
# Where the packages name them, by setting: the Debian package's control fields, the RPM
# package's tags, the LSM's lines and each zip's guide, a "Home page:" line.
M, H = "SETBYTE_MAINTAINER", "SETBYTE_HOMEPAGE"
DEB_FIELDS = {"Maintainer": M, "Homepage": H}
RPM_TAGS = {"PACKAGER": M, "URL": H}
LSM = ("APPINFO/SETBYTE.LSM", {"Maintained-by:": M, "Primary-site:": H})
ZIP_TEXTS = {"SETBYTE.ZIP": [LSM, ("DOC/SETBYTE/SETBYTE.TXT", {"Home page:": H})],
             "win64.zip": [("README.txt", {"Home page:": H})]}
# The time stamp the builds are configured with, not the release date, and the one every member
# gets: the same made even, as a zip keeps time in steps of two seconds. The first build runs
# with another in its environment, the second with none.
EPOCH = 1700000001
STAMP = 1700000000
OTHER_EPOCH = 1000000000
# Where the builds go: a blank and a non-ASCII letter in the path.
ODD_FOLDER = "a folder é"
# A file an older release left in the release folder.
LEFTOVER = "setbyte-0.9.0.tar.gz"
PARALLEL = "8"
DIFFOSCOPE_LINES = 60


def run(argv, surroundings, **kwargs):
    """`argv` in `surroundings`: umask, TZ, LC_ALL, and "env" to set (a None value unsets)."""
    env = dict(os.environ, TZ=surroundings["TZ"], LC_ALL=surroundings["LC_ALL"])
    for name, value in surroundings.get("env", {}).items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return subprocess.run(argv, env=env, umask=surroundings["umask"], stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, check=False, **kwargs)


def output(done):
    return f"{done.stdout[-3000:]}{done.stderr[-3000:]}"


def configure(cmake, source, build, defines, surroundings, generator=()):
    """Configures `build` from `source`; returns its output, or None and why not."""
    configured = run([cmake, "-S", source, "-B", build, "-DBUILD_TESTING=OFF", *generator]
                     + [f"-D{k}={v}" for k, v in defines.items()], surroundings)
    if configured.returncode != 0:
        return None, f"configure failed:\n{output(configured)}"
    return configured.stdout, None


def make_release(cmake, build, surroundings, parallel=()):
    """Builds the release target in `build`; returns its folder, or None and why not."""
    made = run([cmake, "--build", build, "--target", "release", *parallel], surroundings)
    if made.returncode != 0:
        return None, f"the release target failed:\n{output(made)}"
    return os.path.join(build, "release"), None


def refusal_problems(cmake, build, target):
    """`target` with the placeholders fails, in a line for each setting, and makes no release
    folder."""
    problems = []
    made = run([cmake, "--build", build, "--target", target, "-j", PARALLEL], FIRST)
    if made.returncode == 0:
        problems.append(f"{target} succeeded")
    for setting in PUBLISHER:
        lines = [line for line in (made.stdout + made.stderr).splitlines()
                 if line.startswith(f"release: {setting} ") and "example.org" in line]
        if len(lines) != 1:
            problems.append(f"expected one line naming {setting} and example.org:\n"
                            f"{output(made)}")
    if os.path.exists(os.path.join(build, "release")):
        problems.append("it made a release folder")
    return problems


def sums(folder):
    with open(os.path.join(folder, "SHA256SUMS"), encoding="ascii") as f:
        return dict(reversed(line.split("  ", 1)) for line in f.read().splitlines())


def release_problems(folder, expected, extra):
    """The folder holds the files named, SHA256SUMS, which lists them in order and checks, and
    the `extra` files beside it; nothing else."""
    held = sorted(os.listdir(folder))
    want = sorted(expected + ["SHA256SUMS"] + extra)
    problems = [] if held == want else [f"holds {held}, expected {want}"]
    with open(os.path.join(folder, "SHA256SUMS"), encoding="ascii") as f:
        names = [line.split("  ", 1)[-1] for line in f.read().splitlines()]
    if names != sorted(expected):
        problems.append(f"SHA256SUMS lists {names}, expected {sorted(expected)}")
    checked = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=folder, capture_output=True,
                             text=True, check=False)
    if checked.returncode != 0:
        problems.append(f"sha256sum -c: {checked.stdout}{checked.stderr}")
    return problems


def named(path):
    """(where, setting, the value the package at `path` names there) for each place it names
    the publisher's values."""
    name = os.path.basename(path)
    if name.endswith(".deb"):
        control = subprocess.run(["dpkg-deb", "-f", path, *DEB_FIELDS], capture_output=True,
                                 text=True, check=True).stdout
        fields = dict(line.split(": ", 1) for line in control.splitlines())
        return [(field, setting, fields.get(field)) for field, setting in DEB_FIELDS.items()]
    if name.endswith(".rpm"):
        tags = "".join(f"%{{{tag}}}\\n" for tag in RPM_TAGS)
        values = subprocess.run(["rpm", "-qp", "--qf", tags, path], capture_output=True,
                                text=True, check=True).stdout.splitlines()
        return [(tag, setting, value) for (tag, setting), value in zip(RPM_TAGS.items(), values)]
    found = []
    for text, labels in next((t for end, t in ZIP_TEXTS.items() if name.endswith(end)), []):
        with zipfile.ZipFile(path) as z:
            lines = z.read(text).decode("ascii").splitlines()
        for label, setting in labels.items():
            value = next((line[len(label):].strip() for line in lines if line.startswith(label)),
                         None)
            found.append((f"{text} {label}", setting, value))
    return found


def publisher_problems(folder):
    """Each package of the release in `folder` names PUBLISHER's values as they were given."""
    problems = []
    for name in sorted(sums(folder)):
        for where, setting, value in named(os.path.join(folder, name)):
            if value != PUBLISHER[setting]:
                problems.append(f"{name}, {where} {value!r}, not {PUBLISHER[setting]!r}")
    return problems


def tracked(source):
    """The files of the commit checked out in `source` (the archive holds the commit, not the
    working tree), or None where it is not the top of a checkout."""
    top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True, check=False)
    if top.returncode != 0 or os.path.realpath(top.stdout.strip()) != os.path.realpath(source):
        return None
    listed = subprocess.run(["git", "-C", source, "ls-tree", "-r", "--name-only", "-z", "HEAD"],
                            capture_output=True, check=True)
    return [n for n in listed.stdout.decode().split("\0") if n]


def archive_problems(archive, prefix, source):
    """The commit's files and MANIFEST under PREFIX/, in order, without .git."""
    with tarfile.open(archive) as tar:
        names = tar.getnames()
        files = sorted(m.name[len(prefix) + 1:] for m in tar.getmembers() if m.isfile())
    problems = []
    if not all(n == prefix or n.startswith(prefix + "/") for n in names):
        problems.append(f"not all under {prefix}/")
    if names != sorted(names, key=lambda n: n.rstrip("/")):
        problems.append("names not in order")
    files_tracked = tracked(source)
    if files_tracked is not None and files != sorted(files_tracked + ["MANIFEST"]):
        extra = sorted(set(files) - set(files_tracked) - {"MANIFEST"})
        missing = sorted(set(files_tracked) - set(files))
        problems.append(f"not the commit's files and MANIFEST: extra {extra}, missing {missing}")
    if ".git" in {n.split("/")[1] for n in names if "/" in n}:
        problems.append("holds .git")
    return problems


def member_problems(folder):
    """Every member of every archive and package: a folder 0755 or a file 0644 or 0755, owned
    by root, stamped STAMP."""
    problems = []
    for name in sorted(sums(folder)):
        problems += members.problems(os.path.join(folder, name), STAMP)
    return problems[:40] + ([f"... {len(problems) - 40} more"] if len(problems) > 40 else [])


def extract_zip(data_or_path, folder):
    """Extracts a zip with the modes its entries carry, as unzip does."""
    with zipfile.ZipFile(data_or_path) as z:
        for info in z.infolist():
            path = z.extract(info, folder)
            os.chmod(path, (info.external_attr >> 16) & 0o777)


def dos_sources_problems(release, archive_py, prefix, work):
    """SOURCE/SETBYTE/SOURCES.ZIP in SETBYTE.ZIP, unpacked, makes the release's source archive."""
    dos_zip = os.path.join(release, "SETBYTE.ZIP")
    if not os.path.isfile(dos_zip):
        return []  # no DOS package on this host
    extract_zip(dos_zip, os.path.join(work, "dos"))
    sources = os.path.join(work, "dos-sources")
    extract_zip(os.path.join(work, "dos", "SOURCE", "SETBYTE", "SOURCES.ZIP"), sources)
    again = os.path.join(work, "again.tar.gz")
    made = subprocess.run([sys.executable, archive_py, "--epoch", str(STAMP), "source", sources,
                           again, prefix], capture_output=True, text=True, check=False)
    if made.returncode != 0:
        return [f"archive.py failed there: {made.stderr}"]
    with open(again, "rb") as f, open(os.path.join(release, prefix + ".tar.gz"), "rb") as g:
        return [] if f.read() == g.read() else ["not the same bytes as the release's"]


def rebuild(cmake, kept, archive, work):
    """Unpacks the archive into `work` and makes its release there; returns the folder, why not."""
    with tarfile.open(archive) as tar:
        tar.extractall(work)
    source = os.path.join(work, os.listdir(work)[0])
    second = os.path.join(source, "build")
    # git finds no checkout above the tree, wherever the temporary folder is.
    surroundings = dict(SECOND, env={"GIT_CEILING_DIRECTORIES": work,
                                     "SOURCE_DATE_EPOCH": str(EPOCH)})
    _, why = configure(cmake, source, second, dict(kept, **PUBLISHER), surroundings,
                       ["-G", "Ninja"])
    if why:
        return None, why
    # The release builds its files in a build of its own, which Ninja runs with its own -j.
    surroundings["env"].update(SOURCE_DATE_EPOCH=None, CMAKE_BUILD_PARALLEL_LEVEL="1")
    return make_release(cmake, second, surroundings, ["-j", "1"])


def difference_problems(first, second):
    """Which files differ between two releases, with diffoscope's account where it is there."""
    a, b = sums(first), sums(second)
    if a == b:
        return []
    problems = [f"{n}: {a.get(n, 'absent')} first, {b.get(n, 'absent')} from the archive"
                for n in sorted(set(a) | set(b)) if a.get(n) != b.get(n)]
    diffoscope = shutil.which("diffoscope")
    for name in sorted(n for n in set(a) & set(b) if a[n] != b[n]):
        if diffoscope is None:
            problems.append("(install diffoscope to see why)")
            break
        shown = subprocess.run([diffoscope, "--text", "-", "--no-progress",
                                os.path.join(first, name), os.path.join(second, name)],
                               capture_output=True, text=True, check=False)
        lines = shown.stdout.splitlines()
        problems += [f"diffoscope {name}:"] + lines[:DIFFOSCOPE_LINES]
        if len(lines) > DIFFOSCOPE_LINES:
            problems.append(f"... {len(lines) - DIFFOSCOPE_LINES} more lines")
    return problems


def first_release(cmake, source, build, kept, gnupg, key, report):
    """The refusal, then the release made from the checkout with -j, signed with `key` of the
    GnuPG home `gnupg`; returns its folder, or None."""
    surroundings = dict(FIRST, env={"SOURCE_DATE_EPOCH": str(EPOCH)})
    said, why = configure(cmake, source, build, kept, surroundings)
    report.case("configure with the placeholders", [why] if why else [])
    if said is None:
        return None
    report.case("configure says it uses SOURCE_DATE_EPOCH", [] if f"{STAMP} (SOURCE_DATE_EPOCH"
                in said else [f"configure does not say it uses {STAMP} from SOURCE_DATE_EPOCH"])
    report.case("a release naming the placeholders is refused in one line",
                refusal_problems(cmake, build, "release"))
    # What the release builds once its check passes: built by hand, it builds the packages but
    # publishes none.
    report.case("release_files, built by hand with the placeholders, refused",
                refusal_problems(cmake, build, "release_files"))
    _, why = configure(cmake, source, build, dict(kept, SETBYTE_SIGNING_KEY=key, **PUBLISHER),
                       surroundings)
    report.case("configure with a publisher's values and signing key", [why] if why else [])
    if why:
        return None
    os.makedirs(os.path.join(build, "release"))
    with open(os.path.join(build, "release", LEFTOVER), "wb"):
        pass
    # The time stamp configured counts, not the build's environment.
    build_env = {"GNUPGHOME": gnupg, "SOURCE_DATE_EPOCH": str(OTHER_EPOCH)}
    first, why = make_release(cmake, build, dict(FIRST, env=build_env), ["-j", PARALLEL])
    report.case(f"the release from the checkout, umask 077, -j {PARALLEL}", [why] if why else [])
    return first


def main():
    cmake, build, source, version = sys.argv[1:5]
    expected = [os.path.basename(f) for f in sys.argv[5:]]
    report = table.Report()
    missing = [t for t in ("gpg", "gpgconf", "ninja", "sha256sum") if shutil.which(t) is None]
    if missing:
        report.case("tools", [f"not installed: {' '.join(missing)}"])
        return report.finish()
    prefix = f"setbyte-{version}"
    kept = build_cache.values(build, KEPT)
    with tempfile.TemporaryDirectory() as temporary:
        gnupg = os.path.join(temporary, "gnupg")
        work = os.path.join(temporary, ODD_FOLDER)
        os.makedirs(work)
        source = snapshot.release_source(source, os.path.join(temporary, "source"))
        with signing.throwaway_key(gnupg, PUBLISHER["SETBYTE_MAINTAINER"]) as key:
            first = first_release(cmake, source, os.path.join(work, "first"), kept, gnupg, key,
                                  report)
            if first is None:
                return report.finish()
            report.case(f"its files, SHA256SUMS and its signature, and not {LEFTOVER}",
                        release_problems(first, expected, ["SHA256SUMS.asc"]))
            report.case("SHA256SUMS.asc armoured, and gpg --verify SHA256SUMS.asc SHA256SUMS",
                        signing.signature_problems(first, gnupg))
        report.case("the release folder 0755, its files 0644, under umask 077",
                    members.folder_problems(first))
        report.case(f"every member of every file: 0755 or 0644, root's, time {STAMP}",
                    member_problems(first))
        report.case("the publisher's values in every package as given",
                    publisher_problems(first))
        archive = os.path.join(first, prefix + ".tar.gz")
        if not os.path.isfile(archive):
            report.case("the source archive", [f"no {os.path.basename(archive)}"])
            return report.finish()
        report.case("the source archive", archive_problems(archive, prefix, source))
        report.case("the sources in SETBYTE.ZIP make the same source archive", dos_sources_problems(
            first, os.path.join(source, "packaging", "archive.py"), prefix, work))
        second, why = rebuild(cmake, kept, archive, os.path.join(work, "elsewhere"))
        report.case("the release from the unpacked source archive, with Ninja, serially, umask, "
                    "TZ, LC_ALL and SOURCE_DATE_EPOCH changed", [why] if why else [])
        if second is not None:
            report.case("the same SHA256SUMS both times", difference_problems(first, second))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
