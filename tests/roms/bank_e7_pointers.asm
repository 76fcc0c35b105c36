; "E7" (layout as bank_e7) that selects its RAM blocks only through a pointer or an index on
; $FFE0, never by an absolute access to $FFE8-$FFEB; each slice select $FFE0-$FFE7 is read once,
; and none of F6's hot spots ($FFF6-$FFF9) is touched. Slice s (0 to 6) holds its id 0x70 + s
; at offset $7F0 and a colour at $7F1.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the id in segment 0 at start (0x70)
;   $81-$86 the ids after reads of $FFE1 to $FFE6 (0x71 to 0x76)
;   $87 the 1 KB RAM (slice 7, a read of $FFE7) read back after writing 0xA5 (0xA5)
;   $88 RAM block 1, selected by LDA (BLOCK1),Y, read back after 0x5C went to block 1 and 0x3C
;       to block 0, each selected by LDA $FFE0,X (0x5C)
;   $89 RAM block 0, selected by LDA (BLOCK0,X) (0x3C)
;   $8A the id after a read of $FFE0: slice 0 again (0x70)
; Then draws 262-line frames; each selects the next of slices 0 to 6 with LDA $FFE0,X for its
; background colour, and keeps the slice number in RAM block 2.
        include "tiabox.h"
DONE    = $FF
BLOCK1  = $90                   ; pointer to $FFE9
BLOCK0  = $92                   ; pointer to $FFE8

        SEG slices
SLICE   SET 0
        REPEAT 7
        ORG SLICE * $800
        .byte $00
        ORG SLICE * $800 + $7F0
        .byte $70 + SLICE, $16 + SLICE * $20
SLICE   SET SLICE + 1
        REPEND

        SEG code
        ORG $3A00
        RORG $FA00
start   CLEAN_START
        lda $F7F0
        sta $80
        lda $FFE1
        lda $F7F0
        sta $81
        lda $FFE2
        lda $F7F0
        sta $82
        lda $FFE3
        lda $F7F0
        sta $83
        lda $FFE4
        lda $F7F0
        sta $84
        lda $FFE5
        lda $F7F0
        sta $85
        lda $FFE6
        lda $F7F0
        sta $86
        lda $FFE7
        lda #$A5
        sta $F000
        lda $F400
        sta $87
        ldx #9
        lda $FFE0,x
        lda #$5C
        sta $F800
        ldx #8
        lda $FFE0,x
        lda #$3C
        sta $F800
        lda #$E9
        sta BLOCK1
        lda #$E8
        sta BLOCK0
        lda #$FF
        sta BLOCK1 + 1
        sta BLOCK0 + 1
        ldy #0
        lda (BLOCK1),y
        lda $F900
        sta $88
        ldx #0
        lda (BLOCK0,x)
        lda $F900
        sta $89
        lda $FFE0
        lda $F7F0
        sta $8A
        ldx #10
        lda $FFE0,x
        lda #0
        sta $F800
        lda #$5A
        sta DONE
frame   lda #2
        sta VBLANK
        VSYNC_NEXT_LINE
        ldx $F900
        inx
        cpx #7
        bcc slice
        ldx #0
slice   stx $F800
        lda $FFE0,x
        lda $F7F1
        sta COLUBK
        WAIT_LINES 37
        lda #0
        sta VBLANK
        WAIT_LINES 192
        lda #2
        sta VBLANK
        WAIT_LINES 29
        jmp frame
        ORG $3FFC
        RORG $FFFC
        .word start, start
