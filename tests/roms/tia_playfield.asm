; Playfield in four bands of 48 lines on a 262-line NTSC frame: plain, reflected, score
; mode, and score mode with priority (the playfield alone keeps the players' colours).

        include "tiabox.h"

        seg Code
        org $F000
Start   sei
        cld
        ldx #$FF
        txs
        lda #$1C
        sta COLUP0
        lda #$86
        sta COLUP1
        lda #$C8
        sta COLUPF
        lda #$02
        sta COLUBK
        lda #$A0
        sta PF0
        lda #$C3
        sta PF1
        lda #$96
        sta PF2

Frame   lda #2
        sta VBLANK
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC
        ldx #37
Blank   sta WSYNC
        dex
        bne Blank
        lda #0
        sta VBLANK

        ldy #0
Band    lda Modes,y
        sta CTRLPF
        ldx #48
Line    sta WSYNC
        dex
        bne Line
        iny
        cpy #4
        bne Band

        lda #2
        sta VBLANK
        ldx #30
Over    sta WSYNC
        dex
        bne Over
        jmp Frame

Modes   .byte $00, $01, $02, $06

        org $FFFC
        .word Start
        .word Start
