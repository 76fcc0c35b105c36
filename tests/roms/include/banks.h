/* Builds the image of a bank-switched test cartridge. TEST_BANKS expands a steps macro such as
   SC_STEPS at the same address in each bank, so when a hotspot swaps the bank mid-step, execution
   carries on with the next instruction. SC_STEPS leaves the bytes it reads at $80-$86 for checking
   once DONE is marked. */
; Frame of the multi-bank test programs. Every 4 KB bank runs at $F000-$FFFF with the
; same code, keeps its id ($B0 + bank number) at $FE00 and its reset vector at $FFFC,
; so the program can tell which bank is mapped in whichever one the cartridge starts in.
DONE    = $FF

; TEST_BANKS banks, code offset, steps macro, mark
; Lays out that many banks, each running the steps macro from $F000 + code offset,
; then writing 0x5A to DONE and halting. With mark 1 the first 256 bytes of each bank, the
; ROM beneath the RAM ports, are all $C0 + bank number, as the fill of a RAM-carrying image.
        MAC TEST_BANKS
BANK    SET 0
        REPEAT {1}
        /* ORG places the bytes in the image, RORG sets the address they run at: bank 2 lies at
           $2000 but runs at $F000. */
        ORG BANK * $1000
        RORG $F000
        IF {4}
        ds 256, $C0 + BANK
        ELSE
        .byte $00
        ENDIF
        ORG BANK * $1000 + {2}
        /* The code offset must clear the bytes above, since ORG cannot move backwards: at least
           $100 with mark 1, at least 1 otherwise. */
        RORG $F000 + {2}
        /* The stack starts at $FF, which is DONE itself, so a push in the steps overwrites it
           until the final store. */
        CLEAN_START
        {3}
        lda #$5A
        sta DONE
        jmp *
        ORG BANK * $1000 + $E00
        RORG $FE00
        .byte $B0 + BANK
        ORG BANK * $1000 + $FFC
        RORG $FFFC
        .word $F000 + {2}, $F000 + {2}
/* The two vectors end at $FFF, so the next bank follows without a gap. */
BANK    SET BANK + 1
        REPEND
        ENDM

; SC_STEPS: the extra-RAM checks shared by the "SC" schemes. The program defines
; RAM_READ (read port of RAM byte 0), RAM_LAST (last RAM byte) and SWITCH0 (hotspot of bank 0).
        MAC SC_STEPS
        lda #$55
        sta $F005
        lda RAM_READ + 5
        sta $80
        lda $F005
        sta $81
        lda RAM_READ + 5
        sta $82
        lda #$11
        sta RAM_READ + 5
        lda RAM_READ + 5
        sta $83
        lda #$AA
        sta $F000 + RAM_LAST
        lda RAM_READ + RAM_LAST
        sta $84
        lda SWITCH0
        lda RAM_READ + 5
        sta $85
        lda $FE00
        sta $86
        ENDM
