; An NTSC program whose first six frames are 300 lines long (as while a game sets itself up)
; and every later one 262 lines, on a blue background.
        include "tiabox.h"

        seg.u Variables
        org $80
Long    ds 1

        seg Code
        org $F000

Start   CLEAR_MACHINE
        lda #6
        sta Long

; 1 line to the VSYNC, 3 of VSYNC, 258 more, and 38 more while Long counts down.
Frame   lda #2
        sta VBLANK
        VSYNC_NEXT_LINE
        sta VBLANK
        lda #$86
        sta COLUBK
        ldx #129
        jsr Wait
        ldx #129
        jsr Wait
        lda Long
        beq Frame
        dec Long
        ldx #38
        jsr Wait
        jmp Frame

Wait    sta WSYNC
        dex
        bne Wait
        rts

        org $FFFC
        .word Start
        .word Start
