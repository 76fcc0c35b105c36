; "UA": 2 banks of 4 KB selected by accesses to 0x0220 and 0x0240.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 bank id at start (0xB0)
;   $81 after a read of $0240 (0xB1)
;   $82 after a write to $0220 (0xB0)
;   $84 what the TIA answered at $0240
        include "tiabox.h"
        include "banks.h"

        MAC UA_STEPS
        lda $FE00
        sta $80
        lda $0240
        sta $84
        lda $FE00
        sta $81
        sta $0220
        lda $FE00
        sta $82
        ENDM

        TEST_BANKS 2, $100, UA_STEPS, 0
