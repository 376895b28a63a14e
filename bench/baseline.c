/* SPDX-License-Identifier: MIT */
/* The floor to compare against: a static C program that makes only the four file calls. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

/* baseline FILE OFFSET CHAR, unchecked: open, position, write one byte, close. */
int main(int argc, char** argv) {
    (void)argc;
    const int fd = open(argv[1], O_RDWR);
    const char byte = (char)atoi(argv[3]);
    lseek(fd, (off_t)atoll(argv[2]), SEEK_SET);
    (void)write(fd, &byte, 1);
    return close(fd) == 0 ? 0 : 255;
}
