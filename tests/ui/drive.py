#!/usr/bin/env python3
"""Drives tiabox in a virtual X server through its desktop keys and checks what it draws.

Usage: drive.py PROGRAM RUNNER HOME FRAMEBUFFER ROMS EXPECTED OUT
  PROGRAM      the tiabox program, started with --scale 1 in HOME (laid out beforehand)
  RUNNER       tiabox-run, for reference pictures of the cartridges loaded
  FRAMEBUFFER  the frame buffer file of Xvfb -fbdir (a 320 x 240 x 24 screen)
  ROMS         the assembled test programs (tia_playfield.bin and tia_objects.bin are used)
  EXPECTED     "digest name" lines for the screens that never change
  OUT          every screen checked is written here as NAME.png (failures as NAME-failed.png)

Each step presses keys and then waits, with a timeout, until the screen shows what it should:
no check depends on how fast the machine is. Screens are compared as the program's RGB565.
"""

import atexit
import os
import re
import subprocess
import sys
import struct
import time
import zipfile
import zlib

import screen
from screen import read_png, png_header

PROGRAM, RUNNER, HOME, FRAMEBUFFER, ROMS, EXPECTED, OUT = sys.argv[1:8]
TIMEOUT = 30          # seconds a step may take before it counts as failed
GAP = 0.3             # between presses: menus ignore a repeated state within 150 ms
TAP = 0.05            # a press; held longer, menus would auto-repeat it

CYAN, ITEM, WHITE, YELLOW, RED = (0, 255, 255), (128, 128, 255), (255, 255, 255), (255, 255, 0), (255, 0, 0)
SLOT_CURSOR = (255, 0, 128)
# The demo's background colours (NTSC $00, $80, $90, $A0) in the rows above its name.
BACKGROUND_BOX = (0, 20, 320, 4)
DEMO_BACKGROUNDS = [(0, 0, 0), (0, 0, 144), (0, 28, 136), (0, 48, 96)]
KEYBOARD_IN_PLAY, KEYBOARD_IN_EDITOR = (160, 25), (170, 90)
THUMBNAIL_AT = (170, 125)

MAIN_ITEMS = [("Save Screenshot :", 5), ("Volume          :", 15), ("Load Slot", 35),
              ("Save Slot", 45), ("Delete Slot", 55), ("Help", 75), ("Load Rom", 95),
              ("New comment", 115), ("Cheats", 125), ("Keyboard", 135), ("Joystick", 145),
              ("Settings", 155), ("Reset Atari", 175), ("Back to Atari", 185), ("Exit", 205)]


def fail(text):
    print(f"FAILED: {text}", flush=True)
    sys.exit(1)


def home(*parts):
    return os.path.join(HOME, *parts)


# ---- what the screen should show --------------------------------------------------------

def load_font():
    source = open(os.path.join(os.path.dirname(__file__), "../../frontend/screen/font_6x10.cxx")).read()
    table = source[source.index("font_6x10[256 * 10] = {"):]
    glyphs = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{2})", table)]
    if len(glyphs) != 2560:
        fail(f"font table has {len(glyphs)} bytes")
    return glyphs


FONT = load_font()
BACKGROUND = read_png(home("background.png"))
HELP_BACKDROP = read_png(home("help.png"))


def text_pixels(x, y, text, colour, backdrop):
    """{(x, y): pixel} of text drawn at (x, y); background pixels show the backdrop, or are
    left out when backdrop is None (text drawn over whatever lies there)."""
    pixels, ink = {}, screen.rgb565(*colour)
    for n, code in enumerate(text.encode("latin-1")):
        for r in range(10):
            bits = FONT[code * 10 + r]
            for k in range(6):
                px, py = x + 6 * n + k, y + r
                if bits >> (5 - k) & 1:
                    pixels[(px, py)] = ink
                elif backdrop is not None:
                    pixels[(px, py)] = backdrop.at(px, py)
    return pixels


def shows_text(x, y, text, colour, backdrop=BACKGROUND):
    expected = text_pixels(x, y, text, colour, backdrop)

    def check(pic):
        wrong = sum(1 for (px, py), v in expected.items() if pic.at(px, py) != v)
        return f"{text!r} not drawn at ({x}, {y}) ({wrong} pixels differ)" if wrong else None
    return check


def shows_picture(x, y, picture, name):
    def check(pic):
        wrong = pic.region(x, y, picture.width, picture.height).differing(picture)
        return f"{name} not at ({x}, {y}) ({wrong} pixels differ)" if wrong else None
    return check


def not_picture(x, y, picture, name):
    def check(pic):
        same = pic.region(x, y, picture.width, picture.height).differing(picture) == 0
        return f"{name} still at ({x}, {y})" if same else None
    return check


class Unexpected(Exception):
    """A check that cannot wait for another screen."""


def shows_help(top):
    """The help viewer from line top of help.txt: 24 rows, each padded to 53 characters."""
    lines = open(home("help.txt"), encoding="utf-8").read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    rows = [(lines[top + i] if top + i < len(lines) else "").rstrip("\r") for i in range(24)]
    # The 24th row, at y = 230, fits the screen and shows whole like the others.
    rows = [row[:53].ljust(53) for row in rows]
    checks = [shows_text(0, 10 * i, row, CYAN, HELP_BACKDROP) for i, row in enumerate(rows)]
    return all_of(*checks)


def shows_wrapped(x, y, text, colour, backdrop=BACKGROUND):
    """Text that the pen wraps back to x one row lower once it reaches 314."""
    per_row = (314 - x + 5) // 6
    rows = [text[i:i + per_row] for i in range(0, len(text), per_row)]
    return all_of(*[shows_text(x, y + 10 * n, row, colour, backdrop) for n, row in enumerate(rows)])


def digest_of(name):
    expected = {}
    for line in open(EXPECTED):
        if line.strip() and not line.startswith("#"):
            value, key = line.split()
            expected[key] = value

    def check(pic):
        got = pic.digest()
        if name not in expected:
            raise Unexpected(f"no expected digest for {name}; this screen's is {got}")
        return None if got == expected[name] else f"digest {got}, expected {expected[name]}"
    return check


def background(colour):
    x, y, w, h = BACKGROUND_BOX

    def check(pic):
        colours = pic.region(x, y, w, h).colours()
        want = screen.rgb565(*colour)
        return None if colours == {want} else f"background {sorted(colours)}, expected {want} {colour}"
    return check


def all_of(*checks):
    def check(pic):
        for c in checks:
            why = c(pic)
            if why:
                return why
        return None
    return check


def keyboard_picture(page, column=1, row=1):
    """The on-screen keyboard as its skin draws it: the page, then the lit cell."""
    skin = home("graphics", "default")
    suffix = "" if (column, row) == (1, 1) else "_t"
    whole = read_png(os.path.join(skin, f"{page}{suffix}.png"))
    lit = read_png(os.path.join(skin, {"keys": "keys_s", "nums": "nums_s"}[page] + ".png"))
    pixels = list(whole.pixels)
    for r in range(64):
        for k in range(64):
            pixels[(43 * row + r) * whole.width + 43 * column + k] = lit.at(64 * column + k, 64 * row + r)
    return screen.Picture(whole.width, whole.height, pixels)


def slot_date(slot, game):
    when = time.localtime(os.stat(home("save", f"sav_{game}_{slot}.sta")).st_mtime)
    return time.strftime("- %d/%m %H:%M:%S", when).ljust(32)


# ---- the program and its keys -----------------------------------------------------------

class Run:
    """One start of the program in HOME."""

    def __init__(self, screen_file, *arguments):
        self.screen = screen_file
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen([PROGRAM, "--scale", "1", *arguments], cwd=HOME, env=env,
                                        stderr=subprocess.PIPE, text=True)
        atexit.register(lambda: self.process.poll() is None and self.process.kill())
        self.window = None

    def focus(self):
        found = subprocess.run(["timeout", str(TIMEOUT), "xdotool", "search", "--sync", "--name", "^tiabox$"],
                               capture_output=True, text=True).stdout.split()
        if not found:
            fail("no tiabox window")
        self.window = found[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)

    def keys(self, *chain):
        """One xdotool command: keydown, keyup and sleep items, so the timing is its own."""
        if self.process.poll() is not None:
            fail(f"the program ended with status {self.process.returncode}")
        time.sleep(GAP)
        subprocess.run(["xdotool", *chain], check=True)

    def tap(self, key, hold=TAP):
        self.keys("keydown", key, "sleep", str(hold), "keyup", key)

    def chord(self, held, key, hold):
        """key pressed while held is down, both for hold seconds."""
        self.keys("keydown", held, "sleep", "0.1", "keydown", key, "sleep", str(hold),
                  "keyup", key, "sleep", "0.1", "keyup", held)

    def expect(self, name, check, timeout=TIMEOUT):
        """Waits until check passes on the screen; keeps the screen as OUT/name.png."""
        deadline = time.monotonic() + timeout
        while True:
            pic = self.screen.grab()
            try:
                why = check(pic)
            except Unexpected as problem:
                time.sleep(1)  # to report the settled screen
                pic = self.screen.grab()
                problem = f"{problem}; a second later {pic.digest()}"
                pic.save_png(os.path.join(OUT, f"{name}-failed.png"))
                fail(f"{name}: {problem} (screen in {OUT}/{name}-failed.png)")
            if why is None:
                pic.save_png(os.path.join(OUT, f"{name}.png"))
                print(f"ok  {name}", flush=True)
                return pic
            if time.monotonic() > deadline or self.process.poll() is not None:
                pic.save_png(os.path.join(OUT, f"{name}-failed.png"))
                fail(f"{name}: {why} (screen in {OUT}/{name}-failed.png)")
            time.sleep(0.05)

    def ends_with(self, status, timeout=TIMEOUT):
        try:
            got = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail(f"the program did not end within {timeout} s")
        if got != status:
            fail(f"the program ended with status {got}, expected {status}")
        print(f"ok  ended with status {status}", flush=True)

    # The main menu: its cursor is the item drawn in cyan.
    def menu_cursor(self, pic):
        for index, (text, y) in enumerate(MAIN_ITEMS):
            names = [text, "View comment"] if text == "New comment" else [text]
            if any(shows_text(10, y, t, CYAN)(pic) is None for t in names):
                return index
        return None

    def go_to(self, wanted):
        """Moves the main menu's cursor to the item, one press at a time."""
        target = [t.rstrip(" :") for t, _ in MAIN_ITEMS].index(wanted)
        for _ in range(len(MAIN_ITEMS)):
            pic = self.expect(f"menu-cursor-{target}", lambda p: None if self.menu_cursor(p) is not None
                              else "no main menu item is selected")
            at = self.menu_cursor(pic)
            if at == target:
                return
            self.tap("Down" if target > at else "Up")
            following = at + (1 if target > at else -1)
            self.expect(f"menu-cursor-{target}", lambda p: None if self.menu_cursor(p) == following
                        else f"cursor on {self.menu_cursor(p)}, expected {following}")
        fail(f"cursor never reached {wanted}")


def wait_for_splash(run):
    """The splash is up for about a second while the program starts (50 button polls 20 ms
    apart), so the screen is sampled in a tight loop from the start: splash.png with the version
    must be seen whole before the main menu's backdrop comes up."""
    splash = read_png(home("splash.png"))
    expected = dict(enumerate(splash.pixels))
    for (x, y), v in text_pixels(140, 224, "1.1.0", (0, 0, 0), None).items():
        expected[y * screen.WIDTH + x] = v
    want = screen.Picture(screen.WIDTH, screen.HEIGHT, [expected[i] for i in range(len(expected))])
    probes = [(x, y) for y in range(5, 240, 23) for x in range(3, 320, 29)
              if splash.at(x, y) not in (BACKGROUND.at(x, y), 0)][:40]
    menu_probes = [(x, y) for y in range(226, 240, 3) for x in range(3, 320, 11)
                   if BACKGROUND.at(x, y) not in (splash.at(x, y), 0)][:20]
    if len(probes) < 20 or len(menu_probes) < 10:
        fail("splash.png is too close to black or to the menu's backdrop to be told apart")
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline and run.process.poll() is None:
        if all(screen.rgb565(*run.screen.raw(x, y)) == splash.at(x, y) for x, y in probes):
            pic = run.screen.grab()
            if pic.differing(want) == 0:
                pic.save_png(os.path.join(OUT, "splash.png"))
                print("ok  splash", flush=True)
                return
        if all(screen.rgb565(*run.screen.raw(x, y)) == BACKGROUND.at(x, y) for x, y in menu_probes):
            run.screen.grab().save_png(os.path.join(OUT, "splash-failed.png"))
            fail("the main menu came up before the splash was seen")
    fail("the splash never appeared")


def reference_picture(rom, name):
    path = os.path.join(OUT, f"{name}-reference.png")
    subprocess.run([RUNNER, "--frames", "120", "--png", path, rom], check=True, stdout=subprocess.DEVNULL)
    return read_png(path)


# ---- the suite --------------------------------------------------------------------------

def main():
    playfield, objects = os.path.join(ROMS, "tia_playfield.bin"), os.path.join(ROMS, "tia_objects.bin")
    with open(playfield, "rb") as src, open(home("roms", "playfield.bin"), "wb") as dst:
        dst.write(src.read())
    with zipfile.ZipFile(home("roms", "objects.zip"), "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("readme.txt", "Our own test program of the TIA's objects.\n")
        archive.write(objects, "Objects.a26")
    playfield_picture = reference_picture(playfield, "playfield")
    objects_picture = reference_picture(objects, "objects")
    if BACKGROUND.region(*BACKGROUND_BOX).colours() & {screen.rgb565(*c) for c in DEMO_BACKGROUNDS}:
        fail("the menu's backdrop shares a colour with the game's background rows")
    fb = screen.Screen(FRAMEBUFFER)
    # Below the thumbnail the main menu shows only its backdrop.
    on_main_menu = shows_picture(0, 226, BACKGROUND.region(0, 226, 320, 14), "the main menu's backdrop")

    # First start: the menus, playing, a slot, a screenshot, a comment, the exit.
    run = Run(fb)
    wait_for_splash(run)
    run.focus()
    run.expect("main-menu", digest_of("main-menu"))

    run.tap("l")
    run.expect("settings", digest_of("settings"))
    run.tap("a")
    run.expect("main-menu", digest_of("main-menu"))

    run.go_to("Joystick")
    run.tap("x")
    run.expect("joystick", digest_of("joystick"))
    run.tap("a")
    run.expect("joystick-left", all_of(on_main_menu, shows_text(10, 145, "Joystick", CYAN)))

    run.go_to("Help")
    run.tap("x")
    run.expect("help", shows_help(0))
    if len(open(home("help.txt"), encoding="utf-8").read().split("\n")[23].strip()) < 2:
        fail("help.txt's 24th line is too short to show the last row whole")
    print("ok  help's 24th row drawn whole", flush=True)
    run.tap("Down")
    run.expect("help-scrolled", shows_help(1))
    run.tap("Escape")
    run.expect("help-left", all_of(on_main_menu, shows_text(10, 75, "Help", CYAN)))

    # Playing: the console's SELECT switch (b) steps the demo's background colour.
    run.tap("Escape")
    run.expect("play", background(DEMO_BACKGROUNDS[0]))
    run.tap("b")
    run.expect("play-select-1", background(DEMO_BACKGROUNDS[1]))
    run.tap("b")
    run.expect("play-select-2", background(DEMO_BACKGROUNDS[2]))

    # The on-screen keyboard over the game: L turns to the digit page, whose SELECT key (DOWN
    # held, Y) works the console's switch. The keyboard samples the buttons every 150 ms.
    run.tap("Return")
    run.expect("keyboard", shows_picture(*KEYBOARD_IN_PLAY, keyboard_picture("keys"), "the letter page"))
    run.tap("l", hold=0.3)
    run.expect("keyboard-digits", shows_picture(*KEYBOARD_IN_PLAY, keyboard_picture("nums"), "the digit page"))
    run.chord("Down", "y", hold=0.4)
    run.expect("keyboard-select", all_of(background(DEMO_BACKGROUNDS[3]),
               shows_picture(*KEYBOARD_IN_PLAY, keyboard_picture("nums"), "the digit page")))
    run.tap("Return", hold=0.3)
    run.expect("keyboard-closed", all_of(background(DEMO_BACKGROUNDS[3]),
               not_picture(*KEYBOARD_IN_PLAY, keyboard_picture("nums"), "the keyboard")))

    # Saving slot 0: its date (the state file's time) and its thumbnail, the game at half size.
    run.tap("Escape")
    run.expect("menu-again", all_of(on_main_menu, shows_text(10, 75, "Help", CYAN)))
    run.go_to("Save Slot")
    run.tap("x")
    run.expect("slot-saved-message", shows_text(90, 110, "File saved !", YELLOW))
    state, picture = home("save", "sav_default_0.sta"), home("save", "sav_default_0.png")
    if png_header(picture) != (140, 100, 8, 2):
        fail(f"slot picture header {png_header(picture)}")
    thumbnail = read_png(picture)
    run.expect("slot-saved", all_of(shows_text(100, 35, slot_date(0, "default"), SLOT_CURSOR),
                                    shows_picture(*THUMBNAIL_AT, thumbnail, "the slot's thumbnail")))
    if thumbnail.region(0, 2, 140, 6).colours() != {screen.rgb565(*DEMO_BACKGROUNDS[3])}:
        fail("the slot's thumbnail does not show the game's background")
    print(f"ok  {state} and its 140 x 100 thumbnail", flush=True)

    # A screenshot: the menu closes and the tenth frame drawn is written.
    run.go_to("Save Screenshot")
    run.tap("x")
    run.expect("screenshot-play", background(DEMO_BACKGROUNDS[3]))
    shot = home("scr", "screenshot_0.png")
    deadline = time.monotonic() + TIMEOUT
    while True:
        try:  # complete once it reads as a whole picture
            shot_picture = read_png(shot)
            break
        except (OSError, ValueError, TypeError, IndexError, zlib.error, struct.error):
            if time.monotonic() > deadline:
                fail(f"{shot} was not written")
            time.sleep(0.1)
    if png_header(shot) != (320, 240, 8, 2):
        fail(f"{shot}: header {png_header(shot)}, expected 320 x 240, 8-bit RGB")
    if shot_picture.region(*BACKGROUND_BOX).colours() != {screen.rgb565(*DEMO_BACKGROUNDS[3])}:
        fail(f"{shot} does not show the game")
    print(f"ok  {shot}", flush=True)
    run.tap("Escape")
    run.expect("screenshot-counter", shows_text(120, 5, "1   ", CYAN))

    # The comment editor, typing with its on-screen keyboard, whose page is still the digits.
    run.go_to("New comment")
    run.tap("x")
    empty = all_of(shows_picture(2, 0, HELP_BACKDROP.region(2, 0, 318, 240), "the empty editor"),
                   shows_picture(0, 11, HELP_BACKDROP.region(0, 11, 2, 229), "the empty editor"))
    run.expect("editor", empty)
    run.tap("Return")
    run.expect("editor-keyboard", shows_picture(*KEYBOARD_IN_EDITOR, keyboard_picture("nums"), "the digit page"))
    run.tap("l")
    run.expect("editor-letters", shows_picture(*KEYBOARD_IN_EDITOR, keyboard_picture("keys"), "the letter page"))
    run.tap("a")
    typed = shows_text(1, 0, "m", CYAN, HELP_BACKDROP)
    run.expect("editor-typed", typed)
    run.tap("Escape")
    run.expect("editor-keyboard-closed", all_of(typed, shows_picture(
        *KEYBOARD_IN_EDITOR, HELP_BACKDROP.region(*KEYBOARD_IN_EDITOR, 150, 150), "the backdrop")))
    run.tap("Escape")
    run.expect("comment-saved", all_of(on_main_menu, shows_text(10, 115, "View comment", CYAN)))
    comment = open(home("txt", "default.txt"), "rb").read()
    if comment != b"m\r\n":
        fail(f"txt/default.txt holds {comment!r}")
    print("ok  txt/default.txt holds the comment", flush=True)

    run.go_to("Exit")
    run.tap("x")
    run.expect("exit-confirm", shows_text(90, 110, "press X to confirm !", RED))
    run.tap("x")
    run.ends_with(0)

    # Second start in the same home: the slot is found again and loaded.
    run = Run(fb)
    wait_for_splash(run)
    run.focus()
    run.expect("restart-menu", all_of(
        on_main_menu, shows_text(10, 95, "Load Rom", CYAN), shows_text(10, 115, "View comment", ITEM),
        shows_text(100, 35, slot_date(0, "default"), SLOT_CURSOR),
        shows_picture(*THUMBNAIL_AT, thumbnail, "the slot's thumbnail")))
    run.go_to("Load Slot")
    run.tap("x")
    run.expect("slot-loaded-message", shows_text(90, 110, "File loaded !", YELLOW))
    run.expect("slot-loaded", background(DEMO_BACKGROUNDS[3]))

    # Cartridges through the file requester: an archive, then a plain image.
    run.tap("Escape")
    run.expect("menu-after-slot", all_of(on_main_menu, shows_text(10, 35, "Load Slot", CYAN)))
    run.go_to("Load Rom")
    run.tap("x")
    run.expect("requester", digest_of("requester"))
    run.tap("Down")
    run.expect("requester-zip", digest_of("requester-zip"))
    run.tap("x")
    run.expect("zip-loaded-message", shows_text(90, 110, "File loaded !", YELLOW))
    run.expect("zip-playing", shows_picture(0, 0, objects_picture, "tiabox-run's picture of Objects.a26"))
    run.tap("Escape")
    run.expect("zip-menu", all_of(on_main_menu, shows_text(10, 95, "Load Rom", CYAN),
                                  shows_text(300 - 6 * 13, 5, "Game: Objects", WHITE),
                                  shows_text(100, 35, "- empty".ljust(32), SLOT_CURSOR)))
    run.tap("x")
    run.expect("requester-again", digest_of("requester-zip"))
    run.tap("Down")
    run.expect("requester-plain", digest_of("requester-plain"))
    run.tap("x")
    run.expect("plain-loaded-message", shows_text(90, 110, "File loaded !", YELLOW))
    run.expect("plain-playing", shows_picture(0, 0, playfield_picture, "tiabox-run's picture of playfield.bin"))
    run.tap("Escape")
    run.expect("plain-menu", digest_of("plain-menu"))

    # A 0-byte image fails to load: the message, and the game that ran goes on with its name.
    # Its comment is the requester's bottom line, at (10, 230).
    open(home("roms", "zzz_empty.bin"), "wb").close()
    with open(home("txt", "zzz_empty.txt"), "w") as note:
        note.write("Nothing in it: it must not load.\n")
    game_title = shows_text(300 - 6 * 15, 5, "Game: playfield", WHITE)
    run.tap("x")
    run.expect("requester-on-plain", shows_text(0, 15 + 10 * 2, "playfield.bin".ljust(28), CYAN, HELP_BACKDROP))
    run.tap("Down")
    run.expect("requester-comment", all_of(
        shows_text(0, 15 + 10 * 3, "zzz_empty.bin".ljust(28), CYAN, HELP_BACKDROP),
        shows_text(10, 230, " Nothing in it: it must not load. ", YELLOW, HELP_BACKDROP)))
    run.tap("x")
    run.expect("failed-load-message", all_of(shows_text(90, 110, "Can't load file !", RED), game_title))
    run.expect("failed-load-menu", all_of(on_main_menu, shows_text(10, 95, "Load Rom", CYAN), game_title))
    run.go_to("Back to Atari")
    run.tap("x")
    run.expect("failed-load-still-playing",
               shows_picture(0, 0, playfield_picture, "tiabox-run's picture of playfield.bin"))
    run.tap("Escape")
    run.expect("plain-menu-after-failed-load", all_of(on_main_menu, game_title))
    run.go_to("Exit")
    run.tap("x")
    run.expect("plain-exit-confirm", digest_of("plain-exit-confirm"))
    run.tap("x")
    run.ends_with(0)

    # A bad cartridge named on the command line: the terminal's message is the first menu's too,
    # and the title says that nothing is loaded.
    run = Run(fb, "roms/zzz_empty.bin")
    run.focus()
    terminal = "ERROR: Empty cartridge image roms/zzz_empty.bin ..."
    run.expect("bad-argument-menu", all_of(
        on_main_menu, shows_wrapped(90, 110, terminal, RED),
        shows_text(300 - 6 * 14, 5, "No game loaded", WHITE)))
    run.tap("a")
    run.expect("bad-argument-menu-pressed", all_of(
        on_main_menu, shows_picture(90, 110, BACKGROUND.region(90, 110, 80, 10), "the backdrop")))
    run.go_to("Exit")
    run.tap("x")
    run.expect("bad-argument-exit-confirm", shows_text(90, 110, "press X to confirm !", RED))
    run.tap("x")
    run.ends_with(0)
    errors = run.process.stderr.read()
    if terminal not in errors:
        fail(f"the terminal was told {errors!r}")
    print("ok  the terminal had the same message", flush=True)

    # A truncated keyboard skin, an optional picture: the program still reaches its menu and the
    # game, and the on-screen keyboard only says that it has no skin.
    keys_png = home("graphics", "default", "keys.png")
    with open(keys_png, "rb") as whole:
        skin = whole.read()
    with open(keys_png, "wb") as cut:
        cut.write(skin[:100])
    run = Run(fb)
    run.focus()
    run.expect("broken-skin-menu", on_main_menu)
    run.tap("Escape")
    run.expect("broken-skin-play", background(DEMO_BACKGROUNDS[0]))
    run.tap("Return")
    no_skin = "No keyboard skin could be loaded !"
    run.expect("broken-skin-keyboard", shows_text((320 - 6 * len(no_skin)) // 2, 115, no_skin, RED, None))
    run.tap("Return")
    run.tap("Escape")
    run.expect("broken-skin-back-in-menu", on_main_menu)
    run.go_to("Exit")
    run.tap("x")
    run.tap("x")
    run.ends_with(0)
    with open(keys_png, "wb") as whole:
        whole.write(skin)
    print("All window checks passed.", flush=True)


if __name__ == "__main__":
    main()
