// SPDX-License-Identifier: MIT
// The first process of a guest booted under qemu-system: runs /setbyte on each case /cases.txt
// describes, reports what each run gave on the console, and powers the guest off.
//
// /cases.txt holds one directive a line; bytes are in hex, so that any byte can be given:
//   clock SECONDS     the time to set the clock to, which a guest may lack
//   case N            a case begins, in a fresh folder of its own on a tmpfs
//   disk full         the folder is a tmpfs of one block, which the target's bytes fill
//   target dir|null   the target is an empty folder, or /dev/null (default: a file, if "size")
//   size S            the target file holds S bytes, those not given by "data" a hole
//   data OFFSET HEX   bytes of the target file at OFFSET
//   mode OCTAL        the target file's permission bits
//   stamp             the target file's time stamp is set back to 2000-01-01
//   user ID           the run is made as that user and group, with no other groups
//   arg HEX           a word after the program's name; "arg @T" the target's name
//   run               runs the program
// For each run the console gets, in order: "result N", "status S" (or "signal S"), "stdout HEX",
// "stderr HEX", "listing HEX..." (the folder's names), then "missing", "dir empty|full" or
// "file SIZE MTIME" followed by a "data OFFSET HEX" line for each stretch of the file that holds
// a byte other than zero, and "end N". "done" follows the last case.
#define _FILE_OFFSET_BITS 64
#define _GNU_SOURCE 1
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr const char* kCases = "/cases.txt";
constexpr const char* kRoot = "/cases";
constexpr const char* kProgram = "/setbyte";
constexpr const char* kTarget = "T.BIN";
// The time stamp (2000-01-01) a "stamp" target starts with; the table's own.
constexpr time_t kPast = 946684800;
// The most words a case gives the program, and how much of a target is read at a time.
constexpr int kMaxWords = 16;
constexpr size_t kChunk = 4096;

struct Case {
    char folder[64];
    enum { none, file, dir, null } target = none;
    long long size = 0;
    mode_t mode = 0644;
    bool stamp = false;
    int user = 0;
    char* words[kMaxWords] = {};
    int count = 0;
};

void fail(const char* what) {
    printf("failed %s\n", what);
    fflush(stdout);
    reboot(RB_POWER_OFF);
    _exit(1);
}

// The bytes of `hex`, decoded in place; their number.
size_t unhex(char* hex) {
    size_t n = 0;
    for (; hex[2 * n] && hex[2 * n + 1]; ++n) {
        char pair[3] = {hex[2 * n], hex[2 * n + 1], 0};
        hex[n] = static_cast<char>(strtoul(pair, nullptr, 16));
    }
    return n;
}

void put_hex(const void* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) printf("%02x", static_cast<const unsigned char*>(bytes)[i]);
}

// All `fd` gives to its end.
size_t read_all(int fd, unsigned char* into, size_t room) {
    size_t got = 0;
    ssize_t n;
    while ((n = read(fd, into + got, room - got)) > 0) got += static_cast<size_t>(n);
    close(fd);
    return got;
}

// Each stretch of the file that holds a byte other than zero, from one such byte to the last
// of its chunk; holes are skipped, not read.
void report_data(int fd, long long size) {
    static unsigned char chunk[kChunk];
    long long at = 0;
    while (at < size) {
        off_t data = lseek(fd, at, SEEK_DATA);
        if (data < 0) return;
        off_t hole = lseek(fd, data, SEEK_HOLE);
        for (long long pos = data; pos < hole;) {
            ssize_t n = pread(fd, chunk, kChunk, pos);
            if (n <= 0) return;
            ssize_t first = 0, last = n - 1;
            while (first < n && !chunk[first]) ++first;
            while (last >= first && !chunk[last]) --last;
            if (first <= last) {
                printf("data %lld ", pos + first);
                put_hex(chunk + first, static_cast<size_t>(last - first + 1));
                printf("\n");
            }
            pos += n;
        }
        at = hole;
    }
}

void report_listing(const char* folder) {
    printf("listing");
    DIR* d = opendir(folder);
    if (!d) fail("opendir");
    while (dirent* e = readdir(d)) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
        printf(" ");
        put_hex(e->d_name, strlen(e->d_name));
    }
    closedir(d);
    printf("\n");
}

void report_target(const Case& c) {
    if (c.target == Case::null) return;
    char path[128];
    snprintf(path, sizeof path, "%s/%s", c.folder, kTarget);
    struct stat st;
    if (lstat(path, &st) != 0) {
        printf("missing\n");
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        DIR* d = opendir(path);
        int entries = 0;
        while (dirent* e = readdir(d)) entries += strcmp(e->d_name, ".") && strcmp(e->d_name, "..");
        closedir(d);
        printf("dir %s\n", entries ? "full" : "empty");
        return;
    }
    printf("file %lld %lld\n", static_cast<long long>(st.st_size),
           static_cast<long long>(st.st_mtime));
    int fd = open(path, O_RDONLY);
    if (fd < 0) fail("open of the target after the run");
    report_data(fd, st.st_size);
    close(fd);
}

void run(Case& c, int number) {
    static unsigned char out[65536], err[65536];
    char target[128];
    snprintf(target, sizeof target, "%s/%s", c.folder, kTarget);
    if (c.target == Case::file) {
        int fd = open(target, O_WRONLY);
        if (fd < 0 || ftruncate(fd, c.size) != 0 || fchmod(fd, c.mode) != 0) fail("target set-up");
        if (c.stamp) {
            struct timespec past[2] = {{kPast, 0}, {kPast, 0}};
            if (futimens(fd, past) != 0) fail("futimens");
        }
        close(fd);
    } else if (c.target == Case::dir && mkdir(target, 0755) != 0) {
        fail("mkdir");
    }
    char* argv[kMaxWords + 2];
    argv[0] = const_cast<char*>(kProgram);
    for (int i = 0; i < c.count; ++i) {
        argv[i + 1] = strcmp(c.words[i], "@T") ? c.words[i]
                      : c.target == Case::null ? const_cast<char*>("/dev/null")
                                               : const_cast<char*>(kTarget);
    }
    argv[c.count + 1] = nullptr;
    int to_out[2], to_err[2];
    if (pipe(to_out) || pipe(to_err)) fail("pipe");
    pid_t child = fork();
    if (child == 0) {
        dup2(to_out[1], 1);
        dup2(to_err[1], 2);
        close(to_out[0]);
        close(to_err[0]);
        if (chdir(c.folder) != 0) _exit(126);
        if (c.user && (setgroups(0, nullptr) || setgid(c.user) || setuid(c.user))) _exit(126);
        execv(kProgram, argv);
        _exit(127);
    }
    close(to_out[1]);
    close(to_err[1]);
    size_t out_n = read_all(to_out[0], out, sizeof out);
    size_t err_n = read_all(to_err[0], err, sizeof err);
    int status;
    if (waitpid(child, &status, 0) != child) fail("waitpid");
    printf("result %d\n", number);
    if (WIFSIGNALED(status))
        printf("signal %d\n", WTERMSIG(status));
    else
        printf("status %d\n", WEXITSTATUS(status));
    printf("stdout ");
    put_hex(out, out_n);
    printf("\nstderr ");
    put_hex(err, err_n);
    printf("\n");
    report_listing(c.folder);
    report_target(c);
    printf("end %d\n", number);
    fflush(stdout);
}

// Sets up case `c` in a folder of its own.
void begin(Case& c, int number) {
    c = Case();
    snprintf(c.folder, sizeof c.folder, "%s/%d", kRoot, number);
    if (mkdir(c.folder, 0755) != 0) fail("mkdir of a case's folder");
}

// The target file, created as the first "size" or "data" line asks for it.
int target_file(Case& c) {
    char path[128];
    snprintf(path, sizeof path, "%s/%s", c.folder, kTarget);
    c.target = Case::file;
    int fd = open(path, O_WRONLY | O_CREAT, 0644);
    if (fd < 0) fail("creating the target");
    return fd;
}

}  // namespace

int main() {
    // The reports start on a line of their own, whatever the kernel left unfinished on the
    // console.
    printf("\n");
    if (mount("tmpfs", kRoot, "tmpfs", 0, "mode=0755") != 0) fail("mount of /cases");
    FILE* cases = fopen(kCases, "r");
    if (!cases) fail("open of /cases.txt");
    static char line[1 << 20];
    Case c;
    int number = 0;
    while (fgets(line, sizeof line, cases)) {
        line[strcspn(line, "\n")] = 0;
        char* value = strchr(line, ' ');
        if (value) *value++ = 0;
        if (!strcmp(line, "clock")) {
            struct timespec now = {static_cast<time_t>(atoll(value)), 0};
            if (clock_settime(CLOCK_REALTIME, &now) != 0) fail("clock_settime");
        } else if (!strcmp(line, "case")) {
            number = atoi(value);
            begin(c, number);
        } else if (!strcmp(line, "disk")) {
            // One block, which the target's first byte takes: a write that needs another fails.
            if (mount("tmpfs", c.folder, "tmpfs", 0, "nr_blocks=1,mode=0755") != 0) fail("mount");
        } else if (!strcmp(line, "target")) {
            c.target = strcmp(value, "dir") ? Case::null : Case::dir;
        } else if (!strcmp(line, "size")) {
            close(target_file(c));
            c.size = atoll(value);
        } else if (!strcmp(line, "data")) {
            char* hex = strchr(value, ' ');
            *hex++ = 0;
            size_t n = unhex(hex);
            int fd = target_file(c);
            if (pwrite(fd, hex, n, atoll(value)) != static_cast<ssize_t>(n)) fail("pwrite");
            close(fd);
        } else if (!strcmp(line, "mode")) {
            c.mode = static_cast<mode_t>(strtoul(value, nullptr, 8));
        } else if (!strcmp(line, "stamp")) {
            c.stamp = true;
        } else if (!strcmp(line, "user")) {
            c.user = atoi(value);
        } else if (!strcmp(line, "arg")) {
            if (c.count == kMaxWords) fail("too many words");
            c.words[c.count] = strdup(value);
            if (strcmp(value, "@T")) c.words[c.count][unhex(c.words[c.count])] = 0;
            ++c.count;
        } else if (!strcmp(line, "run")) {
            run(c, number);
        }
    }
    printf("done\n");
    fflush(stdout);
    sync();
    reboot(RB_POWER_OFF);
    return 0;
}
