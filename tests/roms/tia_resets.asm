; Position resets in the 8 extra blank clocks after an HMOVE, on a 262-line NTSC frame. From
; line 38 on, 20 bands of 8 lines: a line that shows nothing but the band's object, a line
; that resets it (the STA ending on cycle 22 or 24 without HMOVE, or on 23, 24 or 25 after an
; HMOVE ending on cycle 3; all motion values 0), then six lines that show where it landed.
; The bands go RESP0, RESM0, RESM1, RESBL, five each. Lines 198-208: a racing game's trees:
; player 1 put at 68 (RESP1 on cycle 43, then HMOVE with HMP1 = $E0), then HMOVE on cycle 3,
; RESP0 ending on cycle 24 and HMP0 = $70 on cycle 27; HMOVE again and HMP0 = 0 on cycle 41;
; HMOVE on lines 203-206 and none on 207-208; player 0 has three medium copies, the third of
; which lies exactly on player 1.

        include "tiabox.h"

        seg.u Variables
        org $80
Scratch ds 1

; {1} cycles (2 or more), in NOPs and one 3-cycle read for an odd count.
        MAC SLEEP
.cycles SET {1}
        IF .cycles & 1
        bit Scratch
.cycles SET .cycles - 3
        ENDIF
        REPEAT .cycles / 2
        nop
        REPEND
        ENDM

; A band: only the object enabled by writing {2} to {1} shows; {3} is written by an STA ending
; on cycle {4} of the next line, after an HMOVE ending on cycle 3 when {5} is 1.
        MAC BAND
        sta WSYNC
        lda #0
        sta GRP0
        sta GRP1
        sta ENAM0
        sta ENAM1
        sta ENABL
        lda #{2}
        sta {1}
        sta WSYNC
        IF {5}
        sta HMOVE
        SLEEP {4}-6
        ELSE
        SLEEP {4}-3
        ENDIF
        sta {3}
        ldx #6
.show   sta WSYNC
        dex
        bne .show
        ENDM

; The five bands of one object.
        MAC BANDS
        BAND {1}, {2}, {3}, 22, 0
        BAND {1}, {2}, {3}, 24, 0
        BAND {1}, {2}, {3}, 23, 1
        BAND {1}, {2}, {3}, 24, 1
        BAND {1}, {2}, {3}, 25, 1
        ENDM

        seg Code
        org $F000
Start   CLEAR_MACHINE
        lda #$1C
        sta COLUP0
        lda #$86
        sta COLUP1
        lda #$C8
        sta COLUPF
        lda #$02
        sta COLUBK

Frame   VERTICAL_SYNC
        sta HMCLR
        WAIT_LINES 37
        lda #0
        sta VBLANK

        BANDS GRP0, $FF, RESP0
        BANDS ENAM0, 2, RESM0
        BANDS ENAM1, 2, RESM1
        BANDS ENABL, 2, RESBL

        sta WSYNC       ; line 198: both players, player 0 in three medium copies
        lda #0
        sta ENAM0
        sta ENAM1
        sta ENABL
        lda #6
        sta NUSIZ0
        lda #$FF
        sta GRP0
        sta GRP1
        sta WSYNC       ; line 199: player 1 at 66
        SLEEP 40
        sta RESP1
        lda #$E0
        sta HMP1
        sta WSYNC       ; line 200: player 1 moved to 68
        sta HMOVE
        sta HMCLR
        sta WSYNC       ; line 201
        sta HMOVE
        lda #$70
        SLEEP 16
        sta RESP0
        sta HMP0
        sta WSYNC       ; line 202: player 0 moved 7 to the left
        sta HMOVE
        lda #0
        SLEEP 33
        sta HMP0
        ldx #4
Trees   sta WSYNC       ; lines 203-206
        sta HMOVE
        dex
        bne Trees
        WAIT_LINES 3    ; lines 207-208 without HMOVE

        lda #2
        sta VBLANK
        lda #0
        sta GRP0
        sta GRP1
        sta NUSIZ0
        WAIT_LINES 50
        jmp Frame

        org $FFFC
        .word Start
        .word Start
