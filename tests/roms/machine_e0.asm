; An 8K program in the E0 scheme that selects slices as often as a game drawing from several
; segments: on the visible lines, segment 0 gets a new slice every 4th line, segment 1 every
; 8th and segment 2 every 16th, each on a line of its own (84 selects a frame, through 0x1FE0-0x1FF7). Each line shows
; one byte of each segment (background, playfield, playfield colour), so the picture shows
; which slice each segment held. The code runs in segment 3, which always shows slice 7.

        include "tiabox.h"

        seg.u Variables
        org $80
Frame   ds 1

        seg Slices
SLICE   SET 0
        REPEAT 7
        org SLICE * $400
I       SET 0
        REPEAT 256
        .byte (SLICE * $20 + (I & $1E)) & $FF
I       SET I + 1
        REPEND
SLICE   SET SLICE + 1
        REPEND

        seg Code
        org $1C00
        rorg $FC00
Start   CLEAR_MACHINE
        lda $FFE0               ; slices 0, 1 and 2 in segments 0, 1 and 2
        lda $FFE9
        sta $FFF2

Vsync   lda #2
        sta VBLANK
        VSYNC_NEXT_LINE
        lda #43
        sta TIM64T
        inc Frame
Wait    lda INTIM
        bne Wait
        sta WSYNC
        sta VBLANK
        ldy #192
Line    sta WSYNC
        lda $F000,y
        sta COLUBK
        lda $F400,y
        sta PF1
        lda $F800,y
        sta COLUPF
        tya
        and #3
        bne Seg1
        tya
        lsr
        lsr
        and #7
        tax
        lda $FFE0,x             ; segment 0: the next slice
Seg1    tya
        and #7
        cmp #2
        bne Seg2
        tya
        lsr
        lsr
        lsr
        eor #5
        and #7
        tax
        lda $FFE8,x             ; segment 1
Seg2    tya
        and #15
        cmp #6
        bne Same
        tya
        lsr
        lsr
        lsr
        lsr
        eor #3
        and #7
        tax
        lda $FFF0,x             ; segment 2
Same    dey
        bne Line
        sta WSYNC
        lda #2
        sta VBLANK
        lda #0
        sta PF1
        lda #35
        sta TIM64T
Over    lda INTIM
        bne Over
        jmp Vsync

        org $1FFC
        rorg $FFFC
        .word Start
        .word Start
