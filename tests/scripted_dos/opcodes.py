# SPDX-License-Identifier: MIT
"""Which instructions the 8086 and the 286 lack of those a 386 runs in real mode, read from an
instruction's bytes: the scripted DOS refuses them as they run, and the static check of the
.COM's code refuses them where they lie."""

# The prefixes every processor from the 8086 on has: the segment overrides, lock and rep. What
# an instruction is, is the first byte after them.
PREFIXES = {0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3}

# The 386's one-byte additions: prefixes of its own.
FROM_386 = {0x64: "an FS prefix", 0x65: "a GS prefix", 0x66: "an operand-size prefix",
            0x67: "an address-size prefix"}

# The 186's additions, which the 286 has too. On an 8086 most of these bytes are no fault but
# another instruction (60h to 6Fh the conditional jumps, C0h to C9h the returns).
FROM_186 = {0x60: "pusha", 0x61: "popa", 0x62: "bound", 0x68: "push of an immediate",
            0x69: "imul by an immediate", 0x6A: "push of an immediate",
            0x6B: "imul by an immediate", 0x6C: "ins", 0x6D: "ins", 0x6E: "outs", 0x6F: "outs",
            0xC0: "a shift or rotate by an immediate", 0xC1: "a shift or rotate by an immediate",
            0xC8: "enter", 0xC9: "leave"}

# The two-byte opcodes, 0Fh and a second byte, came with the 286 (0Fh alone is pop cs on the
# 8086). Of the 286's own, real mode has 0F 01 (sgdt, sidt, lgdt, lidt, smsw and lmsw: the
# ModR/M reg field 0 to 4 and 6; 5 is none, 7 the 486's invlpg) and 0F 06 (clts); 0F 00, 0F 02
# and 0F 03 (the descriptor-table instructions, lar, lsl) fault in real mode, and 0F 05 is an
# undocumented one. Every other second byte is the 386's or later.
TWO_BYTE = 0x0F
SYSTEM_TABLES, CLEAR_TASK_SWITCHED = 0x01, 0x06
REAL_MODE_SYSTEM_TABLES = {0, 1, 2, 3, 4, 6}  # the ModR/M reg fields of 0F 01 the 286 has
FS_GS = {0xA0: "push fs", 0xA1: "pop fs", 0xA8: "push gs", 0xA9: "pop gs"}


def opcode(code):
    """The instruction's bytes from its opcode on, past its prefixes."""
    at = 0
    while at < len(code) and code[at] in PREFIXES:
        at += 1
    return code[at:]


def has_two_byte_on_286(rest):
    """Whether a 286 in real mode runs the two-byte opcode whose bytes from 0Fh on are `rest`."""
    if rest[1:2] == bytes([CLEAR_TASK_SWITCHED]):
        return True
    return rest[1:2] == bytes([SYSTEM_TABLES]) and len(rest) > 2 and \
        rest[2] >> 3 & 7 in REAL_MODE_SYSTEM_TABLES


def lacking(cpu, code):
    """What processor `cpu` ("8086", "286" or "386") lacks of the instruction whose bytes,
    prefixes first, are `code`, in words, or None."""
    rest = opcode(code)
    if cpu == "386" or not rest:
        return None
    if rest[0] in FROM_386:
        return f"{FROM_386[rest[0]]}, from the 386 on"
    if rest[0] == TWO_BYTE:
        if len(rest) > 1 and rest[1] in FS_GS:
            return f"{FS_GS[rest[1]]}, from the 386 on"
        if not has_two_byte_on_286(rest):
            return "a two-byte opcode (0Fh) a 286 lacks in real mode"
        return "a two-byte opcode (0Fh), the 286's" if cpu == "8086" else None
    if cpu == "8086" and rest[0] in FROM_186:
        return f"{FROM_186[rest[0]]}, from the 186 on"
    return None
