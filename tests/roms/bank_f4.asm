; "F4": 8 banks of 4 KB, the same code in each.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 bank id of the start bank (0xB7)
;   $81 bank id after a read of $FFF4 (0xB0)
;   $82 bank id after a write to $FFF6 (0xB2)
;   $83 bank id after a read of $FFFB (0xB7)
;   $84 bank id after a read of $BFF9 (0xB5)
        include "tiabox.h"
        include "banks.h"

        MAC F4_STEPS
        lda $FE00
        sta $80
        lda $FFF4
        lda $FE00
        sta $81
        sta $FFF6
        lda $FE00
        sta $82
        lda $FFFB
        lda $FE00
        sta $83
        lda $BFF9
        lda $FE00
        sta $84
        ENDM

        TEST_BANKS 8, $100, F4_STEPS, 0
