; "MB": 16 banks of 4 KB; every access to 0xFFF0 advances to the next.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 bank id at start (0xB1)
;   $81 after three reads of $FFF0 (0xB4)
;   $82 after twelve more: wrapped to bank 0 (0xB0)
;   $83 after a write (0xB1)
        include "tiabox.h"
        include "banks.h"

        MAC MB_STEPS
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
        ENDM

        TEST_BANKS 16, $100, MB_STEPS, 0
