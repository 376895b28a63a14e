# SPDX-License-Identifier: MIT
"""A scripted MS-DOS under an emulated CPU: loads a .COM as DOS does, answers its interrupt 21h
calls from in-memory files and devices, and records every call and every byte it writes."""
import collections

import unicorn as uc
from unicorn import x86_const as x86

import opcodes

ENV_SEGMENT = 0x0100
PSP_SEGMENT = 0x0200
TOP = 0x110000  # real mode reaches 64 KiB past 1 MiB
DEFAULT_LIMIT = 200_000  # instructions; a run of the program takes a few thousand

ACCESS_DENIED, FILE_NOT_FOUND, INVALID_HANDLE, INVALID_FUNCTION = 0x05, 0x02, 0x06, 0x01
FAIL_ON_INT24 = 0x53  # what a write returns after a critical error answered with Fail

# Device information words as function 44h/00h reports them.
DEVICES = {"CON": 0x80D3, "NUL": 0x8084, "COM1": 0x80A0, "AUX": 0x80A0, "PRN": 0xA0C0}
FILE_INFO = 0x0002  # a disk file on C:
HELD_BY_NO_FILE = 0xFFFFFFFF  # a byte here would make a file 4 GiB, one more than its size says

AX, BX, CX, DX = x86.UC_X86_REG_AX, x86.UC_X86_REG_BX, x86.UC_X86_REG_CX, x86.UC_X86_REG_DX
DS, SP, IP, CS = x86.UC_X86_REG_DS, x86.UC_X86_REG_SP, x86.UC_X86_REG_IP, x86.UC_X86_REG_CS
EFLAGS = x86.UC_X86_REG_EFLAGS
DIRECTION_FLAG = 0x0400
IOPL_NT = 0x7000  # FLAGS bits 12 to 14, which a 386 lets real-mode code set
FLAGS_TOP = 0xF000  # FLAGS bits 12 to 15: always set on an 8086, always clear on a 286
FULL_REGISTERS = (x86.UC_X86_REG_EAX, x86.UC_X86_REG_EBX, x86.UC_X86_REG_ECX,
                  x86.UC_X86_REG_EDX, x86.UC_X86_REG_ESI, x86.UC_X86_REG_EDI,
                  x86.UC_X86_REG_EBP, x86.UC_X86_REG_ESP)

# The processors older than the 386 the model knows, and how each behaves unlike it where a
# compiler's code may meet the difference: what FLAGS bits 12 to 15 show on pushf (an 8086 or
# 8088 shows them set, a 286 in real mode clear); whether push sp pushes SP as it was (from the
# 286 on) or as it is after the push (the 8086 and 186); whether a shift or rotate takes its
# count in CL modulo 32 (from the 186 on). The instructions each lacks are opcodes.py's.
Older = collections.namedtuple("Older", "name shows pushes_new_sp masks_count")
OLDER = {"8086": Older("8086", lambda flags: flags | FLAGS_TOP, True, False),
         "286": Older("286", lambda flags: flags & ~FLAGS_TOP & 0xFFFF, False, True)}
PUSHF, PUSH_SP = 0x9C, 0x54
SHIFTS_BY_CL = {0xD2, 0xD3}
COUNT_MASK = 0x1F  # what the 186 and later keep of a count in CL


class File:
    def __init__(self, data=b"", readonly=False, directory=False):
        self.data = bytearray(data)
        self.readonly = readonly
        self.directory = directory
        self.recorded = None  # the size its directory entry says, where more than its bytes

    def size(self):
        return len(self.data) if self.recorded is None else self.recorded


class Call:
    """One interrupt 21h request and DOS's answer."""

    def __init__(self, ax, bx, cx, dx):
        self.fn, self.al, self.bx, self.cx, self.dx = ax >> 8, ax & 0xFF, bx, cx, dx
        self.name = None  # 3Dh: the name asked for
        self.opened = None  # 3Dh: what it named, ("file" or "device", NAME)
        self.data = None  # 40h: the bytes offered
        self.target = False  # on a handle that 3Dh opened
        self.carry = False
        self.out_ax = self.out_dx = 0

    def __repr__(self):
        what = f"{self.fn:02X}h al={self.al:02X} bx={self.bx} cx={self.cx:04X} dx={self.dx:04X}"
        if self.name is not None:
            what += f" name={self.name!r}"
        if self.data is not None:
            what += f" data={self.data!r}"
        answer = (f"error {self.out_ax:02X}h" if self.carry
                  else f"ax={self.out_ax:04X} dx={self.out_dx:04X}")
        return f"<{what} -> {answer}>"


class Run:
    """What a run did: its status (None if it never ended through 4Ch), the calls, the bytes
    on handle 1, the files afterwards (with the size recorded for any whose directory entry
    says more than its bytes), and what went wrong in the machine itself."""

    def __init__(self):
        self.status = None
        self.calls = []
        self.stdout = b""
        self.files = {}
        self.recorded = {}
        self.problems = []
        self.lowest_sp = 0xFFFF
        self.data_top = -1  # the highest offset written below the stack's lowest point


def tail_bytes(text, length=None):
    """The PSP's 80h..FFh: the length byte, the text, and the carriage return where it fits."""
    length = len(text) if length is None else length
    area = bytes([length]) + text + b"\r"
    return area[:128].ljust(128, b"\0")


def environment(version, path):
    strings = b"PATH=C:\\DOS\0COMSPEC=C:\\COMMAND.COM\0\0"
    # MS-DOS 2 ends the block after the empty string; 3.0 and later add a count and the path.
    return strings if version[0] < 3 else strings + b"\x01\0" + path + b"\0"


class Machine:
    """One run of a .COM. files: upper-case name -> File. stdout: "CON", "NUL" or "FILE".
    faults: dicts with fn (3Dh, 42h, 40h, 3Eh, 44h), optionally on ("stdout" or "target")
    and nth (1 for the first matching call), and one of error (carry set, AX = code),
    short (a write takes at most that many bytes) or lands (42h reports that position).
    disk_limit: where the disk is full; a write past it takes fewer bytes, or none. fat32_kernel:
    the disk as the FreeDOS kernel keeps a FAT32 volume: a write at 4294967295, whose end wraps
    to 0, needs no room, is taken whole and records the file's size as 4294967295, without the
    byte.

    How DOS starts it, tidily unless told: cpu "8086" or "286" for an older processor than
    the 386; direction, the direction flag set; upper, the upper halves of the eight 32-bit
    registers; version_bx_cx, what 30h leaves in BX and CX (BH the OEM number, BL:CX a serial
    number); ioctl_scrambles_ax, 44h/00h leaving in AX the complement of DX, where DOS
    documents AX as destroyed; padded_tail, a length byte of 255 over a tail that blanks fill to
    all 127 bytes of its room; psp_segment and env_segment, where the PSP and the environment
    lie."""

    def __init__(self, com, tail, files=None, *, tail_length=None, version=(5, 0),
                 path=b"C:\\SETBYTE.COM", no_environment=False, memory=0x10000, stdout="CON",
                 faults=(), disk_limit=1 << 20, fat32_kernel=False,
                 max_instructions=DEFAULT_LIMIT, cpu="386",
                 direction=False, upper=0, version_bx_cx=(0xFF00, 0), ioctl_scrambles_ax=False,
                 padded_tail=False, psp_segment=PSP_SEGMENT, env_segment=ENV_SEGMENT):
        self.com, self.files, self.version = com, files if files is not None else {}, version
        self.memory, self.stdout_kind, self.faults = memory, stdout, [dict(f) for f in faults]
        self.disk_limit, self.fat32_kernel = disk_limit, fat32_kernel
        self.max_instructions = max_instructions
        self.older = OLDER.get(cpu)
        self.pushed = None  # the last instruction pushed a word (pushf, push sp) to amend
        self.decoded = {}  # address -> the instruction's bytes, its opcode, what this lacks of it
        self.version_bx_cx, self.ioctl_scrambles_ax = version_bx_cx, ioctl_scrambles_ax
        self.psp_segment, self.env_segment = psp_segment, env_segment
        if padded_tail:
            tail, tail_length = tail.ljust(127, b" "), 255
        self.run = Run()
        self.handles = {0: ("device", "CON"), 1: self._stdout_handle(), 2: ("device", "CON"),
                        3: ("device", "AUX"), 4: ("device", "PRN")}
        self.positions = {1: 0}
        self.target_handles = set()
        self.counts = {}
        self.base = psp_segment * 16
        self.image = (self.base + 0x100, self.base + 0x100 + len(com))
        self.executed = bytearray(0x10000)
        self.written = bytearray(TOP)
        self.stray_reads = []
        self.env = b"" if no_environment else environment(version, path)
        self.cpu = self._load(tail, tail_length, no_environment)
        self._set_registers(direction, upper)

    def _stdout_handle(self):
        if self.stdout_kind == "FILE":
            self.files.setdefault("STDOUT.TXT", File())
            return ("file", "STDOUT.TXT")
        return ("device", self.stdout_kind)

    # Loading, as MS-DOS does it for a .COM.

    def _load(self, tail, tail_length, no_environment):
        cpu = uc.Uc(uc.UC_ARCH_X86, uc.UC_MODE_16)
        cpu.mem_map(0, TOP)
        env_paragraphs = (len(self.env) + 15) // 16
        psp = bytearray(0x100)
        psp[0:2] = b"\xCD\x20"  # int 20h, where a near return to 0 lands
        psp[2:4] = (self.psp_segment + self.memory // 16).to_bytes(2, "little")
        psp[0x2C:0x2E] = (0 if no_environment else self.env_segment).to_bytes(2, "little")
        psp[0x50:0x53] = b"\xCD\x21\xCB"
        psp[0x5C:0x80] = (b"\0" + b" " * 11 + b"\0" * 4) * 2 + b"\0" * 4
        psp[0x80:0x100] = tail_bytes(tail, tail_length)
        assert self.env_segment * 16 + env_paragraphs * 16 <= self.base
        cpu.mem_write(self.env_segment * 16, self.env)
        cpu.mem_write(self.base, bytes(psp))
        cpu.mem_write(self.image[0], self.com)
        for reg in (CS, DS, x86.UC_X86_REG_ES, x86.UC_X86_REG_SS):
            cpu.reg_write(reg, self.psp_segment)
        # SP at the top of what was allocated, with a zero word pushed: a near return goes to
        # PSP:0000.
        sp = (self.memory - 2) & 0xFFFF
        cpu.reg_write(SP, sp)
        self.run.lowest_sp = sp
        cpu.hook_add(uc.UC_HOOK_CODE, self._on_image_code, begin=self.image[0],
                     end=self.image[1] - 1)
        cpu.hook_add(uc.UC_HOOK_CODE, self._on_stray_code, begin=0, end=self.image[0] - 1)
        cpu.hook_add(uc.UC_HOOK_CODE, self._on_stray_code, begin=self.image[1], end=TOP - 1)
        cpu.hook_add(uc.UC_HOOK_MEM_WRITE, self._on_write)
        cpu.hook_add(uc.UC_HOOK_MEM_READ, self._on_stray_read, begin=0, end=self.base - 1)
        cpu.hook_add(uc.UC_HOOK_MEM_READ, self._on_stray_read, begin=self.base + 0x10000,
                     end=TOP - 1)
        cpu.hook_add(uc.UC_HOOK_INTR, self._on_interrupt)
        return cpu

    def _set_registers(self, direction, upper):
        self.entry_iopl_nt = self.cpu.reg_read(EFLAGS) & IOPL_NT
        if direction:
            self.cpu.reg_write(EFLAGS, self.cpu.reg_read(EFLAGS) | DIRECTION_FLAG)
        for reg in FULL_REGISTERS:
            self.cpu.reg_write(reg, upper << 16 | self.cpu.reg_read(reg) & 0xFFFF)

    # Watching the CPU.

    def _fail(self, problem):
        self.run.problems.append(problem)
        self.cpu.emu_stop()

    def _on_image_code(self, cpu, address, size, _):
        size = min(size, 15)  # an undecodable instruction comes with a size of F1F1F1F1h
        if self.older:
            self._as_older(cpu, address, size)
        for a in range(address - self.base, min(address - self.base + size, 0x10000)):
            self.executed[a] = 1
        sp = cpu.reg_read(SP)
        if sp < self.run.lowest_sp:
            self.run.lowest_sp = sp

    def _as_older(self, cpu, address, size):
        """The older processor: what the push just run pushed, no shift count it would take
        otherwise, and no instruction it lacks."""
        older = self.older
        if self.pushed is not None:
            top = cpu.reg_read(x86.UC_X86_REG_SS) * 16 + cpu.reg_read(SP)
            word = int.from_bytes(cpu.mem_read(top, 2), "little")
            word = older.shows(word) if self.pushed == PUSHF else cpu.reg_read(SP)
            cpu.mem_write(top, word.to_bytes(2, "little"))
        # An instruction is read once: one written over after it ran is a problem of its own.
        if address not in self.decoded:
            code = bytes(cpu.mem_read(address, size))
            rest = opcodes.opcode(code)
            first = rest[0] if rest else None
            self.decoded[address] = code, first, opcodes.lacking(older.name, code)
        code, first, lacks = self.decoded[address]
        where = f"at {(address - self.base) & 0xFFFF:04X}h"
        if lacks:
            self._fail(f"executed {code.hex(' ')} ({lacks}), which this processor lacks, {where}")
        if first in SHIFTS_BY_CL and not older.masks_count:
            count = cpu.reg_read(x86.UC_X86_REG_CL)
            if count & ~COUNT_MASK:
                self._fail(f"executed {code.hex(' ')} with CL {count}, a count this processor "
                           f"takes whole where the 386 takes it modulo 32, {where}")
        self.pushed = first if first == PUSHF or (first == PUSH_SP and older.pushes_new_sp) \
            else None

    def _on_stray_code(self, cpu, address, _size, _):
        cs = cpu.reg_read(CS)
        self._fail(f"executed an instruction outside its image at {cs:04X}:"
                   f"{(address - cs * 16) & 0xFFFF:04X} (linear {address:05X})")

    def _on_write(self, _cpu, _access, address, size, _value, _):
        for a in range(address, min(address + size, TOP)):
            self.written[a] = 1

    def _on_stray_read(self, _cpu, _access, address, size, _value, _):
        # The environment block is the program's to read, up to its last byte and no further.
        for a in range(address, address + size):
            if not 0 <= a - self.env_segment * 16 < len(self.env):
                self.stray_reads.append(a)

    # The interrupt 21h functions.

    def _on_interrupt(self, cpu, number, _):
        if number != 0x21:
            self._fail(f"interrupt {number:02X}h at {cpu.reg_read(CS):04X}:{cpu.reg_read(IP):04X}")
            return
        if not self.older and cpu.reg_read(EFLAGS) & IOPL_NT != self.entry_iopl_nt:
            self._fail(f"FLAGS bits 12 to 14 not as DOS left them at {cpu.reg_read(IP):04X}h")
            return
        call = Call(cpu.reg_read(AX), cpu.reg_read(BX), cpu.reg_read(CX), cpu.reg_read(DX))
        call.target = call.bx in self.target_handles and call.fn in (0x40, 0x42, 0x3E, 0x44)
        if call.fn == 0x40:  # the bytes offered, taken or not
            call.data = bytes(self.cpu.mem_read(self.cpu.reg_read(DS) * 16 + call.dx, call.cx))
        self.run.calls.append(call)
        answer = {0x30: self._version, 0x3D: self._open, 0x42: self._seek, 0x40: self._write,
                  0x3E: self._close, 0x44: self._ioctl, 0x4C: self._terminate}.get(call.fn)
        if answer is None or (call.fn == 0x44 and call.al != 0):
            self._fail(f"function {call.fn:02X}h/{call.al:02X}h is not one this DOS answers")
            return
        fault = self._fault(call)
        if fault is not None and "error" in fault:
            self._answer(call, carry=True, ax=fault["error"])
        else:
            answer(call, fault or {})

    def _fault(self, call):
        """The first fault in the script that matches this call, counted among its kind."""
        on = None
        if call.target:
            on = "target"
        elif call.bx == 1 and call.fn in (0x40, 0x44):
            on = "stdout"
        nth = self.counts[call.fn, on] = self.counts.get((call.fn, on), 0) + 1
        for f in self.faults:
            if f["fn"] == call.fn and f.get("on", on) == on and f.get("nth", nth) == nth:
                return f
        return None

    def _answer(self, call, carry=False, ax=None, dx=None, bx=None, cx=None):
        call.carry = carry
        if ax is not None:
            self.cpu.reg_write(AX, ax & 0xFFFF)
        for reg, value in ((DX, dx), (BX, bx), (CX, cx)):
            if value is not None:
                self.cpu.reg_write(reg, value & 0xFFFF)
        call.out_ax, call.out_dx = self.cpu.reg_read(AX), self.cpu.reg_read(DX)
        flags = self.cpu.reg_read(EFLAGS)
        self.cpu.reg_write(EFLAGS, flags | 1 if carry else flags & ~1)

    def _version(self, call, _fault):
        major, minor = self.version
        bx, cx = self.version_bx_cx
        self._answer(call, ax=minor << 8 | major, bx=bx, cx=cx)

    def _text(self, offset, limit=128):
        start = self.cpu.reg_read(DS) * 16 + offset
        raw = bytes(self.cpu.mem_read(start, limit))
        return raw.split(b"\0", 1)[0]

    def _resolve(self, name):
        """("device", NAME), ("file", NAME), or an error code."""
        upper = name.decode("latin-1").upper()
        if upper.startswith("C:"):
            upper = upper[2:]
        if upper.split(".", 1)[0] in DEVICES:
            return "device", upper.split(".", 1)[0]
        if upper not in self.files:
            return FILE_NOT_FOUND
        return "file", upper

    def _open(self, call, _fault):
        call.name = self._text(call.dx)
        where = self._resolve(call.name)
        if isinstance(where, int):
            return self._answer(call, carry=True, ax=where)
        if where[0] == "file":
            f = self.files[where[1]]
            if f.directory or (f.readonly and call.al & 3):
                return self._answer(call, carry=True, ax=ACCESS_DENIED)
        if call.al & 0x07 > 2:
            return self._answer(call, carry=True, ax=0x0C)
        free = [h for h in range(5, 20) if h not in self.handles]
        if not free:
            return self._answer(call, carry=True, ax=0x04)
        handle = free[0]
        self.handles[handle] = call.opened = where
        self.positions[handle] = 0
        self.target_handles.add(handle)
        self._answer(call, ax=handle)

    def _seek(self, call, fault):
        if call.bx not in self.handles:
            return self._answer(call, carry=True, ax=INVALID_HANDLE)
        if call.al > 2:
            return self._answer(call, carry=True, ax=INVALID_FUNCTION)
        kind, name = self.handles[call.bx]
        size = self.files[name].size() if kind == "file" else 0
        start = (0, self.positions.get(call.bx, 0), size)[call.al]
        position = (start + (call.cx << 16 | call.dx)) & 0xFFFFFFFF
        position = fault.get("lands", position)
        self.positions[call.bx] = position
        self._answer(call, ax=position & 0xFFFF, dx=position >> 16)

    def _write(self, call, fault):
        if call.bx not in self.handles:
            return self._answer(call, carry=True, ax=INVALID_HANDLE)
        kind, name = self.handles[call.bx]
        taken = min(call.cx, fault.get("short", call.cx))
        if kind == "device":
            if name in ("COM1", "AUX", "PRN"):  # nothing attached: the write fails
                return self._answer(call, carry=True, ax=FAIL_ON_INT24)
            if name == "CON" and call.bx == 1:
                self.run.stdout += call.data[:taken]
            return self._answer(call, ax=taken)
        f, position = self.files[name], self.positions[call.bx]
        if call.cx == 0:  # a write of nothing sets the file's length to the position
            del f.data[position:]
            f.data.extend(bytes(max(0, position - len(f.data))))
            return self._answer(call, ax=0)
        if self.fat32_kernel and position == HELD_BY_NO_FILE:
            f.recorded = position
            self.positions[call.bx] = (position + taken) & 0xFFFFFFFF
            return self._answer(call, ax=taken)
        # A full disk takes fewer bytes, or none, with the carry clear.
        taken = max(0, min(taken, self.disk_limit - position))
        if taken:
            f.data.extend(bytes(max(0, position - len(f.data))))
            f.data[position:position + taken] = call.data[:taken]
            self.positions[call.bx] = position + taken
        self._answer(call, ax=taken)

    def _close(self, call, _fault):
        if call.bx not in self.handles:
            return self._answer(call, carry=True, ax=INVALID_HANDLE)
        del self.handles[call.bx]
        self._answer(call)

    def _ioctl(self, call, _fault):
        if call.bx not in self.handles:
            return self._answer(call, carry=True, ax=INVALID_HANDLE)
        kind, name = self.handles[call.bx]
        info = DEVICES[name] if kind == "device" else FILE_INFO
        self._answer(call, ax=info ^ 0xFFFF if self.ioctl_scrambles_ax else info, dx=info)

    def _terminate(self, call, _fault):
        self.run.status = call.al
        self._answer(call)
        self.cpu.emu_stop()

    # The run.

    def go(self):
        try:
            self.cpu.emu_start(self.image[0], TOP - 1, count=self.max_instructions)
        except uc.UcError as e:
            self.run.problems.append(f"CPU fault at {self.cpu.reg_read(CS):04X}:"
                                     f"{self.cpu.reg_read(IP):04X}: {e}")
        if self.run.status is None and not self.run.problems:
            self.run.problems.append(f"never reached function 4Ch in {self.max_instructions} "
                                     f"instructions")
        self._check_memory()
        if self.stdout_kind == "FILE":
            self.run.stdout = bytes(self.files.pop("STDOUT.TXT").data)
        self.run.files = {n: bytes(f.data) for n, f in self.files.items() if not f.directory}
        self.run.recorded = {n: f.recorded for n, f in self.files.items() if f.recorded is not None}
        return self.run

    def _check_memory(self):
        low, high = self.base, self.base + self.memory
        for start, end in ((0, low), (high, TOP)):
            first = self.written.find(1, start, end)
            if first >= 0:
                self.run.problems.append(f"wrote outside its memory, first at linear {first:05X}")
        top = self.written.rfind(1, self.base, self.base + self.run.lowest_sp)
        self.run.data_top = top - self.base if top >= 0 else -1
        code = int.from_bytes(self.executed, "little") & int.from_bytes(
            self.written[self.base:self.base + 0x10000], "little")
        if code:
            first = ((code & -code).bit_length() - 1) // 8  # one flag byte per address
            self.run.problems.append(f"wrote into its own code, first at {first:04X}h")
        if self.stray_reads:
            self.run.problems.append(f"read outside its segment and its environment, first at "
                                     f"linear {self.stray_reads[0]:05X}")
