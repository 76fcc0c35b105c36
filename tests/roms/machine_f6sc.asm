; A 16K program in the F6SC scheme that switches banks as often as bank-switched games do in
; play: every fourth visible line moves on to the next bank (48 selects a frame, reads of
; $1FF6-$1FF9). Each bank has its own colour table at the same address, so the picture shows
; which bank drew each band of lines; the cartridge RAM (write $F000, read $F080) carries the
; frame count and a playfield byte from bank to bank.

        include "tiabox.h"

        seg.u Variables
        org $80
Frame   ds 1
Bank    ds 1

RAM_W   = $F000
RAM_R   = $F080

        MAC BANK                ; {1}: bank number
        seg Code
        org {1} * $1000
        rorg $F000
        ds 256, $C0 + {1}       ; beneath the RAM ports: one fill byte
Start{1}
        CLEAR_MACHINE
        lda #$5A
        sta COLUP0
        lda #$01
        sta CTRLPF
        sta RAM_W               ; RAM byte 0: the frame count, byte 1: playfield
        sta RAM_W + 1

Frame{1}
        lda #2
        sta VBLANK
        VSYNC_NEXT_LINE
        lda #43
        sta TIM64T
        inc Frame
        lda RAM_R
        clc
        adc #1
        sta RAM_W
Wait{1} lda INTIM
        bne Wait{1}
        sta WSYNC
        sta VBLANK
        ldy #192
Line{1} sta WSYNC
        lda Colours{1},y
        sta COLUBK
        eor RAM_R
        sta COLUPF
        lda RAM_R + 1
        sta PF1
        sta GRP0
        tya
        and #3
        bne Same{1}
        lda RAM_R + 1           ; rotate the playfield byte on each select
        asl
        adc #0
        sta RAM_W + 1
        lda Bank
        clc
        adc #1
        and #3
        sta Bank
        tax
        lda $FFF6,x             ; continue in the next bank, at the same address
Same{1} dey
        bne Line{1}
        sta WSYNC
        lda #2
        sta VBLANK
        lda #0
        sta PF1
        sta GRP0
        lda #35
        sta TIM64T
Over{1} lda INTIM
        bne Over{1}
        jmp Frame{1}

        org {1} * $1000 + $0E00
        rorg $FE00
Colours{1}                      ; a bank's own colours: hue from the bank, light from the line
I       SET 0
        REPEAT 256
        .byte ({1} * $40 + $10 + (I & $0E)) & $FF
I       SET I + 1
        REPEND
        org {1} * $1000 + $0FFC
        rorg $FFFC
        .word Start{1}
        .word Start{1}
        ENDM

        BANK 0
        BANK 1
        BANK 2
        BANK 3
