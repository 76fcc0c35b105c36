#ifndef RUN_SETTINGS_HXX
#define RUN_SETTINGS_HXX

// The run options' defaults, their menu and the per-game ".set" file. The options themselves
// are in options.hxx, which the frame buffer and the sound output read.

void settings_menu();
// Kept between visits.
extern int settings_menu_cursor;
// The defaults of every run option but the frame skip; the screenshot counter after the newest
// screenshot on the card and the CPU clock 400 applied.
void reset_settings();
// The menu's working copy to the live options; the frame-skip countdown restarts and the CPU
// clock is applied.
void commit_settings();
// Reads the file when it opens, then restarts the skip counter under its bound and applies the
// CPU clock; always 0.
int load_set_file(const char* path);
// 0 on success, 1 when the file cannot be written.
int save_set_file(const char* path);

#endif
