; "F8": 2 banks of 4 KB, the same code in each.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 bank id of the start bank (0xB1)
;   $81 bank id after a read of $FFF8 (0xB0)
;   $82 bank id after a write to $FFF9 (0xB1)
;   $83 bank id after a read of $DFF8 (0xB0)
        include "tiabox.h"
        include "banks.h"

        MAC F8_STEPS
        lda $FE00
        sta $80
        lda $FFF8
        lda $FE00
        sta $81
        sta $FFF9
        lda $FE00
        sta $82
        lda $DFF8
        lda $FE00
        sta $83
        ENDM

        TEST_BANKS 2, $100, F8_STEPS, 0
