# The host's compiler as a freestanding x86-64 Linux compiler: no C library, static, at the fixed
# addresses of the linker script (no PIE).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/freestanding.cmake)

# The compiler's own defaults on some distributions (stack protector, stack clash protection,
# control-flow protection, PIE) are turned off as well: each needs a runtime or a loader.
set(CMAKE_CXX_FLAGS_INIT
  "-m64 ${SETBYTE_FREESTANDING_CXX_FLAGS} -fno-pic -fno-pie -fno-stack-clash-protection \
-fcf-protection=none -fno-unwind-tables -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-m64 ${SETBYTE_FREESTANDING_LINKER_FLAGS} -static -s -Wl,--build-id=none")
