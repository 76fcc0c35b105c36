; Supercharger multi-load. Three 256-byte pages that the test lays out on a tape:
;   page 0  load 0's code, run at $F100 from RAM bank 0 (configuration $06: bank 0 below the
;           ROM, writes on). It stores $AB through the data latch, reads it back and asks the
;           boot program for load 1.
;   page 1  load 1's code, run at $F100 from RAM bank 2 (configuration $08: bank 2 below,
;           bank 0 above). It finds load 0's byte in bank 0 and reads a data page from bank 1.
;   page 2  load 1's data page, for bank 1 page 3.
; Results go to RIOT RAM from $A0 (the boot program clears $81-$9D); $AF = $D0 at the end.
        include "tiabox.h"

LOADNUM = $FA           ; the load the boot program's entry at $F800 asks for
DONE    = $AF

        seg code

        org $0000
        rorg $F100
Load0   ldx #0
        lda $F0AB       ; latch $AB
        nop
        lda $F323,x     ; the fifth distinct access: $AB lands at bank 0 offset $323
        lda $F323
        sta $A0
        lda Mark0
        sta $A1
        lda #1
        sta LOADNUM
        jmp $F800
Mark0   .byte $5C

        org $0100
        rorg $F100
Load1   lda $FB23       ; bank 0 above: the byte load 0 stored
        sta $A2
        lda $80         ; the configuration the boot program started us with
        sta $A3
        lda $F018       ; latch $18: bank 2 below, bank 1 above
        lda $FFF8
        lda $FB00       ; bank 1, page 3
        sta $A4
        lda $FBFF
        sta $A5
        lda Mark1
        sta $A6
        lda #$D0
        sta DONE
Halt    jmp Halt
Mark1   .byte $3A

        org $0200
        rorg $0000
I       SET 0
        REPEAT 256
        .byte (I * 11 + 5) & $FF
I       SET I + 1
        REPEND
