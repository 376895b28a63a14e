"""Runs the case table against setbyte.exe under Wine: one prefix, one wineserver, a run per case."""
import os
import shutil
import subprocess
import sys
import tempfile

import table

# Debian keeps the 64-bit loader off PATH.
LOADERS = ["/usr/lib/wine/wine64", "/usr/lib64/wine/wine64", "/opt/wine-stable/bin/wine64"]


def find_wine():
    """The 64-bit loader and the wineserver that belongs to it, or None."""
    found = [shutil.which("wine64")] + [p for p in LOADERS if os.access(p, os.X_OK)]
    loader = next((p for p in found if p), None)
    if loader is None:
        return None
    here = os.path.dirname(os.path.realpath(loader))
    servers = [os.path.join(here, n) for n in ("wineserver64", "wineserver")]
    server = next((p for p in servers if os.access(p, os.X_OK)), shutil.which("wineserver"))
    return (loader, server) if server else None


class Wine:
    """One prefix in `work` and its wineserver, kept alive for the whole run."""

    def __init__(self, work, loader, server):
        self.work, self.loader, self.server = work, loader, server
        self.prefix = os.path.join(work, "prefix")
        # Root may write a read-only file; a user, as on Windows, may not. So everything runs
        # as nobody, in one prefix of nobody's.
        self.user = table.as_nobody([])
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", HOME=work,
                        LANG="C.UTF-8", LC_ALL="C.UTF-8", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("DISPLAY", None)
        self.daemon = None

    def log(self, name):
        # Files, never pipes: Wine's helper processes inherit a pipe and hold it open.
        return open(os.path.join(self.work, name), "wb")

    def start(self):
        """Creates the prefix; returns what went wrong, or None."""
        os.mkdir(self.prefix)
        table.give_to_nobody(self.work)
        with self.log("wineserver.log") as log:
            self.daemon = subprocess.Popen(self.user + [self.server, "-f", "-p"], env=self.env,
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        with self.log("wineboot.log") as log:
            try:
                boot = subprocess.run(self.user + [self.loader, "wineboot", "-i"], env=self.env,
                                      stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                      timeout=180, check=False)
            except subprocess.TimeoutExpired:
                return "wineboot -i did not finish"
        if boot.returncode != 0:
            return f"wineboot -i ended with status {boot.returncode}"
        if self.daemon.poll() is not None:
            return "the wineserver has stopped"
        return None

    def run(self, argv, folder, out, err):
        return subprocess.run(self.user + [self.loader] + argv, env=self.env, cwd=folder,
                              stdin=subprocess.DEVNULL, stdout=out, stderr=err, timeout=60,
                              check=False)

    def stop(self):
        if self.daemon is None:
            return
        subprocess.run(self.user + [self.server, "-k"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)
        try:
            self.daemon.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.daemon.kill()
            self.daemon.wait()


def target_name(case):
    """The target as the command line names it, relative to the run's folder."""
    kind = case.get("target", "file")
    if kind == "null-device":
        return case.get("path", "NUL")
    return case.get("path", "T.BIN")


def prepare(case, folder, target):
    """Makes the target as the case describes it; names use / on this side."""
    path = os.path.join(folder, *target.split("/"))
    kind = case.get("target", "file")
    if kind in ("file", "dir"):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "dir":
        os.mkdir(path)
    elif kind == "file":
        table.write_before(case, path)
    table.give_to_nobody(folder)
    return path


def listing(folder):
    return sorted(os.path.relpath(os.path.join(d, n), folder)
                  for d, dirs, files in os.walk(folder) for n in dirs + files)


def run_case(wine, exe, i, case):
    folder = os.path.join(wine.work, "cases", str(i))
    os.makedirs(folder)
    try:
        table.check_expressible(case, "win")
    except ValueError as e:
        return [f"table: {e}"]
    target = target_name(case)
    argv = [exe] + [a.replace("@T", target) for a in case["args"]]
    path = prepare(case, folder, target)
    before = listing(folder)
    out_path, err_path = folder + ".out", folder + ".err"
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        try:
            proc = wine.run(argv, folder, out, err)
        except subprocess.TimeoutExpired:
            return ["the run did not end"]
    with open(out_path, "rb") as f:
        stdout = f.read()
    with open(err_path, "rb") as f:
        stderr = f.read()

    problems = table.outcome_problems(case, stdout, proc.returncode, stderr)
    if listing(folder) != before:
        problems.append(f"folder now holds {listing(folder)}, before {before}")
    if case.get("target", "file") in ("file", "dir"):
        problems += table.target_problems(case, path)
    return problems


def run_table(program, report, label=""):
    """Runs every Windows case against `program`, each reported under `label` and its name."""
    found = find_wine()
    if found is None:
        report.case("Wine", ["wine64 or its wineserver is not installed"])
        return
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        # A program path with a blank in it, as under C:\Program Files.
        exe = os.path.join(work, "bin dir", "setbyte.exe")
        os.mkdir(os.path.dirname(exe))
        shutil.copy(program, exe)
        wine = Wine(work, *found)
        try:
            trouble = wine.start()
            if trouble:
                report.case("Wine prefix", [trouble])
                return
            for i, case in table.load("win"):
                report.case(label + case["name"], run_case(wine, exe, i, case))
        finally:
            wine.stop()


def main():
    report = table.Report()
    run_table(sys.argv[1], report)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
