# SPDX-License-Identifier: MIT
"""One run of a program on each processor DOS runs on: the 386's is the one the checks read, and
the 286 and the 8086 must give exactly what it gives, running nothing either lacks."""
import copy

import machine

OLDER = ("286", "8086")


def differences(run, base):
    """How `run` differs from the 386's run `base`: in its status, the bytes on handle 1, the
    files and their recorded sizes, or any call and DOS's answer to it."""
    found = [f"{what} {got!r}, where the 386 gives {want!r}"
             for what, got, want in (("status", run.status, base.status),
                                     ("standard output", run.stdout, base.stdout),
                                     ("sizes recorded", run.recorded, base.recorded))
             if got != want]
    found += [f"{name} holds {run.files.get(name, b'')[:64]!r}, where the 386 leaves "
              f"{base.files.get(name, b'')[:64]!r}"
              for name in sorted(set(run.files) | set(base.files))
              if run.files.get(name) != base.files.get(name)]
    for i, (got, want) in enumerate(zip(run.calls, base.calls)):
        if vars(got) != vars(want):
            found.append(f"call {i + 1} {got}, where the 386 makes {want}")
            break
    if len(run.calls) != len(base.calls):
        found.append(f"{len(run.calls)} calls, where the 386 makes {len(base.calls)}")
    return found


def run_each(com, tail, files=None, **settings):
    """The 386's run of `com` under machine.Machine's settings, and the problems of the older
    processors' runs, each on its own copy of `files`: what their machines found that the
    386's did not, and every way they differ from it."""
    base = machine.Machine(com, tail, copy.deepcopy(files), **settings).go()
    found = []
    for cpu in OLDER:
        run = machine.Machine(com, tail, copy.deepcopy(files), cpu=cpu, **settings).go()
        found += [f"on the {cpu}: {p}"
                  for p in [p for p in run.problems if p not in base.problems]
                  + differences(run, base)]
    return base, found
