; SPDX-License-Identifier: MIT
; Process start under MS-DOS: the .COM's entry at 100h, before any C++ runs, in 8086 code.
        name    start

; A .COM is one segment, CS = DS = ES = SS = its PSP: the code first, then the data, all in
; DGROUP, so that an offset from the code's segment is one from the data's.
DGROUP  group   _TEXT, CONST, CONST2, _DATA, _BSS

PSP_ENVIRONMENT equ 2Ch         ; segment of the environment block
PSP_TAIL_LENGTH equ 80h
PSP_TAIL        equ 81h         ; the command tail, ended by a carriage return
STACK_LEAST     equ 256         ; the stack the program needs past .bss
PATH_ROOM       equ 128         ; the program's path and its zero byte
ENVIRONMENT_MOST equ 8000h      ; how far the environment's strings are looked through
STANDARD_OUTPUT equ 1
GET_VERSION     equ 30h         ; AL the major version, AH the minor
WRITE_HANDLE    equ 40h
TERMINATE       equ 4Ch

_TEXT   segment word public 'CODE'
_TEXT   ends
CONST   segment word public 'DATA'
no_memory       db 'Not enough memory', 13, 10
no_memory_end   label byte
CONST   ends
CONST2  segment word public 'DATA'
CONST2  ends
_DATA   segment word public 'DATA'
_DATA   ends
_BSS    segment word public 'BSS'
        extrn   _edata : byte   ; where .bss starts, from the linker
        extrn   _end : byte     ; the first byte past it
program_path    db PATH_ROOM dup(?)
_BSS    ends

        extrn   dos_start_ : near

_TEXT   segment
        assume  cs:_TEXT, ds:DGROUP, es:DGROUP
        org     100h

; MS-DOS starts a .COM with as little as 256 bytes past its file, SP at the top, and .bss is
; not in the file: with less than 256 bytes of stack past .bss, say so and end, status 1,
; before a write could land past the memory DOS gave. (.bss ends a few KiB into the segment:
; the sum does not wrap.) The direction flag is DOS's to leave
; as it likes: string instructions need it clear.
        public  _start
_start:
        cld
        cmp     sp, offset DGROUP:_end + STACK_LEAST
        jae     short enough
        mov     dx, offset DGROUP:no_memory
        mov     cx, offset DGROUP:no_memory_end - offset DGROUP:no_memory
        mov     bx, STANDARD_OUTPUT
        mov     ah, WRITE_HANDLE
        int     21h
        mov     ax, TERMINATE shl 8 + 1
        int     21h

enough:
        mov     di, offset DGROUP:_edata
        mov     cx, offset DGROUP:_end
        sub     cx, di
        xor     al, al
        rep     stosb

; From MS-DOS 3.0 on, the environment's strings and their empty end are followed by a count
; word and the program's full path, copied here up to the room there is. Before that, and
; without an environment, the path stays "".
        mov     ah, GET_VERSION
        int     21h
        cmp     al, 3
        jb      short path_read
        mov     cx, ds:[PSP_ENVIRONMENT]
        jcxz    short path_read
        push    ds
        mov     ds, cx
        assume  ds:nothing
        xor     si, si
        xor     al, al          ; as if a zero byte came before the block
; The strings end at a zero byte that starts the block or follows another.
find_end:
        mov     ah, al
        lodsb
        or      ah, al
        jz      short found_end
        cmp     si, ENVIRONMENT_MOST
        jb      short find_end
        jmp     short path_copied
found_end:
        inc     si              ; past the count word
        inc     si
        mov     di, offset DGROUP:program_path
        mov     cx, PATH_ROOM - 1
copy_path:
        lodsb
        stosb
        test    al, al
        loopnz  copy_path
path_copied:
        pop     ds
        assume  ds:DGROUP
path_read:

        mov     ax, offset DGROUP:program_path
        mov     dx, PSP_TAIL
        mov     bl, ds:[PSP_TAIL_LENGTH]
        jmp     dos_start_
_TEXT   ends
        end     _start
