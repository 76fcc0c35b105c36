; "UA": 2 banks of 4 KB selected by accesses to 0x0220 and 0x0240.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 bank id at start (0xB0)
;   $81 after a read of $0240 (0xB1)
;   $82 after a write to $0220 (0xB0)
;   $84 what the TIA answered at $0240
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
        lda $0240
        sta $84
        lda $FE00
        sta $81
        sta $0220
        lda $FE00
        sta $82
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
        lda $0240
        sta $84
        lda $FE00
        sta $81
        sta $0220
        lda $FE00
        sta $82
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
