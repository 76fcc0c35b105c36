; A standard PAL frame of 312 scanlines: 3 of VSYNC, 45 of VBLANK, 228 visible lines
; with the background colour stepping every line, and 36 of overscan.

        include "tiabox.h"

        seg Code
        org $F000
Start   CLEAN_START

Frame   VERTICAL_SYNC

        WAIT_LINES 45
        lda #0
        sta VBLANK

        ldx #228
Visible stx COLUBK
        sta WSYNC
        dex
        bne Visible

        lda #2
        sta VBLANK
        WAIT_LINES 36
        jmp Frame

        org $FFFC
        .word Start
        .word Start
