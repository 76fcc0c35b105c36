; "CV": a 4096-byte image: the RAM's first contents (1 KB) and the 2 KB ROM at $F800.
; The RAM is read at $F000-$F3FF and written at $F400-$F7FF.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 RAM byte 0 from the image (0xCA)
;   $81 RAM byte 1 read back after writing 0x77 (0x77)
;   $82 a read of the write port $F401: the ROM byte at offset $401 (0x9C)
;   $83 RAM byte 1 after a write to the read port: unchanged (0x77)
        include "tiabox.h"
DONE    = $FF

        SEG ram
        ORG $0000
        .byte $CA

        SEG code
        ORG $0800
        RORG $F800
start   CLEAN_START
        lda $F000
        sta $80
        lda #$77
        sta $F401
        lda $F001
        sta $81
        lda $F401
        sta $82
        lda #$00
        sta $F001
        lda $F001
        sta $83
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $0C01
        RORG $FC01
        .byte $9C
        ORG $0FFC
        RORG $FFFC
        .word start, start
