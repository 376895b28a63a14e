# SPDX-License-Identifier: MIT
"""The checks every scripted-DOS run must pass, whatever it was given: the calls it made, in
their order, and the status and standard output that follow from DOS's answers."""

MESSAGES = [b"No File Name!\r\n", b"No offset specified, or invalid offset specified!",
            b"No character specified!", b"Invalid character number", b"Error opening target file"]
# The line of a start that ends before anything else: too little memory for the stack past .bss.
NO_MEMORY = b"Not enough memory\r\n"


def stands(seek):
    """Whether DOS put the pointer where it was asked, at a position a file can hold: a byte at
    4294967295 would make the file 4 GiB, one more than its size can say, so the program must
    take that position as one that went elsewhere, wherever DOS says the pointer is."""
    asked = (seek.cx, seek.dx)
    return (seek.out_dx, seek.out_ax) == asked and asked != (0xFFFF, 0xFFFF)


def accepted(seek, after):
    """Whether the program may write after this positioning: the pointer stands where asked,
    or the handle is a device, which has no positions."""
    if seek.carry:
        return False
    if stands(seek):
        return True
    query = after[0] if after and after[0].fn == 0x44 else None
    return query is not None and not query.carry and query.out_dx & 0x80 != 0


def target_problems(target, lowest_sp):
    """The calls on the opened handle: one positioning from the start, a device query only when
    the position does not stand, one one-byte write only when it stands, one close."""
    fns = [c.fn for c in target]
    if fns in ([], [0x3E]):
        return []  # not opened, or no room for the stream's buffer: closed again at once
    if fns[0] != 0x42 or fns[-1] != 0x3E or fns.count(0x3E) != 1:
        return [f"calls on the target: {target}"]
    seek, middle = target[0], target[1:-1]
    problems = [] if seek.al == 0 else [f"positioning by method {seek.al}, not from the start"]
    moved = not seek.carry and not stands(seek)
    queries = [c for c in middle if c.fn == 0x44]
    if len(queries) != (1 if moved else 0) or (queries and middle[0] is not queries[0]):
        problems.append(f"device query on the target where none or one was due: {target}")
    writes = [c for c in middle if c.fn == 0x40]
    want = 1 if accepted(seek, middle) else 0
    if len(writes) != want or len(middle) != len(queries) + len(writes):
        problems.append(f"{len(writes)} writes to the target where {want} was due: {target}")
    problems += [f"a write of {c.cx} bytes to the target" for c in writes if c.cx != 1]
    problems += [f"the stream's buffer at {c.dx:04X}h is in the stack, down to {lowest_sp:04X}h"
                 for c in writes if c.dx + c.cx > lowest_sp]
    return problems


def stdout_problems(stdout):
    """Handle 1: asked about once before the first write; nothing after a failed or short write;
    never a write of 0 bytes (it would truncate a redirected file). Returns the problems and
    the bytes DOS took."""
    problems = []
    queries = [i for i, c in enumerate(stdout) if c.fn == 0x44]
    writes = [c for c in stdout if c.fn == 0x40]
    if len(queries) != 1 or queries[0] != 0 or not writes:
        problems.append(f"handle 1 not asked about once, then written: {stdout}")
    for i, c in enumerate(writes):
        if c.cx == 0:
            problems.append("a write of 0 bytes to handle 1")
        if (c.carry or c.out_ax < c.cx) and i + 1 < len(writes):
            problems.append(f"wrote to handle 1 again after a failed or short write: {writes}")
            break
    taken = b"".join(c.data[:c.out_ax] for c in writes if not c.carry)
    complete = all(not c.carry and c.out_ax == c.cx for c in writes)
    if complete and taken not in MESSAGES:
        problems.append(f"standard output {taken!r} is none of the messages")
    if not any(m.startswith(taken) for m in MESSAGES):
        problems.append(f"standard output {taken!r} begins none of the messages")
    return problems, taken


def call_problems(run):
    """Everything the calls themselves show, and the status DOS's answers call for."""
    calls = run.calls
    fns = [c.fn for c in calls]
    problems = []
    if fns[:1] != [0x30] or fns.count(0x30) != 1:
        problems.append("the version is not asked once, first")
    if run.status is not None and (fns[-1] != 0x4C or fns.count(0x4C) != 1):
        problems.append("the run does not end with its one function 4Ch")
    opens = [c for c in calls if c.fn == 0x3D]
    if len(opens) > 1:
        problems.append(f"{len(opens)} opens")
    problems += [f"open in mode {c.al:02X}h, not 02h" for c in opens if c.al != 0x02]
    target = [c for c in calls if c.target]
    stdout = [c for c in calls if not c.target and c.fn in (0x40, 0x44) and c.bx == 1]
    stray = [c for c in calls
             if c.fn not in (0x30, 0x3D, 0x4C) and not c.target and c not in stdout]
    if stray:
        problems.append(f"calls on handles neither 1 nor the target's: {stray}")
    problems += target_problems(target, run.lowest_sp)
    patched = bool(target) and target[0].fn == 0x42
    if patched:
        # On the way through the patch nothing comes between the open and the end.
        if fns != [0x30, 0x3D] + [c.fn for c in target] + [0x4C]:
            problems.append(f"calls besides the patch's: {calls}")
        writes = [c for c in target if c.fn == 0x40]
        done = writes and not writes[0].carry and writes[0].out_ax == 1 and not target[-1].carry
        want = 0 if done else 255
    else:
        found, taken = stdout_problems(stdout)
        problems += found
        # The open is the last check: a refusal before it never opens, and only it says so.
        if taken and bool(opens) != MESSAGES[4].startswith(taken):
            problems.append(f"standard output {taken!r} after {len(opens)} opens")
        want = 1
    if run.status is not None and run.status != want:
        problems.append(f"status {run.status} where DOS's answers call for {want}")
    return problems


def start_refusal_problems(run, line):
    """Ended at the start: `line` offered to handle 1 in one write, then status 1, with no other
    call and nothing written but the stack."""
    found = list(run.problems)
    offered = [(c.fn, c.bx, c.data) for c in run.calls[:-1]]
    if offered != [(0x40, 1, line)] or [c.fn for c in run.calls[-1:]] != [0x4C]:
        found.append(f"calls {run.calls}, not one write of {line!r} to handle 1 and the end")
    if run.status != 1:
        found.append(f"status {run.status}, expected 1")
    if run.data_top >= 0:
        found.append(f"wrote data, up to {run.data_top:04X}h")
    return found


def ended_at_once(run):
    """Too little memory to start: said so, status 1 before any other call, nothing written."""
    return not start_refusal_problems(run, NO_MEMORY)


def problems(run, may_end_at_once=False):
    if may_end_at_once and ended_at_once(run):
        return run.problems
    return run.problems + call_problems(run)


def outcome_problems(run, status, stdout, files):
    """The expected status, bytes on handle 1 and files, beside the checks on every run."""
    found = problems(run)
    found += [f"{name}'s size recorded as {size}, past its {len(run.files[name])} bytes"
              for name, size in run.recorded.items()]
    if run.status != status:
        found.append(f"status {run.status}, expected {status}")
    if run.stdout != stdout:
        found.append(f"stdout {run.stdout!r}, expected {stdout!r}")
    if run.files != files:
        for name in sorted(set(run.files) | set(files)):
            got, want = run.files.get(name), files.get(name)
            if got != want:
                found.append(f"{name} holds {got[:64] if got is not None else 'nothing'!r}, "
                             f"expected {want[:64] if want is not None else 'nothing'!r}")
    return found
