; Players and missiles on a 262-line NTSC frame. The first 128 visible lines are eight bands,
; one per NUSIZ mode: player 0 at 24 and a reflected player 1 at 84 draw a shape that changes
; every line; in odd bands player 1 is vertically delayed (one line late). Then 32 bands of two
; lines show missile 0 with every copy mode and size, missile 1 and the ball of every size.

        include "tiabox.h"

        seg.u Variables
        org $80
Band    ds 1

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
        lda #$08
        sta REFP1

Frame   VERTICAL_SYNC
        ; positions: RESP0 at cycle 29 (24), RESP1 at 49 (84), RESM0 at 29 (23),
        ; RESM1 at 49 (83), RESBL at 59 (113)
        sta WSYNC
        ldx #5
P0      dex
        bne P0
        sta RESP0
        sta WSYNC
        ldx #9
P1      dex
        bne P1
        sta RESP1
        sta WSYNC
        ldx #5
M0      dex
        bne M0
        sta RESM0
        sta WSYNC
        ldx #9
M1      dex
        bne M1
        sta RESM1
        sta WSYNC
        ldx #11
BL      dex
        bne BL
        sta RESBL
        WAIT_LINES 32
        lda #0
        sta VBLANK

        ldy #0
PBand   sta WSYNC
        sty NUSIZ0
        sty NUSIZ1
        tya
        and #1
        sta VDELP1
        ldx #14
PLine   sta WSYNC
        lda Shape,x
        sta GRP0
        sta GRP1
        dex
        bne PLine
        sta WSYNC
        lda #0
        sta GRP1
        sta GRP0
        sta GRP1
        iny
        cpy #8
        bne PBand

        lda #0
        sta Band
        lda #2
        sta ENAM0
        sta ENAM1
        sta ENABL
MBand   sta WSYNC
        lda Band
        sta NUSIZ0
        and #$30
        sta NUSIZ1
        sta CTRLPF
        sta WSYNC
        lda Band
        clc
        adc #1
        sta Band
        and #$08
        beq Same
        lda Band
        clc
        adc #8
        sta Band
Same    lda Band
        cmp #$40
        bne MBand
        lda #0
        sta ENAM0
        sta ENAM1
        sta ENABL

        lda #2
        sta VBLANK
        WAIT_LINES 30
        jmp Frame

Shape   .byte $00, $18, $3C, $7E, $FF, $81, $C3, $E7, $F0, $0F, $AA, $55
        .byte $80, $C0, $E0, $F0, $F8, $FC, $FE, $FF, $01, $03, $07

        org $FFFC
        .word Start
        .word Start
