; "F4SC": 8 banks of 4 KB and 128 bytes of RAM (write $F000, read $F080).
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 RAM byte 5 read back after writing 0x55 through the write port
;   $81 a read of the write port: the ROM byte beneath it (0xC7)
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
        lda $FFF4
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
        lda $FFF4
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
; bank 2
        SEG bank2
        ORG $2000
        RORG $F000
        .byte $00
        ORG $2005
        RORG $F005
        .byte $C2
        ORG $2100
        RORG $F100
start2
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
        lda $FFF4
        lda $F085
        sta $85
        lda $FE00
        sta $86
        lda #$5A
        sta DONE
halt2
        jmp halt2
        ORG $2E00
        RORG $FE00
        .byte $B2
        ORG $2FFC
        RORG $FFFC
        .word start2, start2
; bank 3
        SEG bank3
        ORG $3000
        RORG $F000
        .byte $00
        ORG $3005
        RORG $F005
        .byte $C3
        ORG $3100
        RORG $F100
start3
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
        lda $FFF4
        lda $F085
        sta $85
        lda $FE00
        sta $86
        lda #$5A
        sta DONE
halt3
        jmp halt3
        ORG $3E00
        RORG $FE00
        .byte $B3
        ORG $3FFC
        RORG $FFFC
        .word start3, start3
; bank 4
        SEG bank4
        ORG $4000
        RORG $F000
        .byte $00
        ORG $4005
        RORG $F005
        .byte $C4
        ORG $4100
        RORG $F100
start4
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
        lda $FFF4
        lda $F085
        sta $85
        lda $FE00
        sta $86
        lda #$5A
        sta DONE
halt4
        jmp halt4
        ORG $4E00
        RORG $FE00
        .byte $B4
        ORG $4FFC
        RORG $FFFC
        .word start4, start4
; bank 5
        SEG bank5
        ORG $5000
        RORG $F000
        .byte $00
        ORG $5005
        RORG $F005
        .byte $C5
        ORG $5100
        RORG $F100
start5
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
        lda $FFF4
        lda $F085
        sta $85
        lda $FE00
        sta $86
        lda #$5A
        sta DONE
halt5
        jmp halt5
        ORG $5E00
        RORG $FE00
        .byte $B5
        ORG $5FFC
        RORG $FFFC
        .word start5, start5
; bank 6
        SEG bank6
        ORG $6000
        RORG $F000
        .byte $00
        ORG $6005
        RORG $F005
        .byte $C6
        ORG $6100
        RORG $F100
start6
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
        lda $FFF4
        lda $F085
        sta $85
        lda $FE00
        sta $86
        lda #$5A
        sta DONE
halt6
        jmp halt6
        ORG $6E00
        RORG $FE00
        .byte $B6
        ORG $6FFC
        RORG $FFFC
        .word start6, start6
; bank 7
        SEG bank7
        ORG $7000
        RORG $F000
        .byte $00
        ORG $7005
        RORG $F005
        .byte $C7
        ORG $7100
        RORG $F100
start7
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
        lda $FFF4
        lda $F085
        sta $85
        lda $FE00
        sta $86
        lda #$5A
        sta DONE
halt7
        jmp halt7
        ORG $7E00
        RORG $FE00
        .byte $B7
        ORG $7FFC
        RORG $FFFC
        .word start7, start7
