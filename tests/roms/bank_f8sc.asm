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
        include "banks.h"

RAM_READ = $F080
RAM_LAST = $7F
SWITCH0  = $FFF8

        TEST_BANKS 2, $100, SC_STEPS, 1
