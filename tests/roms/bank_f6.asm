; "F6": 4 banks of 4 KB, the same code in each.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 bank id of the start bank (0xB0)
;   $81 bank id after a read of $FFF9 (0xB3)
;   $82 bank id after a read of $FFF7 (0xB1)
;   $83 bank id after a write to $FFF8 (0xB2)
;   $84 bank id after a read of $1FF6 (0xB0)
        include "tiabox.h"
DONE    = $FF

; bank 0
        SEG bank0
        ORG $0000
        RORG $F000
        .byte $00
        ORG $0100
        RORG $F100
start0
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF9
        lda $FE00
        sta $81
        lda $FFF7
        lda $FE00
        sta $82
        sta $FFF8
        lda $FE00
        sta $83
        lda $1FF6
        lda $FE00
        sta $84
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
        ORG $1100
        RORG $F100
start1
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF9
        lda $FE00
        sta $81
        lda $FFF7
        lda $FE00
        sta $82
        sta $FFF8
        lda $FE00
        sta $83
        lda $1FF6
        lda $FE00
        sta $84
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
        ORG $2100
        RORG $F100
start2
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF9
        lda $FE00
        sta $81
        lda $FFF7
        lda $FE00
        sta $82
        sta $FFF8
        lda $FE00
        sta $83
        lda $1FF6
        lda $FE00
        sta $84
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
        ORG $3100
        RORG $F100
start3
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF9
        lda $FE00
        sta $81
        lda $FFF7
        lda $FE00
        sta $82
        sta $FFF8
        lda $FE00
        sta $83
        lda $1FF6
        lda $FE00
        sta $84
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
