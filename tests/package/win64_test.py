"""The Windows zip unpacked: its three files, text with CR LF, a README.txt for Windows users,
and setbyte.exe from it run under Wine on the cases of the table that every platform shares and
a plain command line says."""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import table  # noqa: E402
import unpack  # noqa: E402

HOLDS = ["LICENSE.txt", "README.txt", "setbyte.exe"]
PLAIN_WORD = re.compile(r"[A-Za-z0-9+-]+")
SET_UP = ("mode", "user", "stdout_to", "fsize_limit", "extra_words", "device_gets", "tail")
# What a console window shows without wrapping.
COLUMNS = 79
# The README speaks of the Windows program and of what a Windows user types.
README_NAMES = ("setbyte.exe", "%ERRORLEVEL%", "IF ERRORLEVEL 255", "$LASTEXITCODE", "PowerShell",
                "PATH", "CON", "NUL")
# Nothing of the MS-DOS program belongs in it.
README_FOREIGN = ("SETBYTE.COM", "MS-DOS", "386")


def readme_problems(path, version):
    """What keeps README.txt from being the Windows user's guide: plain ASCII lines a console
    shows whole, the version filled in, the Windows program's words, every message the program
    writes, and nothing of the MS-DOS program."""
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
    messages = {table.content(c["stdout"]).decode("ascii").rstrip("\r\n")
                for _, c in table.load("win") if c.get("stdout")}
    problems += [f"lacks the message {m!r}" for m in sorted(messages) if m not in text]
    return problems


def wine_programs():
    """The 64-bit loader and server, which Debian keeps off the PATH."""
    listed = subprocess.run(["dpkg", "-L", "wine64"], capture_output=True, text=True, check=False)
    paths = listed.stdout.split()
    found = [next((p for p in paths if p.endswith("/" + n) and os.access(p, os.X_OK)), None)
             for n in ("wine64", "wineserver64")]
    return found if all(found) else None


def plain(case):
    """A case every platform runs on a file, with words Wine passes through unchanged."""
    return ("only" not in case and case.get("target", "file") == "file"
            and not any(k in case for k in SET_UP)
            and all(a == "@T" or PLAIN_WORD.fullmatch(a) for a in case["args"]))


def run_case(wine, exe, env, folder, case):
    os.mkdir(folder)
    target = os.path.join(folder, "T.BIN")
    if case.get("before") is not None:
        with open(target, "wb") as f:
            f.write(table.content(case["before"]))
    out, err = os.path.join(folder, "stdout"), os.path.join(folder, "stderr")
    argv = [wine, exe] + ["T.BIN" if a == "@T" else a for a in case["args"]]
    # Files, not pipes: Wine's helper processes inherit a pipe and keep it open.
    with open(out, "wb") as o, open(err, "wb") as e:
        status = subprocess.run(argv, cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=o,
                                stderr=e, timeout=60, check=False).returncode
    problems = []
    with open(out, "rb") as f:
        stdout = f.read()
    if stdout != table.expected_stdout(case):
        problems.append(f"stdout {stdout!r}, expected {table.expected_stdout(case)!r}")
    with open(err, "rb") as f:
        if f.read():
            problems.append("something was written to stderr")
    if status != case["status"]:
        problems.append(f"status {status}, expected {case['status']}")
    return problems + table.target_problems(case, target)


def run_cases(exe, work, report):
    wine, server = wine_programs() or (None, None)
    if wine is None:
        report.case("Wine", ["wine64 is not installed"])
        return
    env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", HOME=work)
    os.mkdir(env["WINEPREFIX"])
    # One server for the prefix's creation and every run, in the foreground so that it is
    # ours to stop.
    kept = subprocess.Popen([server, "-f", "-p"], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        booted = subprocess.run([wine, "wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=180, check=False)
        problems = [f"wineboot -i: status {booted.returncode}"] * (booted.returncode != 0)
        problems += ["wineserver -p did not stay up"] * (kept.poll() is not None)
        report.case("a fresh Wine prefix", problems)
        for i, case in table.load("win") if not problems else []:
            if plain(case):
                folder = os.path.join(work, f"case{i}")
                report.case(f"setbyte.exe: {case['name']}", run_case(wine, exe, env, folder, case))
    finally:
        subprocess.run([server, "-k"], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        try:
            kept.wait(timeout=30)
        except subprocess.TimeoutExpired:
            kept.kill()
            kept.wait()


def main():
    archive, version = sys.argv[1:3]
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
            run_cases(os.path.join(folder, "setbyte.exe"), work, report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
