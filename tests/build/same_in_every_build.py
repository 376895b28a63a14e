# SPDX-License-Identifier: MIT
"""Builds the tree again in a folder of its own with each host-wide choice a builder makes set
otherwise: the flags of every language exported, another build type on the command line and
another in the environment. Every program that programs.txt says is the same in every build
folder must come out byte for byte as in the build folder, or this names it.

Usage: same_in_every_build.py CMAKE SOURCE_DIR BUILD_DIR GENERATOR"""
import os
import shutil
import subprocess
import sys

import build_cache

# Each changes the bytes of every program it reaches, or fails its build (the .COM outgrows its
# budget without inlining): no inlining, another kind of symbol hash table (the C compiler links
# the C-library programs, with CFLAGS), another build id (or one where there was none), the
# resources in another language.
FLAGS = {"CFLAGS": "-fno-inline -Wl,--hash-style=sysv", "CXXFLAGS": "-fno-inline",
         "LDFLAGS": "-Wl,--build-id=md5", "RCFLAGS": "--language=0x407"}
# CMake takes the environment's build type where the cache has none.
ENVIRONMENT_BUILD_TYPE = "RelWithDebInfo"
HOST_BUILD_TYPE = "Debug"


def compared(build):
    """(name, path in the build folder) of each program listed as the same in every build."""
    with open(os.path.join(build, "programs.txt"), encoding="utf-8") as f:
        return [tuple(line.split()[1:3]) for line in f if line.startswith("compare ")]


def same(a, b):
    with open(a, "rb") as f, open(b, "rb") as g:
        return f.read() == g.read()


def main():
    cmake, source, build, generator = sys.argv[1:5]
    other = os.path.join(build, "host-choices")
    shutil.rmtree(other, ignore_errors=True)
    env = dict(os.environ, CMAKE_BUILD_TYPE=ENVIRONMENT_BUILD_TYPE, **FLAGS)
    print("again in", other, "with", " ".join(f"{k}={v}" for k, v in FLAGS.items()),
          f"CMAKE_BUILD_TYPE={ENVIRONMENT_BUILD_TYPE} in the environment,",
          f"-DCMAKE_BUILD_TYPE={HOST_BUILD_TYPE}")
    # The tools the first folder found where it was told to look, found there again.
    tools = [f"-D{name}={value}"
             for name, value in build_cache.values(build, build_cache.TOOL_SETTINGS).items()]
    for argv in ([cmake, "-S", source, "-B", other, "-G", generator, "-DBUILD_TESTING=OFF",
                  f"-DCMAKE_BUILD_TYPE={HOST_BUILD_TYPE}", *tools],
                 [cmake, "--build", other, "-j", str(min(os.cpu_count() or 1, 8))]):
        done = subprocess.run(argv, env=env, capture_output=True, text=True, check=False)
        if done.returncode != 0:
            print(f"FAIL {' '.join(argv[:2])}:\n{done.stdout[-3000:]}{done.stderr[-3000:]}")
            return 1
    failed = False
    checked = 0
    for name, path in compared(build):
        here, there = os.path.join(build, path), os.path.join(other, path)
        if not os.path.exists(here) and not os.path.exists(there):
            print(f"--   {name}: not built on this host")
            continue
        if not os.path.exists(here) or not os.path.exists(there):
            print(f"FAIL {name}: {path} built in one folder only")
        elif not same(here, there):
            print(f"FAIL {name}: {path} differs")
        else:
            print(f"ok   {name}: {path} the same")
            checked += 1
            continue
        failed = True
    if checked == 0 and not failed:
        print("FAIL no program to compare")
        failed = True
    if not failed:
        shutil.rmtree(other)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
