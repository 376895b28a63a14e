"""Times setbyte against the commands a user would otherwise patch a byte with, in one run.

Usage: bench/run.py [build/setbyte] [runs]. Prints the mean time of each per patch, its ratio to
setbyte, and the sizes of the programs. Nothing here is a pass/fail test.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def alternatives(exe, target):
    yield "setbyte", [exe, target, "5000", "65"]
    yield "printf | dd conv=notrunc", [
        "sh", "-c", f"printf A | dd of={target} bs=1 seek=5000 conv=notrunc status=none"]
    if shutil.which("python3"):
        yield "python3 -c (open r+b, seek, write)", [
            "python3", "-S", "-c",
            f"f=open({target!r},'r+b'); f.seek(5000); f.write(b'A'); f.close()"]
    if shutil.which("perl"):
        yield "perl -e (open +<, seek, print)", [
            "perl", "-e", f"open F,'+<',q({target}) or die; seek F,5000,0; print F 'A'; close F"]


def mean_seconds(argv, runs):
    start = time.perf_counter()
    for _ in range(runs):
        subprocess.run(argv, check=True, stdin=subprocess.DEVNULL)
    return (time.perf_counter() - start) / runs


def main():
    exe = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/setbyte")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "target.bin")
        with open(target, "wb") as f:
            f.write(bytes(65536))
        results = [(name, mean_seconds(argv, runs)) for name, argv in alternatives(exe, target)]
    base = results[0][1]
    print(f"{runs} runs each, one byte at offset 5000 of a 64 KiB file")
    for name, seconds in results:
        print(f"  {name:40s} {seconds * 1e6:9.0f} us   x{seconds / base:6.2f}")
    print("sizes")
    com = os.path.join(os.path.dirname(exe), "dos", "SETBYTE.COM")
    for name, path in (("setbyte", exe), ("SETBYTE.COM", com), ("dd", shutil.which("dd"))):
        if path and os.path.exists(path):
            print(f"  {name:40s} {os.path.getsize(path):9d} bytes")


if __name__ == "__main__":
    main()
