; "FE": two 4 KB banks chosen by address line A13 on every access; code runs in both. As on
; the cartridge, the program crosses banks with JSR and RTS, whose addresses pass through the
; stack at $01FE/$01FF.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the id at $F800, A13 set: the image's first half (0xFA)
;   $81 the id at $D800, A13 clear: the second half (0xFB)
;   $82 a marker written by code running at $D280 in the second half, called from $D200 (0xEE)
        include "tiabox.h"
DONE    = $FF

        SEG first
        ORG $0000
        RORG $F000
start   CLEAN_START
        lda $F800
        sta $80
        lda $D800
        sta $81
        jsr far
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $0800
        RORG $F800
        .byte $FA
        ORG $0FFC
        RORG $FFFC
        .word start, start

        SEG second
        ORG $1000
        RORG $D000
        .byte $00
        ORG $1200
        RORG $D200
far     jsr mark
        rts
        ORG $1280
        RORG $D280
mark    lda #$EE
        sta $82
        rts
        ORG $1800
        RORG $D800
        .byte $FB
        ORG $1FFF
        .byte $00
