; "MC": a 4 KB image becomes ROM blocks 124-127, each holding its number (0x7C-0x7F) at
; offset 0. The code runs in block 127, which every slot shows at power-on.
; Stores to $3C-$3F set the slots' blocks: bit 7 set a ROM block, clear a RAM block (written
; through the slot's lower 512 bytes, read through the upper 512).
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 slot 0 after storing $FC to $3C: ROM block 124 (0x7C)
;   $81 slot 1 after storing $FE to $3D: ROM block 126 (0x7E)
;   $82 RAM block 3 in slot 2, read back after writing 0x99 (0x99)
;   $83 a read of its write port (0x00)
;   $84 the RAM byte after that read: cleared (0x00)
;   $85 INPT4 read through the taken-over TIA page: the TIA's answer
        include "tiabox.h"
DONE    = $FF

        SEG blocks
        ORG $0000
        .byte $7C
        ORG $0400
        .byte $7D
        ORG $0800
        .byte $7E

        SEG code
        ORG $0C00
        RORG $FC00
        .byte $7F
start   CLEAN_START
        lda #$FF
        sta $3F
        lda #$FC
        sta $3C
        lda $F000
        sta $80
        lda #$FE
        sta $3D
        lda $F400
        sta $81
        lda #$03
        sta $3E
        lda #$99
        sta $F810
        lda $FA10
        sta $82
        lda $F810
        sta $83
        lda $FA10
        sta $84
        lda INPT4
        sta $85
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $0FFC
        RORG $FFFC
        .word start, start
