; "3E": four 2 KB ROM slices (the last fixed at $F800, with the code) and 1 KB RAM banks:
; a store to $3E maps RAM bank (value) at $F000, read at $F000-$F3FF, written at $F400-$F7FF;
; a store to $3F maps a ROM slice, whose first byte is its id 0x30 + slice.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the id of slice 0 at start (0x30)
;   $81 RAM bank 2, byte 0, after writing 0xE2 there (0xE2)
;   $82 RAM bank 2 again after writing 0xE1 into bank 1 (0xE2)
;   $83 slice 1 after storing 1 to $3F (0x31)
;   $84 RAM bank 1, byte 0 (0xE1)
;   $85 a read of the write port $F400: the RAM byte (0xE1)
;   $86 INPT4 read through the taken-over TIA page: the TIA's answer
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
        sta $3E
        lda #$E2
        sta $F400
        lda $F000
        sta $81
        lda #1
        sta $3E
        lda #$E1
        sta $F400
        lda #2
        sta $3E
        lda $F000
        sta $82
        lda #1
        sta $3F
        lda $F000
        sta $83
        lda #1
        sta $3E
        lda $F000
        sta $84
        lda $F400
        sta $85
        lda INPT4
        sta $86
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $1FFC
        RORG $FFFC
        .word start, start
