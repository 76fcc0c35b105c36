; Register addresses of the TIA and the RIOT, for our own 2600 test programs.
        processor 6502

; TIA write registers
VSYNC   = $00
VBLANK  = $01
WSYNC   = $02
RSYNC   = $03
NUSIZ0  = $04
NUSIZ1  = $05
COLUP0  = $06
COLUP1  = $07
COLUPF  = $08
COLUBK  = $09
CTRLPF  = $0A
REFP0   = $0B
REFP1   = $0C
PF0     = $0D
PF1     = $0E
PF2     = $0F
RESP0   = $10
RESP1   = $11
RESM0   = $12
RESM1   = $13
RESBL   = $14
AUDC0   = $15
AUDC1   = $16
AUDF0   = $17
AUDF1   = $18
AUDV0   = $19
AUDV1   = $1A
GRP0    = $1B
GRP1    = $1C
ENAM0   = $1D
ENAM1   = $1E
ENABL   = $1F
HMP0    = $20
HMP1    = $21
HMM0    = $22
HMM1    = $23
HMBL    = $24
VDELP0  = $25
VDELP1  = $26
VDELBL  = $27
RESMP0  = $28
RESMP1  = $29
HMOVE   = $2A
HMCLR   = $2B
CXCLR   = $2C

; TIA read registers
CXM0P   = $00
CXM1P   = $01
CXP0FB  = $02
CXP1FB  = $03
CXM0FB  = $04
CXM1FB  = $05
CXBLPF  = $06
CXPPMM  = $07
INPT0   = $08
INPT1   = $09
INPT2   = $0A
INPT3   = $0B
INPT4   = $0C
INPT5   = $0D

; RIOT
SWCHA   = $280
SWACNT  = $281
SWCHB   = $282
SWBCNT  = $283
INTIM   = $284
TIMINT  = $285
TIM1T   = $294
TIM8T   = $295
TIM64T  = $296
T1024T  = $297

; Start-up: interrupts off, binary arithmetic, the stack at the top of RAM.
        MAC CLEAN_START
        sei
        cld
        ldx #$FF
        txs
        ENDM

; Start-up that also clears RAM and the TIA registers: $FF down to $00 get 0, and the stack
; pointer ends at $FF.
        MAC CLEAR_MACHINE
        sei
        cld
        ldx #0
        txa
.clear  dex
        txs
        pha
        bne .clear
        ENDM

; Three lines of VSYNC from here; A holds 2.
        MAC VSYNC_LINES
        sta VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC
        ENDM

; A frame's start: VBLANK on, then three lines of VSYNC.
        MAC VERTICAL_SYNC
        lda #2
        sta VBLANK
        VSYNC_LINES
        ENDM

; Three lines of VSYNC from the start of the next line; A holds 2.
        MAC VSYNC_NEXT_LINE
        sta WSYNC
        VSYNC_LINES
        ENDM

; {1} whole lines, counted down in X.
        MAC WAIT_LINES
        ldx #{1}
.line   sta WSYNC
        dex
        bne .line
        ENDM
