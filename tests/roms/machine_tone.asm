; A steady pure tone on channel 0: AUDC0 = 4 halves the divider's rate, so with AUDF0 = 31
; the output is 31400 / 32 / 2 = 490.6 Hz; channel 1 stays silent. NTSC frames of 262 lines.

        include "tiabox.h"

        seg Code
        org $F000

Start   CLEAR_MACHINE
        lda #4
        sta AUDC0
        lda #31
        sta AUDF0
        lda #15
        sta AUDV0

Frame   lda #2
        VSYNC_NEXT_LINE
        WAIT_LINES 2
        ldx #0                  ; 256 lines of a colour ramp
Ramp    sta WSYNC
        stx COLUBK
        inx
        bne Ramp
        jmp Frame

        org $FFFC
        .word Start
        .word Start
