; "F6SC" whose RAM ports lie over leftover bytes: each bank's first 256 bytes, which the CPU
; never sees, hold varying values (as an image from a reused EPROM does) instead of one fill
; byte, so only the program's use of the RAM tells the scheme. It writes the RAM with STA, STX and
; STY, plain and indexed, at $F000-$F07F and reads it back at $F080-$F0FF. Every bank holds the
; same code, so after a switch the program goes on at the next instruction.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 RAM byte 0, written with STA (0x11)
;   $81 byte 1, written with STX and read with LDX (0x22)
;   $82 byte 2, written with STY and read with LDY (0x33)
;   $83 byte 3, written with STA $F000,X and read with LDA $F080,X (0x44)
;   $84 byte 4, written with STA $F000,Y and read with LDA $F080,Y (0x55)
;   $85 byte 0x7F, written in bank 0 and read in bank 3 (0xAA)
;   $86 the bank id after the switch (0xB3)
; Then draws 262-line frames whose background colour is a frame count kept in the RAM.
        include "tiabox.h"
DONE    = $FF
W       = $F000                 ; write port of RAM byte 0
R       = $F080                 ; read port
COUNT   = $10                   ; the RAM byte that counts frames

BANK    SET 0
        REPEAT 4
        ORG BANK * $1000
        RORG $F000
I       SET 0
        REPEAT 256
        .byte (I * 73 + BANK * 29 + 5) & $FF
I       SET I + 1
        REPEND
        SUBROUTINE              ; a scope for each bank's local labels
        CLEAN_START
        lda #$11
        sta W
        ldx #$22
        stx W + 1
        ldy #$33
        sty W + 2
        ldx #3
        lda #$44
        sta W,x
        ldy #4
        lda #$55
        sta W,y
        ldx #$7F
        lda #$AA
        sta W,x
        lda R
        sta $80
        ldx R + 1
        stx $81
        ldy R + 2
        sty $82
        ldx #3
        lda R,x
        sta $83
        ldy #4
        lda R,y
        sta $84
        lda $FFF9
        ldx #$7F
        lda R,x
        sta $85
        lda $FE00
        sta $86
        lda #0
        sta W + COUNT
        lda #$5A
        sta DONE
.frame  lda #2
        sta VBLANK
        VSYNC_NEXT_LINE
        lda R + COUNT
        clc
        adc #1
        sta W + COUNT
        sta COLUBK
        WAIT_LINES 37
        lda #0
        sta VBLANK
        WAIT_LINES 192
        lda #2
        sta VBLANK
        WAIT_LINES 29
        jmp .frame
        ORG BANK * $1000 + $E00
        RORG $FE00
        .byte $B0 + BANK
        ORG BANK * $1000 + $FFC
        RORG $FFFC
        .word $F100, $F100
BANK    SET BANK + 1
        REPEND
