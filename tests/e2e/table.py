# SPDX-License-Identifier: MIT
"""The end-to-end case table and what every platform's runner does with it alike: loading it,
its byte notation, the targets it describes, and the checks on what a run left behind."""
import errno
import json
import os
import shutil
import signal

HERE = os.path.dirname(os.path.abspath(__file__))
NOBODY = 65534
# The time stamp (2000-01-01) a "stamp_moves" target starts with; its write must move it.
PAST = 946684800
# The keys of a case that set up what only some runners can make; each runner declares which
# of them it can, with the kinds of target it makes (a Runner).
SET_UP = ("stdout_to", "stdin_to", "fsize_limit", "extra_words", "device_gets", "tail", "absolute",
          "held", "calls", "opens", "full_units")


class Runner:
    """What one runner can express of the table: the `name` a case's "only" selects it by, the
    `set_up` keys it can make, the kinds of `targets` it makes, and those of them a case may
    name by a "path" of its own."""

    def __init__(self, name, set_up=(), targets=("file",), paths=()):
        unknown = set(set_up) - set(SET_UP)
        if unknown:
            raise ValueError(f"no such set-up key: {sorted(unknown)}")
        self.name, self.set_up, self.targets, self.paths = name, set_up, targets, paths

    def load(self):
        """The cases that run here, each with its position in the whole table."""
        return load(self.name)

    def check_expressible(self, case):
        """Raises a ValueError when the case asks for what this runner can't set up."""
        for key in SET_UP:
            if key in case and key not in self.set_up:
                raise ValueError(f"{key} has no {self.name} form: mark the case for its platform")
        kind = case.get("target", "file")
        if kind not in self.targets:
            raise ValueError(f"target {kind} has no {self.name} form: mark the case for its platform")
        if "path" in case and kind not in self.paths:
            raise ValueError(f"a path for a {kind} target has no {self.name} form: "
                             "mark the case for its platform")


def content(notation):
    """Bytes from a Latin-1 string, or a list of strings and {"repeat", "times"} runs."""
    if notation is None:
        return None
    if isinstance(notation, str):
        return notation.encode("latin-1")
    out = b""
    for piece in notation:
        out += content(piece) if isinstance(piece, str) else content(piece["repeat"]) * piece["times"]
    return out


def load_all():
    """Every case of the table, in order."""
    with open(os.path.join(HERE, "cases.json"), encoding="utf-8") as f:
        return json.load(f)["cases"]


def load(runner):
    """The cases that run on the runner named `runner`, each with its position in the whole table."""
    return [(i, c) for i, c in enumerate(load_all(), 1) if runs_on(c, runner)]


def runs_on(case, runner):
    """Whether the case's "only" (one runner's name or a list of them) lets it run on `runner`."""
    only = case.get("only", runner)
    return runner in ([only] if isinstance(only, str) else only)


def write_before(case, path):
    """Makes the target file the case starts from, if it has one: its bytes and mode."""
    if case.get("before") is None:
        return
    with open(path, "wb") as f:
        f.write(content(case["before"]))
    os.chmod(path, int(case.get("mode", "0644"), 8))
    if case.get("stamp_moves"):
        os.utime(path, (PAST, PAST))


def as_nobody(argv):
    """`argv` run as nobody when we are root, who may write a read-only file that a user may not."""
    if os.geteuid() != 0:
        return argv
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "--"] + argv


def copy_for_nobody(program, folder):
    """A copy of `program` in `folder` when we are root, for nobody to run: the program may lie
    where nobody can't reach it, as in a checkout in a private home folder. `folder` must be
    open to all."""
    if os.geteuid() != 0:
        return program
    return shutil.copy(program, os.path.join(folder, os.path.basename(program)))


def give_to_nobody(path):
    """Hands `path` and all below it to nobody when we are root, for runs made as nobody."""
    if os.geteuid() != 0:
        return
    for folder, dirs, files in os.walk(path):
        for name in [folder] + [os.path.join(folder, n) for n in dirs + files]:
            os.lchown(name, NOBODY, NOBODY)


def expected_after(case):
    return content(case["after"]) if "after" in case else content(case.get("before"))


def expected_stdout(case):
    return content(case.get("stdout", ""))


def outcome_problems(case, stdout, status, stderr=b""):
    """What differs from the case in a run's standard output (unless the case has it null),
    standard error (which must stay empty) and status."""
    problems = []
    want = expected_stdout(case)
    if want is not None and stdout != want:
        problems.append(f"stdout {stdout!r}, expected {want!r}")
    if stderr:
        problems.append(f"stderr {stderr!r}, expected nothing")
    if status != case["status"]:
        problems.append(f"{ending(status)}, expected status {case['status']}")
    return problems


def ending(status):
    """How a run that returned `status` (subprocess's: a negative one is the signal that ended
    it) ended, as a report says it. The signal is named by the host's number: an emulator that
    runs a program for another processor (qemu-user) ends itself by the host's signal for the
    one that ended the program (a MIPS program's SIGXFSZ, 31, ends qemu by the host's, 25), so
    the name is that of the program's own signal."""
    if status >= 0:
        return f"status {status}"
    try:
        return f"killed by {signal.Signals(-status).name}"
    except ValueError:
        return f"killed by signal {-status}"


def target_problems(case, path):
    """What is wrong with the target at `path` after the run: a file's bytes, a directory's emptiness."""
    kind = case.get("target", "file")
    if kind == "dir":
        return ["directory target is no longer empty"] if os.listdir(path) else []
    if kind not in ("file", "symlink") or ("@T" not in case.get("args", []) and "@T" not in case.get("tail", "")):
        return []
    if kind == "symlink" and not os.path.islink(path):
        return ["the link was replaced"]
    if case.get("after") is not None and os.path.isfile(path) and os.path.getsize(path) > BIG:
        return big_target_problems(case["after"], path)
    want = expected_after(case)
    if want is None:
        # A dangling link stays as it was; what it names must not appear.
        exists = os.path.exists if kind == "symlink" else os.path.lexists
        return ["target was created"] if exists(path) else []
    if not os.path.isfile(path):
        return ["target is gone"]
    problems = []
    if case.get("stamp_moves") and os.stat(path).st_mtime <= PAST:
        problems.append("the target's time stamp did not move: it was never written")
    with open(path, "rb") as f:
        got = f.read()
    if got != want:
        first = next((i for i in range(min(len(got), len(want))) if got[i] != want[i]), None)
        problems.append(f"target holds {len(got)} bytes, expected {len(want)}; first difference "
                        f"at {first}: {got[:64]!r}, expected {want[:64]!r}")
    return problems


BIG = 1 << 24


def big_target_problems(notation, path):
    """The same check for a file too big to read whole: run by run, a hole in a run of zeros
    taken as the zeros it reads as."""
    notation = [notation] if isinstance(notation, str) else notation
    runs = [(content(p), 1) if isinstance(p, str) else (content(p["repeat"]), p["times"]) for p in notation]
    want = sum(len(piece) * times for piece, times in runs)
    if os.path.getsize(path) != want:
        return [f"target holds {os.path.getsize(path)} bytes, expected {want}"]
    at = 0
    with open(path, "rb", buffering=0) as f:
        for piece, times in runs:
            end = at + len(piece) * times
            zeros = not piece.strip(b"\0")
            while at < end:
                if zeros:
                    at = min(end, next_data(f, at))
                step = min(end - at, max(1, BIG // len(piece)) * len(piece))
                if step == 0:
                    break
                f.seek(at)
                if f.read(step) != piece * (step // len(piece)):
                    return [f"target differs from the {step} bytes expected at {at}"]
                at += step
    return []


def next_data(f, at):
    """Where data starts again at or after `at`; what lies before it is a hole. Where the file
    system can't say, nothing is taken for a hole, and every byte is read."""
    try:
        return os.lseek(f.fileno(), at, os.SEEK_DATA)
    except OSError as e:
        return os.path.getsize(f.name) if e.errno == errno.ENXIO else at


class Report:
    """Collects failures and prints the closing count line."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def case(self, name, problems):
        if problems:
            self.failed += 1
            print(f"FAIL {name}")
            for p in problems:
                print(f"     {p}")
        else:
            self.passed += 1
            print(f"ok   {name}")

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed")
        return 1 if self.failed or not self.passed else 0
