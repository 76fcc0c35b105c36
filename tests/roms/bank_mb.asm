; "MB": 16 banks of 4 KB; every access to 0xFFF0 advances to the next.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 bank id at start (0xB1)
;   $81 after three reads of $FFF0 (0xB4)
;   $82 after twelve more: wrapped to bank 0 (0xB0)
;   $83 after a write (0xB1)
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
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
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
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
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
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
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
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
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
        ORG $4100
        RORG $F100
start4
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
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
        ORG $5100
        RORG $F100
start5
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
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
        ORG $6100
        RORG $F100
start6
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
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
        ORG $7100
        RORG $F100
start7
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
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
; bank 8
        SEG bank8
        ORG $8000
        RORG $F000
        .byte $00
        ORG $8100
        RORG $F100
start8
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
        lda #$5A
        sta DONE
halt8
        jmp halt8
        ORG $8E00
        RORG $FE00
        .byte $B8
        ORG $8FFC
        RORG $FFFC
        .word start8, start8
; bank 9
        SEG bank9
        ORG $9000
        RORG $F000
        .byte $00
        ORG $9100
        RORG $F100
start9
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
        lda #$5A
        sta DONE
halt9
        jmp halt9
        ORG $9E00
        RORG $FE00
        .byte $B9
        ORG $9FFC
        RORG $FFFC
        .word start9, start9
; bank 10
        SEG bank10
        ORG $A000
        RORG $F000
        .byte $00
        ORG $A100
        RORG $F100
start10
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
        lda #$5A
        sta DONE
halt10
        jmp halt10
        ORG $AE00
        RORG $FE00
        .byte $BA
        ORG $AFFC
        RORG $FFFC
        .word start10, start10
; bank 11
        SEG bank11
        ORG $B000
        RORG $F000
        .byte $00
        ORG $B100
        RORG $F100
start11
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
        lda #$5A
        sta DONE
halt11
        jmp halt11
        ORG $BE00
        RORG $FE00
        .byte $BB
        ORG $BFFC
        RORG $FFFC
        .word start11, start11
; bank 12
        SEG bank12
        ORG $C000
        RORG $F000
        .byte $00
        ORG $C100
        RORG $F100
start12
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
        lda #$5A
        sta DONE
halt12
        jmp halt12
        ORG $CE00
        RORG $FE00
        .byte $BC
        ORG $CFFC
        RORG $FFFC
        .word start12, start12
; bank 13
        SEG bank13
        ORG $D000
        RORG $F000
        .byte $00
        ORG $D100
        RORG $F100
start13
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
        lda #$5A
        sta DONE
halt13
        jmp halt13
        ORG $DE00
        RORG $FE00
        .byte $BD
        ORG $DFFC
        RORG $FFFC
        .word start13, start13
; bank 14
        SEG bank14
        ORG $E000
        RORG $F000
        .byte $00
        ORG $E100
        RORG $F100
start14
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
        lda #$5A
        sta DONE
halt14
        jmp halt14
        ORG $EE00
        RORG $FE00
        .byte $BE
        ORG $EFFC
        RORG $FFFC
        .word start14, start14
; bank 15
        SEG bank15
        ORG $F000
        RORG $F000
        .byte $00
        ORG $F100
        RORG $F100
start15
        sei
        cld
        ldx #$FF
        txs
        lda $FE00
        sta $80
        lda $FFF0
        lda $FFF0
        lda $FFF0
        lda $FE00
        sta $81
        ldy #12
        lda $FFF0
        dey
        bne *-4
        lda $FE00
        sta $82
        sta $FFF0
        lda $FE00
        sta $83
        lda #$5A
        sta DONE
halt15
        jmp halt15
        ORG $FE00
        RORG $FE00
        .byte $BF
        ORG $FFFC
        RORG $FFFC
        .word start15, start15
