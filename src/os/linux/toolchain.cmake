# The host's compiler as a freestanding x86-64 Linux compiler: no C library, static, at the fixed
# addresses of the linker script (no PIE).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Host-wide flags (sanitizers, coverage) must never reach this build.
set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")

# The compiler's own defaults on some distributions (stack protector, stack clash protection,
# control-flow protection, PIE) are turned off as well: each needs a runtime or a loader.
set(CMAKE_CXX_FLAGS_INIT
  "-m64 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-pie -fno-stack-protector \
-fno-stack-clash-protection -fcf-protection=none -fno-asynchronous-unwind-tables \
-fno-unwind-tables -fno-threadsafe-statics -ffunction-sections -fdata-sections \
-Wall -Wextra -Werror")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-m64 -nostdlib -static -s -Wl,--gc-sections -Wl,--build-id=none")
