; An 8K program in the F8 scheme: each frame's picture is drawn by one bank and the next
; frame by the other (a read of $1FF8 selects bank 0, $1FF9 bank 1). Both banks draw
; both players, a missile and an asymmetric playfield on every line, like a game kernel.

        include "tiabox.h"

        seg.u Variables
        org $80
Frame   ds 1
Temp    ds 1

        MAC BANK                ; {1}: bank number, {2}: hotspot of the other bank
        seg Code
        org {1} * $1000
        rorg $F000
Start{1}
        CLEAR_MACHINE
        lda #$5A
        sta COLUP0
        lda #$C6
        sta COLUP1
        lda #$34
        sta COLUPF
        lda #$20
        sta ENAM0

Frame{1}
        lda #2
        sta VBLANK
        VSYNC_NEXT_LINE
        lda #43
        sta TIM64T
        inc Frame
        lda Frame
        sta WSYNC
        and #$07
        tax
Coarse{1}
        dex
        bpl Coarse{1}
        sta RESP0
        sta RESP1
        sta RESM0
Wait{1} lda INTIM
        bne Wait{1}
        sta WSYNC
        sta VBLANK
        ldy #192
Line{1} sta WSYNC
        tya
        clc
        adc Frame
        sta GRP0
        eor #$FF
        sta GRP1
        lda Stripes{1},y
        sta PF0
        sta PF1
        lda Stripes{1}+1,y
        sta PF2
        lda Stripes{1}+2,y
        sta PF1
        lda #{1} * $80 + $02
        sta COLUBK
        dey
        bne Line{1}
        sta WSYNC
        lda #2
        sta VBLANK
        lda #0
        sta GRP0
        sta GRP1
        sta PF0
        sta PF1
        sta PF2
        lda #35
        sta TIM64T
Over{1} lda INTIM
        bne Over{1}
        lda {2}                 ; continue in the other bank, at the same address
        jmp Frame{1}
        ENDM

        MAC TABLES              ; {1}: bank number
        org {1} * $1000 + $0F00
        rorg $FF00
Stripes{1}                      ; playfield stripes, the same in both banks
        REPEAT 50
        .byte $AA, $55, $CC, $33
        REPEND
        org {1} * $1000 + $0FFC
        rorg $FFFC
        .word Start{1}
        .word Start{1}
        ENDM

        BANK 0, $1FF9
        TABLES 0
        BANK 1, $1FF8
        TABLES 1
