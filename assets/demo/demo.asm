; tiabox's start-up cartridge: an attract screen with the program's name in playfield
; graphics, a sprite that wanders by itself until the joystick takes over, and a tune.
;   joystick  moves the sprite (it wanders again after about four seconds without input)
;   fire      flashes the sprite and adds a noise burst
;   select    steps the background colour
;   reset     starts over
; 4K, NTSC, 262 scanlines per frame.

        include "tiabox.h"

ZONE_LINES  = 112               ; height of the sprite's play area
SPRITE_ROWS = 8                 ; each row drawn on two scanlines
MAX_X       = 152
MAX_Y       = ZONE_LINES - 2 * SPRITE_ROWS
IDLE_FRAMES = 240               ; frames without input before the sprite wanders again
NOTE_GAP    = 2                 ; silent frames at the end of each note

        seg.u Variables
        org $80
PosX        ds 1
PosY        ds 1
StepX       ds 1                ; wandering direction: 1 or $FF
StepY       ds 1
Idle        ds 1                ; frames since the last joystick input, saturating
SpriteColor ds 1
Background  ds 1                ; index into BackgroundColors
PrevSwitch  ds 1                ; SWCHB of the previous frame, for select edges
NoteIndex   ds 1
NoteTimer   ds 1
Frame       ds 1

        seg Code
        org $F000

Start   CLEAR_MACHINE
        jsr NewGame

Frame_  lda #2
        sta VBLANK
        sta WSYNC
        sta VSYNC               ; three lines of VSYNC
        sta WSYNC
        sta WSYNC
        sta WSYNC
        lda #0
        sta VSYNC
        lda #43                 ; 37 lines of vertical blank
        sta TIM64T

        inc Frame
        jsr ReadSwitches
        jsr ReadJoystick
        jsr Wander
        jsr PlayTune
        jsr PositionSprite

WaitVB  lda INTIM
        bne WaitVB
        sta WSYNC
        sta VBLANK              ; A = 0: picture on

; ---- the picture: a gap, the name (40 lines), a gap, the sprite zone, the ground, a gap
        ldx #14
        jsr BlankLines

        ldx #39
TextLine
        sta WSYNC               ;  0
        lda TextColor,x         ;  4
        sta COLUPF              ;  7
        lda #0                  ;  9
        sta PF0                 ; 12  left PF0 is always empty
        lda TextPF1L,x          ; 16
        sta PF1                 ; 19  before cycle 28, where left PF1 starts
        lda TextPF2L,x          ; 23
        sta PF2                 ; 26  before cycle 38
        lda TextPF0R,x          ; 30
        ldy TextPF1R,x          ; 34
        sta PF0                 ; 37  right PF0: after 28, before 49
        lda TextPF2R,x          ; 41
        nop                     ; 43
        nop                     ; 45
        sty PF1                 ; 48  right PF1: after 39, before 54
        nop                     ; 50
        nop                     ; 52
        nop                     ; 54
        sta PF2                 ; 57  right PF2: after 49, before 65
        dex                     ; 59
        bpl TextLine            ; 62

        sta WSYNC
        lda #0
        sta PF0
        sta PF1
        sta PF2
        ldx #13
        jsr BlankLines

        lda SpriteColor
        sta COLUP0
        ldx #0
        lda #0
SpriteLine                      ; each line shows the graphics worked out on the one before
        sta WSYNC               ;  0
        sta GRP0                ;  3
        inx                     ;  5
        txa                     ;  7
        sec                     ;  9
        sbc PosY                ; 12
        cmp #2 * SPRITE_ROWS    ; 14
        bcs NoSprite            ; 16
        lsr                     ; 18
        tay                     ; 20
        lda SpriteShape,y       ; 24
        bne NextLine            ; 27 (every row has a pixel)
NoSprite
        lda #0
NextLine
        cpx #ZONE_LINES
        bne SpriteLine

        sta WSYNC
        lda #0
        sta GRP0
        lda #$C4                ; the ground: a green playfield band
        sta COLUPF
        lda #$F0
        sta PF0
        lda #$FF
        sta PF1
        sta PF2
        ldx #4
        jsr BlankLines
        lda #0
        sta PF0
        sta PF1
        sta PF2
        ldx #8
        jsr BlankLines

; ---- overscan: 30 lines
        lda #2
        sta WSYNC
        sta VBLANK
        lda #35
        sta TIM64T
WaitOS  lda INTIM
        bne WaitOS
        jmp Frame_

; Waits for X more scanline starts.
BlankLines
        sta WSYNC
        dex
        bne BlankLines
        rts

NewGame lda #76
        sta PosX
        lda #40
        sta PosY
        lda #1
        sta StepX
        sta StepY
        lda #IDLE_FRAMES
        sta Idle
        lda #$1E
        sta SpriteColor
        lda #0
        sta Background
        sta NoteIndex
        sta NoteTimer
        lda #$FF
        sta PrevSwitch
        rts

; Reset starts over; select steps the background on each press.
ReadSwitches
        lda SWCHB
        lsr
        bcs NoReset
        jsr NewGame
NoReset lda SWCHB
        tay
        and #$02
        bne NoSelect
        lda PrevSwitch
        and #$02
        beq NoSelect
        lda Background
        clc
        adc #1
        and #7
        sta Background
NoSelect
        sty PrevSwitch
        ldx Background
        lda BackgroundColors,x
        sta COLUBK
        rts

; Left joystick: SWCHA bits 7-4 are right, left, down, up, 0 when pushed.
ReadJoystick
        lda SWCHA
        and #$F0
        cmp #$F0
        beq NoStick
        ldy #0
        sty Idle
        asl
        bcs NotRight
        jsr MoveRight
NotRight
        asl
        bcs NotLeft
        jsr MoveLeft
NotLeft asl
        bcs NotDown
        jsr MoveDown
NotDown asl
        bcs Fire
        jsr MoveUp
        jmp Fire
NoStick ldy Idle
        cpy #IDLE_FRAMES
        beq Fire
        inc Idle
Fire    lda INPT4               ; bit 7 is 0 while the button is held
        bmi NoFire
        lda Frame               ; flash: a new colour every four frames
        lsr
        lsr
        and #7
        tax
        lda FlashColors,x
        sta SpriteColor
        lda #8
        sta AUDC1
        sta AUDV1
        lda #4
        sta AUDF1
        rts
NoFire  lda #0
        sta AUDV1
        rts

MoveRight
        pha
        lda PosX
        cmp #MAX_X
        bcs MR1
        inc PosX
MR1     pla
        rts
MoveLeft
        pha
        lda PosX
        beq ML1
        dec PosX
ML1     pla
        rts
MoveDown
        pha
        lda PosY
        cmp #MAX_Y
        bcs MD1
        inc PosY
MD1     pla
        rts
MoveUp  pha
        lda PosY
        beq MU1
        dec PosY
MU1     pla
        rts

; Without input the sprite bounces around its play area.
Wander  lda Idle
        cmp #IDLE_FRAMES
        bne WanderDone
        lda PosX
        bne WX1
        ldy #1
        sty StepX
WX1     cmp #MAX_X
        bcc WX2
        ldy #$FF
        sty StepX
WX2     clc
        adc StepX
        sta PosX
        lda PosY
        bne WY1
        ldy #1
        sty StepY
WY1     cmp #MAX_Y
        bcc WY2
        ldy #$FF
        sty StepY
WY2     clc
        adc StepY
        sta PosY
WanderDone
        rts

; Channel 0 plays Melody: pairs of AUDF0 value and length in frames, ending with 0.
PlayTune
        lda NoteTimer
        bne Sounding
        ldx NoteIndex
        lda Melody+1,x
        bne NextNote
        ldx #0                  ; the end: from the top
        lda Melody+1
NextNote
        sta NoteTimer
        lda Melody,x
        sta AUDF0
        inx
        inx
        stx NoteIndex
        lda #4                  ; pure tone
        sta AUDC0
Sounding
        dec NoteTimer
        lda NoteTimer
        cmp #NOTE_GAP
        lda #0
        bcc SetVolume
        lda #6
SetVolume
        sta AUDV0
        rts

; Horizontal position PosX for player 0, coarse by RESP0 timing, fine by HMOVE.
PositionSprite
        lda PosX
        sta WSYNC
        sec
Divide  sbc #15
        bcs Divide
        eor #7
        asl
        asl
        asl
        asl
        sta HMP0
        sta RESP0
        sta WSYNC
        sta HMOVE
        rts

        align 256
; Text tables, indexed by scanline from 39 (top) down to 0; each of the five rows of the
; letters shows for eight scanlines. Pixel 5 of the 40 playfield pixels starts the word.
        MAC TEXTROWS            ; the five rows of a register, bottom row first
        REPEAT 8
        .byte {1}
        REPEND
        REPEAT 8
        .byte {2}
        REPEND
        REPEAT 8
        .byte {3}
        REPEND
        REPEAT 8
        .byte {4}
        REPEND
        REPEAT 8
        .byte {5}
        REPEND
        ENDM

TextPF1L  TEXTROWS $33, $31, $31, $31, $7B
TextPF2L  TEXTROWS $4B, $49, $79, $49, $33
TextPF0R  TEXTROWS $70, $90, $70, $90, $70
TextPF1R  TEXTROWS $32, $4A, $49, $4A, $32
TextPF2R  TEXTROWS $02, $02, $01, $02, $02
TextColor TEXTROWS $36, $38, $3A, $3C, $3E

SpriteShape
        .byte %00111100
        .byte %01111110
        .byte %11011011
        .byte %11111111
        .byte %11111111
        .byte %10111101
        .byte %01000010
        .byte %00111100

FlashColors                     ; never the sprite's own yellow
        .byte $4E, $8E, $CE, $0E, $6E, $AE, $3E, $EE

BackgroundColors
        .byte $00, $80, $90, $A0, $02, $50, $60, $C0

; AUDF0 values for AUDC0 = 4 (about 15.7 kHz / (AUDF0 + 1)) and lengths in frames.
Melody  .byte 29, 12, 23, 12, 19, 12, 23, 12
        .byte 29, 12, 23, 12, 19, 24, 14, 24
        .byte 17, 12, 19, 12, 23, 12, 26, 12
        .byte 29, 36, 0, 0

        org $FFFC
        .word Start
        .word Start
