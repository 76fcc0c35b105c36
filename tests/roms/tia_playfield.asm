; Playfield in four bands of 48 lines on a 262-line NTSC frame: plain, reflected, score
; mode, and score mode with priority (the playfield alone keeps the players' colours).

        include "tiabox.h"

        seg Code
        org $F000
Start   CLEAN_START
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

Frame   VERTICAL_SYNC
        WAIT_LINES 37
        lda #0
        sta VBLANK

        ldy #0
Band    lda Modes,y
        sta CTRLPF
        WAIT_LINES 48
        iny
        cpy #4
        bne Band

        lda #2
        sta VBLANK
        WAIT_LINES 30
        jmp Frame

Modes   .byte $00, $01, $02, $06

        org $FFFC
        .word Start
        .word Start
