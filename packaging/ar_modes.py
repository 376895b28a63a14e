# SPDX-License-Identifier: MIT
"""Gives every member of an ar archive (a Debian package) mode 0644, rewriting the header
fields in place: ar archive members otherwise keep the modes of the files they were made from.
Usage: ar_modes.py ARCHIVE"""
import sys

MAGIC = b"!<arch>\n"
HEADER = 60  # name 16, time 12, owner 6, group 6, mode 8, size 10, end 2
MODE_AT, MODE_SIZE, SIZE_AT, SIZE_SIZE = 40, 8, 48, 10
PLAIN = b"100644".ljust(MODE_SIZE)


def main():
    with open(sys.argv[1], "r+b") as f:
        data = bytearray(f.read())
        if not data.startswith(MAGIC):
            sys.exit(f"{sys.argv[1]}: not an ar archive")
        at = len(MAGIC)
        while at < len(data):
            header = data[at:at + HEADER]
            if len(header) != HEADER or header[-2:] != b"`\n":
                sys.exit(f"{sys.argv[1]}: a broken member header at {at}")
            data[at + MODE_AT:at + MODE_AT + MODE_SIZE] = PLAIN
            size = int(header[SIZE_AT:SIZE_AT + SIZE_SIZE])
            at += HEADER + size + size % 2  # members start on even offsets
        f.seek(0)
        f.write(data)


if __name__ == "__main__":
    main()
