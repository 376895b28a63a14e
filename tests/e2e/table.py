"""The end-to-end case table: loading it and turning its byte notation into bytes."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def content(spec):
    """Bytes from a Latin-1 string, or a list of strings and {"repeat", "times"} runs."""
    if spec is None:
        return None
    if isinstance(spec, str):
        return spec.encode("latin-1")
    out = b""
    for piece in spec:
        out += content(piece) if isinstance(piece, str) else content(piece["repeat"]) * piece["times"]
    return out


def load(platform):
    """The cases that run on `platform`, each with its position in the whole table."""
    with open(os.path.join(HERE, "cases.json"), encoding="utf-8") as f:
        cases = json.load(f)["cases"]
    return [(i, c) for i, c in enumerate(cases, 1) if c.get("only", platform) == platform]


def expected_after(case):
    return content(case["after"]) if "after" in case else content(case.get("before"))


def expected_stdout(case):
    return content(case.get("stdout", ""))


def target_problems(case, path):
    """What is wrong with the target at `path` after the run: a file's bytes, a directory's emptiness."""
    kind = case.get("target", "file")
    if kind == "dir":
        return ["directory target is no longer empty"] if os.listdir(path) else []
    if kind not in ("file", "symlink") or ("@T" not in case.get("args", []) and "@T" not in case.get("tail", "")):
        return []
    if kind == "symlink" and not os.path.islink(path):
        return ["the link was replaced"]
    want = expected_after(case)
    if want is None:
        # A dangling link stays as it was; what it names must not appear.
        exists = os.path.exists if kind == "symlink" else os.path.lexists
        return ["target was created"] if exists(path) else []
    if not os.path.isfile(path):
        return ["target is gone"]
    with open(path, "rb") as f:
        got = f.read()
    if got == want:
        return []
    first = next((i for i in range(min(len(got), len(want))) if got[i] != want[i]), None)
    return [f"target holds {len(got)} bytes, expected {len(want)}; first difference at {first}: "
            f"{got[:64]!r}, expected {want[:64]!r}"]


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
