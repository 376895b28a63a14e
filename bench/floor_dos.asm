; SPDX-License-Identifier: MIT
; The MS-DOS program's floor: SETBYTE.COM's whole behaviour written by hand in 8086 code.
;
; It makes the calls SETBYTE.COM makes, in its order, and writes what it writes: the memory
; check, function 30h first, the command tail split into words (blanks and tabs, double quotes),
; the checks and their messages, the stream's buffer refused as a failed open when the stack
; would have too little room left, a position that does not stand refused on a disk file,
; 4294967295 too, and the statuses. What it leaves out is the program path: SETBYTE.COM reads it
; from the environment for an argument nothing uses. bench/dos.py builds it with Open Watcom's
; wasm and wlink (format dos com), checks it against the case table on the scripted DOS and sets
; its size beside SETBYTE.COM's. .8086 holds it to the instructions an 8086 has.
.8086

; The PSP's command tail: its length byte, then the text, ended by a carriage return.
TAIL_LENGTH     equ 80h
TAIL            equ 81h
MAX_TAIL        equ 127     ; the most the PSP has room for, whatever the length byte says
STACK_NEEDED    equ 256     ; the least stack past the data: SETBYTE.COM's start insists on it
STACK_RESERVE   equ 512     ; what the stream's buffer must leave the stack, as its heap does
INFO_IS_DEVICE  equ 80h     ; function 44h/00h: the handle is a character device
WORDS_KEPT      equ 3       ; the file, the offset and the character; the rest are ignored
STANDARD_OUTPUT equ 1
TAB             equ 9
CR              equ 13
BLANKS_FROM     equ 9       ; tab, line feed, vertical tab, form feed, carriage return
BLANKS_COUNT    equ 5

_TEXT segment byte public 'CODE'
assume cs:_TEXT, ds:_TEXT, es:_TEXT, ss:_TEXT
org 100h

start:
        cld
        mov     ax, sp
        sub     ax, offset data_end
        jb      no_memory
        cmp     ax, STACK_NEEDED
        jae     enough_memory
no_memory:
        mov     bx, STANDARD_OUTPUT
        mov     si, offset msg_memory
        jmp     short say

enough_memory:
        mov     ah, 30h             ; the version, as SETBYTE.COM asks it first
        int     21h

; The command tail into words: each word's text goes to `text`, ended by a zero byte, and the
; first three words' starts to `words`. BP is the end of the tail's room, BX twice the count of
; words kept.
        mov     si, TAIL
        mov     bl, ds:[TAIL_LENGTH]
        cmp     bl, MAX_TAIL
        jbe     tail_fits
        mov     bl, MAX_TAIL
tail_fits:
        xor     bh, bh
        lea     bp, [bx+si]
        xor     bx, bx
        mov     di, offset text
next_word:
        call    at_end
        je      split
        mov     al, [si]
        cmp     al, ' '
        je      separator
        cmp     al, TAB
        jne     word_starts
separator:
        inc     si
        jmp     short next_word
word_starts:
        cmp     bx, WORDS_KEPT * 2
        jae     word_text
        mov     words[bx], di
        inc     bx
        inc     bx
word_text:
        xor     ah, ah              ; 1 between double quotes
next_char:
        call    at_end
        je      word_ends
        lodsb
        cmp     al, '"'
        jne     not_quote
        xor     ah, 1
        jmp     short next_char
not_quote:
        test    ah, ah
        jnz     keep
        cmp     al, ' '
        je      word_ends
        cmp     al, TAB
        je      word_ends
keep:
        stosb
        jmp     short next_char
word_ends:
        mov     byte ptr [di], 0
        inc     di
        jmp     short next_word

; A refusal: handle 1 asked about, as SETBYTE.COM asks before its first write (one message,
; written whole either way), then the message at SI, its length first, and status 1.
refuse:
        mov     ax, 4400h           ; device information
        mov     bx, STANDARD_OUTPUT
        int     21h
say:
        lodsb
        cbw
        xchg    cx, ax
        mov     dx, si
        mov     ah, 40h             ; write CX bytes from DX
        int     21h
        mov     ax, 4C01h           ; end, status 1
        int     21h

; The arguments, in the order SETBYTE.COM checks them.
split:
        mov     bp, bx
        mov     si, offset msg_no_name
        cmp     bp, 1 * 2
        jb      refuse
        cmp     bp, 2 * 2
        jb      bad_offset
        mov     si, words[2]
        call    number
        jz      bad_offset          ; no digit
        test    di, di
        jnz     bad_offset          ; past 2^32 - 1
        call    blanks
        test    al, al
        jnz     bad_offset          ; anything but blanks after the digits
        test    ah, ah
        jz      offset_read
        cmp     dx, 8000h           ; a negative offset goes down to -2^31
        ja      bad_offset
        jb      negate
        test    bx, bx
        jz      negate
bad_offset:
        mov     si, offset msg_offset
        jmp     short refuse
negate:
        neg     dx
        neg     bx
        sbb     dx, 0
offset_read:
        mov     position, bx
        mov     position[2], dx
        mov     si, offset msg_no_char
        cmp     bp, 3 * 2
        jb      refuse
        mov     si, words[4]
        call    number
        test    ah, ah
        jz      char_read
        neg     bx
char_read:
        mov     si, offset msg_char
        test    bh, bh              ; 0 to 255 as a 16-bit number
        jnz     refuse
        mov     buffer, bl

        mov     dx, words[0]
        mov     ax, 3D02h           ; open for reading and writing, never created
        int     21h
        mov     si, offset msg_open
        jc      refuse
        xchg    bx, ax
        mov     ax, sp
        sub     ax, offset data_end
        cmp     ax, STACK_RESERVE + 1
        jae     seek
        mov     ah, 3Eh             ; no room for the stream's buffer: closed, a failed open
        int     21h
        jmp     short refuse

seek:
        mov     dx, position
        mov     cx, position[2]
        mov     ax, 4200h           ; from the start to CX:DX; DX:AX is where it went
        int     21h
        jc      failed
        cmp     ax, position
        jne     moved
        cmp     dx, position[2]
        jne     moved
        and     ax, dx
        inc     ax
        jnz     write_byte          ; 4294967295 stands on no disk file
moved:
        mov     ax, 4400h           ; elsewhere: only a device, which has no positions, takes it
        int     21h
        jc      failed
        test    dl, INFO_IS_DEVICE
        jz      failed
write_byte:
        mov     ah, 40h             ; the one byte
        mov     cx, 1
        mov     dx, offset buffer
        int     21h
        jc      failed
        dec     ax                  ; a full disk takes fewer bytes, the carry clear
        jnz     failed
        mov     ah, 3Eh             ; close
        int     21h
        mov     ax, 4C00h           ; end, status 0, or 255 after a failed close
        sbb     al, 0
        int     21h
failed:
        mov     ah, 3Eh             ; close, then end with status 255 whatever it says
        int     21h
        mov     ax, 4CFFh
        int     21h

; ZF set when SI is at the end of the tail: BP, or a carriage return before it.
at_end:
        cmp     si, bp
        je      at_end_done
        cmp     byte ptr [si], CR
at_end_done:
        ret

; AL the first character at SI that is no blank, SI past it.
blanks:
        lodsb
        cmp     al, ' '
        je      blanks
        mov     cl, al
        sub     cl, BLANKS_FROM
        cmp     cl, BLANKS_COUNT
        jb      blanks
        ret

; The number at SI as SETBYTE.COM reads one: blanks, a sign, digits, modulo 2^32. Returns DX:BX
; the digits' value, AH 1 after a minus, DI the carries out of 32 bits (0 when it fits), SI
; past the digits, and ZF set when there is no digit.
number:
        xor     bx, bx
        xor     dx, dx
        xor     di, di
        xor     ah, ah
        call    blanks
        cmp     al, '-'
        jne     plus
        inc     ah
        jmp     short digits
plus:
        cmp     al, '+'
        je      digits
        dec     si                  ; no sign: read it again as a digit
digits:
        push    si
next_digit:
        lodsb
        sub     al, '0'
        cmp     al, 9
        ja      digits_done
        push    dx                  ; times 10: (4 x + x) 2
        push    bx
        shl     bx, 1
        rcl     dx, 1
        adc     di, 0
        shl     bx, 1
        rcl     dx, 1
        adc     di, 0
        pop     cx
        add     bx, cx
        pop     cx
        adc     dx, cx
        adc     di, 0
        shl     bx, 1
        rcl     dx, 1
        adc     di, 0
        mov     cl, al
        xor     ch, ch
        add     bx, cx
        adc     dx, 0
        adc     di, 0
        jmp     short next_digit
digits_done:
        dec     si
        pop     cx
        cmp     cx, si
        ret

; Each message with its length first.
msg_memory      db 19, "Not enough memory", 13, 10
msg_no_name     db 15, "No File Name!", 13, 10
msg_offset      db 49, "No offset specified, or invalid offset specified!"
msg_no_char     db 23, "No character specified!"
msg_char        db 24, "Invalid character number"
msg_open        db 25, "Error opening target file"

; The data, past the end of the file: nothing here is in it.
image_end       label byte
words           equ word ptr image_end          ; the first three words' starts
position        equ word ptr image_end + 6      ; the offset, low word first
text            equ byte ptr image_end + 10     ; the words' text: a tail's 127 bytes and a zero
buffer          equ byte ptr image_end + 138    ; the stream's one byte, the heap's first
data_end        equ image_end + 139

_TEXT ends
end start
