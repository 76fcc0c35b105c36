; "F6": 4 banks of 4 KB, the same code in each.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 bank id of the start bank (0xB0)
;   $81 bank id after a read of $FFF9 (0xB3)
;   $82 bank id after a read of $FFF7 (0xB1)
;   $83 bank id after a write to $FFF8 (0xB2)
;   $84 bank id after a read of $1FF6 (0xB0)
        include "tiabox.h"
        include "banks.h"

        MAC F6_STEPS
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
        ENDM

        TEST_BANKS 4, $100, F6_STEPS, 0
