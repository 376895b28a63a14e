# SPDX-License-Identifier: MIT
"""Hand-made programs that show the scripted DOS's processors are what they say: an instruction
of each kind the 8086 or the 286 lacks is refused there, as it runs and by the static check
of the code, and runs where the processor has it; each behaviour the model gives an older
processor shows; and a program that tells the processors apart does not give what the 386
gives. Each check yields a case's name and its problems."""
import os
import tempfile

import machine
import processors
import static_8086

END = bytes.fromhex("B8004C CD21")  # mov ax, 4C00h; int 21h
BOTH, ONLY_8086 = {"8086", "286"}, {"8086"}
IN_RANGE = bytes.fromhex("0080 FF7F")  # bound's limits: -32768 and 32767, AX 0 between them


def bound():
    """bound ax, [limits], the limits past the end."""
    return bytes.fromhex("6206") + (0x100 + 4 + len(END)).to_bytes(2, "little") + END + IN_RANGE


# What the program runs before END, which processors lack it, and words their refusal holds.
INSTRUCTIONS = [
    ("movzx, a 386 two-byte opcode", "0FB7C0", BOTH, "two-byte opcode"),
    ("popcnt after rep", "F30FB8C0", BOTH, "two-byte opcode"),
    ("sldt, a 286 two-byte opcode only protected mode has", "0F00C0", BOTH, "two-byte opcode"),
    ("invlpg, the 486's in the 286's 0F 01", "0F0138", BOTH, "two-byte opcode"),
    ("smsw, the 286's", "0F01E0", ONLY_8086, "two-byte opcode"),
    ("clts, the 286's", "0F06", ONLY_8086, "two-byte opcode"),
    ("an operand-size prefix", "6640", BOTH, "operand-size prefix"),
    ("an operand-size prefix after a segment override", "2E66A10001", BOTH, "operand-size"),
    ("an address-size prefix", "678A00", BOTH, "address-size prefix"),
    ("an FS prefix", "64A00000", BOTH, "FS prefix"),
    ("a GS prefix after lock", "F0650000", BOTH, "GS prefix"),
    ("push fs, pop fs", "0FA0 0FA1", BOTH, "push fs"),
    ("push gs, pop gs", "0FA8 0FA9", BOTH, "push gs"),
    ("push of an immediate byte", "6A00 58", ONLY_8086, "push of an immediate"),
    ("push of an immediate word", "683412 58", ONLY_8086, "push of an immediate"),
    ("pusha, popa", "60 61", ONLY_8086, "pusha"),
    ("imul by an immediate byte", "6BC003", ONLY_8086, "imul by an immediate"),
    ("imul by an immediate word", "69C03412", ONLY_8086, "imul by an immediate"),
    ("a shift by an immediate", "C1E003", ONLY_8086, "shift or rotate by an immediate"),
    ("a byte's rotate by an immediate", "C0C003", ONLY_8086, "shift or rotate by an immediate"),
    ("enter, leave", "C8020000 C9", ONLY_8086, "enter"),
    ("ins", "BF0002 6C", ONLY_8086, "ins"),
    ("outs after a segment override", "BE0001 2E6E", ONLY_8086, "outs"),
    ("bound", None, ONLY_8086, "bound"),
    ("the 8086's own: a shift by CL, mul, div, rep movsb, a segment override, pushf, popf",
     "B103 D3E0 F7E3 B90100 F7F1 BE0001 BF0002 B90300 FC F3A4 2EA00001 9C 9D", set(), None),
]

# Behaviours the model gives the older processors, each shown by the status a program ends
# with on each processor, under a mask.
FLAGS_SHOWN = "9C 58 88E0 B44C CD21"  # pushf; pop ax; mov al, ah; end with it
BEHAVIOURS = [
    # What FLAGS bits 12 to 15 show, FLAGS as DOS left them: set on an 8086 alone.
    ("FLAGS bits 12 to 15 as pushf shows them", FLAGS_SHOWN,
     {"386": 0x00, "286": 0x00, "8086": 0xF0}, 0xF0),
    # And popped set: still clear on a 286 (a 386 keeps bits 12 to 14 set, which the scripted
    # DOS refuses at the next call).
    ("FLAGS bits 12 to 15 popped set", "9C 58 80CCF0 50 9D 9C 58 88E0 B44C CD21",
     {"286": 0x00, "8086": 0xF0}, 0xF0),
    # push sp; pop ax; sub ax, sp: what was pushed less SP as it was before the push.
    ("push sp", "54 58 29E0 B44C CD21", {"386": 0x00, "286": 0x00, "8086": 0xFE}, 0xFF),
    # mov cl, 31; shl ax, cl: a count under 32, the same everywhere.
    ("a shift by CL 31", "B11F D3E0" + END.hex(), {"386": 0, "286": 0, "8086": 0}, 0xFF),
]
# mov cl, 33; shl ax, cl: the 8086 shifts by 33, the others by 1.
BY_CL_33 = bytes.fromhex("B121 D3E0") + END

# The tests the programs below tell the processors apart by, each ending in a conditional jump
# past END when it sees its processor: an 8086 keeps FLAGS bits 12 to 15 set when they are
# popped clear, a 286 keeps them clear when they are popped set.
SEES_8086 = bytes.fromhex("80E40F 50 9D 9C 58 80FCF0 73")  # and ah, 0Fh ... cmp ah, F0h; jae
SEES_286 = bytes.fromhex("80CCF0 50 9D 9C 58 F6C4F0 74")  # or ah, F0h ... test ah, F0h; jz
SAVE_FLAGS = bytes.fromhex("9C 5B 89D8")  # pushf; pop bx; mov ax, bx
RESTORE_FLAGS = bytes.fromhex("53 9D 31DB")  # push bx; popf; xor bx, bx: FLAGS as DOS left them


def telling(test, otherwise):
    """A program that ends through END, or runs `otherwise` where `test` sees its processor."""
    passed = RESTORE_FLAGS + END
    return SAVE_FLAGS + test + bytes([len(passed)]) + passed + RESTORE_FLAGS + otherwise


OTHERWISE = [
    ("ends with another status", bytes.fromhex("B8014C CD21")),
    ("makes another call", bytes.fromhex("B430 CD21") + END),
    ("ends with BX 1", bytes.fromhex("BB0100") + END),
    ("runs a 386 instruction", bytes.fromhex("6640 6648") + END),  # inc eax; dec eax
]
TELLS = [("the 8086", SEES_8086, "8086"), ("the 286", SEES_286, "286")]


def code_of(hex_code):
    return bound() if hex_code is None else bytes.fromhex(hex_code) + END


# A map as wlink writes one for a .COM, cut to the parts the static check reads and those beside
# them: _TEXT from 0000:0000 (a start's org 100h) over the code, the data after it.
MAP = """\
                        +------------+
                        |   Groups   |
                        +------------+

Group                           Address              Size
=====                           =======              ====

DGROUP                          0000:0000            {end:08x}

                        +--------------+
                        |   Segments   |
                        +--------------+

Segment                Class          Group          Address         Size
=======                =====          =====          =======         ====

_TEXT                  CODE           DGROUP         0000:0000       {code:08x}
_DATA                  DATA           DGROUP         {data_at}       {data:08x}

                        +----------------+
                        |   Memory Map   |
                        +----------------+

Address        Symbol
=======        ======

Module: start.obj(start.cpp)
0000:0100      _cstart_

Stack size:  0000 (0.)
Memory size:  {end:04x} ({end}.)
Entry point address: 0000:0100
"""


def static_findings(code):
    """What the static check finds in `code` as a .COM, its map naming it all as code and the
    bytes of an operand-size prefix after it as data."""
    data = bytes.fromhex("66 0F")
    end = 0x100 + len(code)
    text = MAP.format(code=end, data_at=f"{end >> 4:04x}:{end & 15:04x}", data=len(data),
                      end=end + len(data))
    with tempfile.TemporaryDirectory() as scratch:
        com = os.path.join(scratch, "T.COM")
        with open(com, "wb") as f:
            f.write(code + data)
        try:
            return static_8086.findings(com, text)[0]
        except ValueError as e:
            return [str(e)]


def static_problems():
    """The static check reads the code where the map says it lies, and only there."""
    found = static_findings(b"")
    yield "the static check finds no code where the map's holds none", [] if any(
        "holds no instruction" in f for f in found) else [f"finds {found}"]


def instruction_problems():
    for name, hex_code, lacked_by, words in INSTRUCTIONS:
        code = code_of(hex_code)
        for cpu in ("8086", "286"):
            run = machine.Machine(code, b"", cpu=cpu).go()
            if cpu in lacked_by:
                refused = [p for p in run.problems if "which this processor lacks" in p]
                found = [] if refused and words in refused[0] else [f"problems: {run.problems}"]
                yield f"the {cpu} refuses {name}", found
            else:
                found = run.problems + ([] if run.status == 0 else [f"status {run.status}"])
                yield f"the {cpu} runs {name}", found
        found = static_findings(code)
        if "8086" in lacked_by:
            yield f"the static check finds {name}", [] if found and words in found[0] \
                else [f"finds {found}"]
        else:
            yield f"the static check finds nothing in {name}", found


def behaviour_problems():
    for name, hex_code, statuses, mask in BEHAVIOURS:
        for cpu, want in statuses.items():
            run = machine.Machine(bytes.fromhex(hex_code), b"", cpu=cpu).go()
            got = None if run.status is None else run.status & mask
            found = [f"status {run.status}, where {want:02X}h under {mask:02X}h is due"] \
                if got != want else []
            yield f"{name} on the {cpu}", found + run.problems
    run = machine.Machine(BY_CL_33, b"", cpu="8086").go()
    yield "the 8086 refuses a shift by CL 33", [] if any(
        "with CL 33" in p for p in run.problems) else [f"problems: {run.problems}"]
    yield "the 286 takes a shift by CL 33", machine.Machine(BY_CL_33, b"", cpu="286").go().problems


def telling_problems():
    for seen, test, cpu in TELLS:
        for what, otherwise in OTHERWISE:
            _, found = processors.run_each(telling(test, otherwise), b"")
            wrong = [f"not caught on the {cpu}"] if not any(
                p.startswith(f"on the {cpu}:") for p in found) else []
            wrong += [p for p in found if not p.startswith(f"on the {cpu}:")]
            yield f"a program that {what} on {seen} gives what the 386 gives nowhere else", wrong
    _, found = processors.run_each(SAVE_FLAGS + RESTORE_FLAGS + END, b"")
    yield "a program that tells no processor apart gives what the 386 gives everywhere", found


def problems():
    yield from instruction_problems()
    yield from static_problems()
    yield from behaviour_problems()
    yield from telling_problems()
