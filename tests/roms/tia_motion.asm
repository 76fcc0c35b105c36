; Positions and motion on a 262-line NTSC frame, then collisions read back by the program.
; Lines 0-31: RESP0 in horizontal blank (player 0 at 3). Lines 32-58: RESP0 later on each
; step of three lines (a staircase from 30 to 150). Lines 59-94: player 0 moved by HMOVE with
; HMP0 = $F0, twelve lines each at cycle 3 (+1 a line, with the blank bar), cycle 39 (no
; motion) and cycle 71 (-5 a line). Lines 95-117: player 0, missile 1, the ball and the
; playfield placed to collide in the pairs P0-PF, M1-P0, M1-PF and BL-PF only; the overscan
; stores the eight collision registers' bits 7-6 at $80-$87.

        include "tiabox.h"

        seg.u Variables
        org $80
Latches ds 8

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

Frame   VERTICAL_SYNC
        sta CXCLR
        sta HMCLR
        WAIT_LINES 37
        lda #0
        sta VBLANK
        lda #$FF
        sta GRP0

        ldx #32
InBlank sta WSYNC
        sta RESP0
        dex
        bne InBlank

        ldx #5
Step    sta WSYNC
        txa
        tay
Delay   dey
        bne Delay
        sta RESP0
        sta WSYNC
        sta WSYNC
        inx
        cpx #14
        bne Step

        lda #$F0
        sta HMP0
        ldx #12
Early   sta WSYNC
        sta HMOVE
        dex
        bne Early
        ldx #12
Middle  sta WSYNC
        ldy #7
MDelay  dey
        bne MDelay
        sta HMOVE
        dex
        bne Middle
        ldx #12
        sta WSYNC
Late    ldy #13         ; a loop of exactly 76 cycles from cycle 0
LDelay  dey
        bne LDelay
        nop
        sta HMOVE
        dex
        bne Late

        ; collisions: P0 at 24, M1 at 29, BL at 98, PF1 over 16-47 and 96-127
        sta WSYNC
        sta HMCLR
        lda #$FF
        sta PF1
        sta WSYNC
        ldx #5
CP0     dex
        bne CP0
        sta RESP0
        sta WSYNC
        ldx #5
CM1     dex
        bne CM1
        nop
        sta RESM1
        sta WSYNC
        ldx #10
CBL     dex
        bne CBL
        sta RESBL
        lda #2
        sta ENAM1
        sta ENABL
        WAIT_LINES 20
        lda #0
        sta ENAM1
        sta ENABL
        sta PF1
        sta GRP0

        ldx #72         ; the late loop's last line ran into the next
Rest    sta WSYNC
        dex
        bne Rest

        lda #2
        sta VBLANK
        ldx #7
Store   lda CXM0P,x
        and #$C0
        sta Latches,x
        dex
        bpl Store
        ldx #29         ; storing took a line
Over    sta WSYNC
        dex
        bne Over
        jmp Frame

        org $FFFC
        .word Start
        .word Start
