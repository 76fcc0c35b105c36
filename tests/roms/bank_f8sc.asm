; "F8SC": 2 banks of 4 KB and 128 bytes of RAM (write $F000, read $F080).
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 RAM byte 5 read back after writing 0x55 through the write port
;   $81 a read of the write port: the ROM byte beneath it (0xC1)
;   $82 RAM byte 5 again: unchanged by that read (0x55)
;   $83 RAM byte 5 after a write to the read port: unchanged (0x55)
;   $84 the last RAM byte (0xAA)
;   $85 RAM byte 5 after switching to bank 0: the RAM is shared (0x55)
;   $86 bank id after the switch (0xB0)
        include "tiabox.h"
DONE    = $FF

; bank 0
        SEG bank0
        ORG $0000
        RORG $F000
        .byte $00
        ORG $0005
        RORG $F005
        .byte $C0
        ORG $0100
        RORG $F100
start0
        sei
        cld
        ldx #$FF
        txs
        lda #$55
        sta $F005
        lda $F085
        sta $80
        lda $F005
        sta $81
        lda $F085
        sta $82
        lda #$11
        sta $F085
        lda $F085
        sta $83
        lda #$AA
        sta $F07F
        lda $F0FF
        sta $84
        lda $FFF8
        lda $F085
        sta $85
        lda $FE00
        sta $86
        lda #$5A
        sta DONE
halt0
        jmp halt0
        ORG $0E00
        RORG $FE00
        .byte $B0
        ORG $0FFC
        RORG $FFFC
        .word start0, start0
; bank 1
        SEG bank1
        ORG $1000
        RORG $F000
        .byte $00
        ORG $1005
        RORG $F005
        .byte $C1
        ORG $1100
        RORG $F100
start1
        sei
        cld
        ldx #$FF
        txs
        lda #$55
        sta $F005
        lda $F085
        sta $80
        lda $F005
        sta $81
        lda $F085
        sta $82
        lda #$11
        sta $F085
        lda $F085
        sta $83
        lda #$AA
        sta $F07F
        lda $F0FF
        sta $84
        lda $FFF8
        lda $F085
        sta $85
        lda $FE00
        sta $86
        lda #$5A
        sta DONE
halt1
        jmp halt1
        ORG $1E00
        RORG $FE00
        .byte $B1
        ORG $1FFC
        RORG $FFFC
        .word start1, start1
