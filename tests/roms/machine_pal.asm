; A PAL picture: 312 lines per frame (3 VSYNC, 45 blank, 228 drawn, 36 overscan) of
; horizontal colour bands that scroll down one line per frame. Needs the format PAL:
; on NTSC timing the scanline limit ends each frame early.

        include "tiabox.h"

        seg.u Variables
        org $80
Offset  ds 1

        seg Code
        org $F000

Start   CLEAR_MACHINE

Frame   lda #2
        sta VBLANK
        VSYNC_NEXT_LINE
        ldx #45
        jsr Wait
        lda #0
        sta VBLANK
        inc Offset
        ldy #228
        ldx Offset
Band    sta WSYNC
        txa
        and #$F0
        ora #$06
        sta COLUBK
        inx
        dey
        bne Band
        sta WSYNC
        lda #2
        sta VBLANK
        lda #0
        sta COLUBK
        ldx #34
        jsr Wait
        jmp Frame

Wait    sta WSYNC
        dex
        bne Wait
        rts

        org $FFFC
        .word Start
        .word Start
