; A standard NTSC frame of 262 scanlines: 3 of VSYNC, 37 of VBLANK, 192 visible lines
; with the background colour stepping every line, and 30 of overscan.

        include "tiabox.h"

        seg Code
        org $F000
Start   sei
        cld
        ldx #$FF
        txs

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

        ldx #192
Visible stx COLUBK
        sta WSYNC
        dex
        bne Visible

        lda #2
        sta VBLANK
        ldx #30
Over    sta WSYNC
        dex
        bne Over
        jmp Frame

        org $FFFC
        .word Start
        .word Start
