; "F8" with bank 0 (the image's first half) assembled at $F000 and bank 1 at $D000, switched
; only by executing code that sits on the hot spots, never by a load or store of $1FF8/$1FF9:
;   bank 1 -> 0: JSR $DFF6. The JMP at $xFF6 takes its high byte from $xFF8, whose fetch selects
;                bank 0, so it lands on far0 with bank 0's byte there.
;   bank 0 -> 1: JMP $FFF9. The opcode fetch selects bank 1, whose byte there is an RTS.
; Bank 1's byte at $FF8 and bank 0's at $FF9 are never seen on the cartridge; they hold 0 (BRK).
; Bank 1 calls its own subroutines at $Dxxx with JSR, as a program assembled there does.
; Reports what it saw in RIOT RAM from 0x80 on and writes 0x5A to 0xFF when done:
;   $80 the bank id at start (0xB1: the cartridge starts in bank 1)
;   $81 the bank id that far0 sees (0xB0)
;   $82 the colour far0 returns from bank 0's table, read by a call within bank 0 (0x0C)
;   $83 the bank id after the RTS at bank 1's $FF9 (0xB1)
;   $84 a marker from a subroutine of bank 1 (0xD1)
; Then draws 262-line frames, each calling far0 for its background colour.
        include "tiabox.h"
DONE    = $FF
Frame   = $90

        SEG bank0
        ORG $0000
        RORG $F000
start0  CLEAN_START             ; powered up in bank 0: go on at bank 1's start
        lda #>(start1 - 1)
        pha
        lda #<(start1 - 1)
        pha
        jmp $FFF9
; Called from bank 1: the bank id in Y and this frame's colour in A; then back.
far0    ldy $FE00
        jsr colour0
        jmp $FFF9
colour0 lda Frame
        and #$07
        tax
        lda colours,x
        rts
colours .byte $0C, $1C, $2C, $3C, $4C, $5C, $6C, $7C
        ORG $0E00
        RORG $FE00
        .byte $B0
        ORG $0FF6
        RORG $FFF6
        jmp far0                ; its high byte, at $FFF8, is always read from bank 0
        .byte $00               ; $FFF9: never seen
        .word 0
        .word start0, start0

        SEG bank1
        ORG $1000
        RORG $D000
start1  CLEAN_START
        ldx #$FD                ; the stack below the done marker, which the frames keep
        txs
        lda #0
        sta Frame
        lda $DE00
        sta $80
        jsr $DFF6
        sty $81
        sta $82
        lda $DE00
        sta $83
        jsr mark
        lda #$5A
        sta DONE
frame   lda #2
        sta VBLANK
        VSYNC_NEXT_LINE
        jsr $DFF6
        sta COLUBK
        inc Frame
        ldx #37
        jsr lines
        lda #0
        sta VBLANK
        lda #$AA
        sta PF1
        ldx #192
        jsr lines
        lda #2
        sta VBLANK
        lda #0
        sta PF1
        ldx #29
        jsr lines
        jmp frame
; X whole lines.
lines   sta WSYNC
        dex
        bne lines
        rts
mark    lda #$D1
        sta $84
        rts
        ORG $1E00
        RORG $DE00
        .byte $B1
        ORG $1FF6
        RORG $DFF6
        .byte $4C, <far0        ; JMP far0: the same low byte as bank 0's
        .byte $00               ; $DFF8: never seen, its fetch selects bank 0
        rts                     ; $DFF9
        .word 0
        .word start1, start1
