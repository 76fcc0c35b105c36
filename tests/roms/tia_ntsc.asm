; A standard NTSC frame of 262 scanlines: 3 of VSYNC, 37 of VBLANK, 192 visible lines
; with the background colour stepping every line, and 30 of overscan.

        include "tiabox.h"

        seg Code
        org $F000
Start   CLEAN_START

Frame   VERTICAL_SYNC

        WAIT_LINES 37
        lda #0
        sta VBLANK

        ldx #192
Visible stx COLUBK
        sta WSYNC
        dex
        bne Visible

        lda #2
        sta VBLANK
        WAIT_LINES 30
        jmp Frame

        org $FFFC
        .word Start
        .word Start
