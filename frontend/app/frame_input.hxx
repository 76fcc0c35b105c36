#ifndef FRAME_INPUT_HXX
#define FRAME_INPUT_HXX

// The per-frame input step: the first call opens the main menu; afterwards cheats, then the
// buttons, delivering presses at once and releases one frame later.
void frame_input();
void handle_key(int index, bool pressed);
void send_key(int id, bool pressed);
// Whether the game is to go back this frame: the rewind key held (or, on the desktop, Backspace)
// while the setting allows it.
bool rewind_wanted();
// Paddles to 500000, every edge and shift flag cleared.
void reset_input_state();
// Forgets that the first frame has passed (tests and a new run).
void reset_frame_input();

#endif
