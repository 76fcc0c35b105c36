; DPC cartridge: the random register, a display fetcher with its flag window, the unused
; functions, music amplitude and a program-bank switch. Results go to RIOT RAM from $80;
; $9F holds $D0 when the program has finished.
        include "tiabox.h"

RANDOM0 = $1000         ; function 0, fetchers 0-3: random number
MUSIC   = $1004         ; function 0, fetchers 4-7: music amplitude
DATA0   = $1008         ; function 1: display byte
DATAF3  = $1013         ; function 2, fetcher 3: display byte AND flag
NONE3   = $101B         ; function 3, fetcher 3: reads 0
FLAG3   = $103B         ; function 7, fetcher 3: flag
FLAG5   = $103D
FLAG7   = $103F
TOP0    = $1040
BOTTOM3 = $104B
LOW0    = $1050
HIGH0   = $1058
RESETRN = $1070
BANK0   = $1FF8
BANK1   = $1FF9
DONE    = $9F

        seg code

; Program bank 0 (image bytes 0-4095).
        org $0000
        rorg $F000
        ds $100, $EA
Bank0
        lda Marker0
        sta $8D
        lda #$D0
        sta DONE
Halt    jmp Halt
Marker0 .byte $C3

        org $0F00
        rorg $FF00
        lda BANK0
        jmp Bank0       ; reached in bank 0 right after the switch
        org $0FFC
        rorg $FFFC
        .word $FF00, $FF00

; Program bank 1 (image bytes 4096-8191), the start bank.
        org $1000
        rorg $F000
        ds $100, $EA
Start   CLEAN_START

        lda RANDOM0
        sta $80
        lda RANDOM0+1
        sta $81
        sta RESETRN
        lda RANDOM0+2
        sta $82

        lda #$10
        sta TOP0
        lda #$00
        sta LOW0
        sta HIGH0
        ldx #0
Fetch   lda DATA0
        sta $83,x
        inx
        cpx #4
        bne Fetch

        lda #$20
        sta TOP0+3
        lda #$1E
        sta BOTTOM3
        lda #$22
        sta LOW0+3
        lda #$01
        sta HIGH0+3     ; fetcher 3 counter = $122
        lda NONE3
        sta $87
        lda DATAF3
        sta $88
        lda FLAG3
        sta $89
        lda DATAF3
        sta $8A
        lda DATAF3
        sta $8B

        lda #$40
        sta TOP0+5
        sta TOP0+7
        lda #$10
        sta HIGH0+5     ; music mode on for fetchers 5 and 7
        sta HIGH0+7
        sta LOW0+5      ; the low byte becomes the top
        sta LOW0+7
        lda FLAG5
        lda FLAG7
        lda MUSIC
        sta $8C

        jmp $FF00

        org $1F00
        rorg $FF00
        lda BANK0
        jmp Bank0
        org $1FFC
        rorg $FFFC
        .word Start, Start

; Display ROM (image bytes 8192-10239).
        org $2000
        rorg $0000
I       SET 0
        REPEAT 2048
        .byte (I * 37 + 11) & $FF
I       SET I + 1
        REPEND
