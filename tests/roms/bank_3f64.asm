; "3F" at 64 KB: thirty-two 2 KB slices; the last one is fixed at $F800 and holds the code. The
; program selects slices with STX $3F and STY $3F only. Each slice's first byte is its id
; 0x40 + slice.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the id at start (0x40)
;   $81 after STX of 5 (0x45)
;   $82 after STY of 20 (0x54)
;   $83 after STX of 33: 33 mod 32 slices = 1 (0x41)
;   $84 after STY of 31: the last slice at $F000 as well (0x5F)
        include "tiabox.h"
DONE    = $FF

        SEG slices
SLICE   SET 0
        REPEAT 31
        ORG SLICE * $800
        .byte $40 + SLICE
SLICE   SET SLICE + 1
        REPEND

        SEG code
        ORG $F800
        RORG $F800
        .byte $5F
start   CLEAN_START
        lda $F000
        sta $80
        ldx #5
        stx $3F
        lda $F000
        sta $81
        ldy #20
        sty $3F
        lda $F000
        sta $82
        ldx #33
        stx $3F
        lda $F000
        sta $83
        ldy #31
        sty $3F
        lda $F000
        sta $84
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $FFFC
        RORG $FFFC
        .word start, start
