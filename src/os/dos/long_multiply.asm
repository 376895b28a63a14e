; SPDX-License-Identifier: MIT
; The 32-bit multiply wpp calls in 16-bit code, in 8086 instructions: nothing else is linked.
        name    long_multiply

_TEXT   segment word public 'CODE'
        assume  cs:_TEXT

; DX:AX = the low 32 bits of DX:AX times CX:BX, which are the same signed or not. Of the
; cross products only their low halves reach the result; CX is lost, as the compiler expects.
        public  __U4M, __I4M
__U4M:
__I4M:
        push    si
        mov     si, ax          ; SI = the low half of the first
        mov     ax, dx
        mul     bx              ; AX = low(high of the first * low of the second)
        xchg    ax, cx          ; CX = that, AX = the high half of the second
        mul     si              ; AX = low(high of the second * low of the first)
        add     cx, ax
        mov     ax, si
        mul     bx              ; DX:AX = low of the first * low of the second
        add     dx, cx
        pop     si
        ret

_TEXT   ends
        end
