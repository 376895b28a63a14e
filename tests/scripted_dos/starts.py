# SPDX-License-Identifier: MIT
"""How else DOS may start a program than the tidy way the scripted DOS starts it by default: each
condition is keywords of machine.Machine, and the case table, the DOS failures and the fuzz all
run under every one."""

CONDITIONS = [
    ("the direction flag set", {"direction": True}),
    ("the upper halves of the 32-bit registers set, ESP's too", {"upper": 0x8E5A}),
    # BH the OEM number (00h, IBM), BL:CX a serial number.
    ("function 30h reporting an OEM and a serial number", {"version_bx_cx": (0x00A5, 0x5AC3)}),
    ("function 44h/00h leaving AX unlike DX", {"ioctl_scrambles_ax": True}),
    ("a length byte of 255 over 127 bytes of tail, blanks after its last word",
     {"padded_tail": True}),
    ("the PSP at another segment, its environment just below",
     {"psp_segment": 0x7A3F, "env_segment": 0x7A0D}),
]


def changes_words(settings, tail):
    """Whether the condition changes what the tail says: the blanks of a padded tail join the
    last word when its quote is never closed."""
    return settings.get("padded_tail", False) and tail.split(b"\r")[0].count(b'"') % 2 == 1
