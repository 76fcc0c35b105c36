; "E0": eight 1 KB slices in four segments; segment 3 always shows slice 7, where the code runs.
; Each slice holds the id 0xE0 + slice at its offset $3F0 (slice 7 also at $380).
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80-$82 the ids in segments 0, 1, 2 at start (0xE4, 0xE5, 0xE6)
;   $83 segment 0 after a read of $FFE3 (0xE3)
;   $84 segment 1 after a write to $FFE8 (0xE0)
;   $85 segment 2 after a read of $FFF7 (0xE7)
;   $86 segment 3, the id at $FF80 (0xE7)
        include "tiabox.h"
DONE    = $FF

        SEG slices
SLICE   SET 0
        REPEAT 7
        ORG SLICE * $400
        .byte $00
        ORG SLICE * $400 + $3F0
        .byte $E0 + SLICE
SLICE   SET SLICE + 1
        REPEND

        SEG code
        ORG $1C00
        RORG $FC00
start   CLEAN_START
        lda $F3F0
        sta $80
        lda $F7F0
        sta $81
        lda $FBF0
        sta $82
        lda $FFE3
        lda $F3F0
        sta $83
        sta $FFE8
        lda $F7F0
        sta $84
        lda $FFF7
        lda $FBF0
        sta $85
        lda $FF80
        sta $86
        lda #$5A
        sta DONE
halt    jmp halt
        ORG $1F80
        RORG $FF80
        .byte $E7
        ORG $1FF0
        RORG $FFF0
        .byte $E7
        ORG $1FFC
        RORG $FFFC
        .word start, start
