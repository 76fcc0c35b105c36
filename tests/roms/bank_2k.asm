; "2K": a 2 KB image seen twice in the window.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the id byte at $F900 (0x2C)
;   $81 the same byte through its mirror $F100 (0x2C)
        include "tiabox.h"
DONE    = $FF

        SEG code
        ORG $F800
start   CLEAN_START
        lda $F900
        sta $80
        lda $F100
        sta $81
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $F900
        .byte $2C
        ORG $FFFC
        .word start, start
