// The one gate into Linux: the x86-64 syscall instruction with up to four arguments.
#ifndef SETBYTE_OS_LINUX_SYSCALL_HPP
#define SETBYTE_OS_LINUX_SYSCALL_HPP

namespace setbyte::kernel {

// The x86-64 numbers of the calls this program makes.
enum class Call : long {
    write = 1,
    close = 3,
    fstat = 5,
    lseek = 8,
    rt_sigprocmask = 14,
    exit_group = 231,
    openat = 257,
};

// The kernel's result, or an error as -errno (-4095 to -1). The instruction itself overwrites
// RCX and R11; the fourth argument travels in R10, not RCX as in a function call.
inline long syscall(Call call, long a = 0, long b = 0, long c = 0, long d = 0) {
    long result = static_cast<long>(call);
    register long r10 asm("r10") = d;
    asm volatile("syscall"
                 : "+a"(result)
                 : "D"(a), "S"(b), "d"(c), "r"(r10)
                 : "rcx", "r11", "memory");
    return result;
}

}  // namespace setbyte::kernel

#endif
