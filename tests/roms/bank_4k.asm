; "4K": a 4 KB image filling the window.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the first byte of the window (0x4A)
;   $81 the byte before the vectors (0x4B)
        include "tiabox.h"
DONE    = $FF

        SEG code
        ORG $F000
        .byte $4A
start   CLEAN_START
        lda $F000
        sta $80
        lda $FFFB
        sta $81
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $FFFB
        .byte $4B
        .word start, start
