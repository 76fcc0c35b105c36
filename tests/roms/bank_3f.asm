; "3F": four 2 KB slices; the last one is fixed at $F800 and holds the code. A store to $3F
; selects the slice at $F000, whose first byte is its id 0x30 + slice.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the id at start (0x30)
;   $81 after storing 2 to $3F (0x32)
;   $82 after storing 6: 6 mod 4 slices = 2 (0x32)
;   $83 after storing 3: the last slice at $F000 as well (0x33)
;   $84 INPT4 read through the taken-over TIA page: the TIA's answer
;   $85 after storing 1 with STX, then reading CXM0P at $00 (0x31)
        include "tiabox.h"
DONE    = $FF

        SEG slices
SLICE   SET 0
        REPEAT 3
        ORG SLICE * $800
        .byte $30 + SLICE
SLICE   SET SLICE + 1
        REPEND

        SEG code
        ORG $1800
        RORG $F800
        .byte $33
start   CLEAN_START
        lda $F000
        sta $80
        lda #2
        sta $3F
        lda $F000
        sta $81
        lda #6
        sta $3F
        lda $F000
        sta $82
        lda #3
        sta $3F
        lda $F000
        sta $83
        lda INPT4
        sta $84
        ldx #1
        stx $3F
        lda CXM0P
        lda $F000
        sta $85
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $1FFC
        RORG $FFFC
        .word start, start
