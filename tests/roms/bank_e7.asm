; "E7": eight 2 KB slices at $F000 (slice 7 there is the 1 KB RAM: write $F000, read $F400),
; 256-byte RAM blocks at $F800 (write) / $F900 (read), slice 7 fixed at $FA00 with the code.
; Each slice holds its id 0x70 + slice at offset $7F0; slice 7 holds 0x77 at offset 0.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the id in segment 0 at start (0x70)
;   $81 after a read of $FFE3 (0x73)
;   $82 the 1 KB RAM (slice 7 selected) read back after writing 0xA5 (0xA5)
;   $83 a read of its write port: the ROM of slice 7 beneath it (0x77)
;   $84 RAM block 1 read back after 0x5C went to block 1 and 0x3C to block 0 (0x5C)
;   $85 RAM block 0 (0x3C)
;   $86 after a write to $FFE0: slice 0 again (0x70)
        include "tiabox.h"
DONE    = $FF

        SEG slices
SLICE   SET 0
        REPEAT 7
        ORG SLICE * $800
        .byte $00
        ORG SLICE * $800 + $7F0
        .byte $70 + SLICE
SLICE   SET SLICE + 1
        REPEND

        SEG code
        ORG $3800
        RORG $F800
        .byte $77
        ORG $3A00
        RORG $FA00
start   CLEAN_START
        lda $F7F0
        sta $80
        lda $FFE3
        lda $F7F0
        sta $81
        lda $FFE7
        lda #$A5
        sta $F000
        lda $F400
        sta $82
        lda $F000
        sta $83
        lda $FFE9
        lda #$5C
        sta $F800
        lda $FFE8
        lda #$3C
        sta $F800
        lda $FFE9
        lda $F900
        sta $84
        lda $FFE8
        lda $F900
        sta $85
        sta $FFE0
        lda $F7F0
        sta $86
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $3FFC
        RORG $FFFC
        .word start, start
