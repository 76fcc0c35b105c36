; Three whole frames of background $0E, then a frame that draws 100 lines of $4A and hangs,
; so the rest of that frame is never drawn. Line 0 of a frame is the line ending its VSYNC.

        include "tiabox.h"

        seg.u Variables
        org $80
Frames  ds 1

        seg Code
        org $F000
Start   CLEAN_START
        lda #3
        sta Frames

Frame   ldy #$0E                ; the colour is chosen before the frame starts, so that
        dec Frames              ; line 0 shows it from its first pixel
        bpl Sync
        ldy #$4A
Sync    VERTICAL_SYNC
        sta VBLANK
        sty COLUBK
        cpy #$4A
        beq Last
        WAIT_LINES 250
        jmp Frame

Last    WAIT_LINES 100
        sty COLUBK              ; early in line 100, still in the blank: draws no pixel of it
Hang    jmp Hang

        org $FFFC
        .word Start
        .word Start
