// Plays the web build in Debian's chromium through playwright-core and checks its screens.
// Usage: node drive.js URL CHROMIUM PROFILE NATIVE_BUILD EXPECTED OUT
//   NATIVE_BUILD  a native build: tools/tiabox-run for reference pictures, roms/ for the programs
//   EXPECTED      "digest name" lines of the native program's screens (tests/ui/expected.md5)
//   OUT           every screen checked is written here as NAME.png (failures as NAME-failed.png)
// Screens are compared as the program's RGB565, read from the canvas; every step waits, with a
// timeout, for the screen it should bring.
'use strict';

const { chromium } = require('playwright-core');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');

const [URL, CHROMIUM, PROFILE, NATIVE, EXPECTED, OUT] = process.argv.slice(2);
const WIDTH = 320, HEIGHT = 240;
const TIMEOUT = 30000;
const GAP = 300; // between presses: menus ignore a repeated state within 150 ms
const TAP = 50;

const rgb565 = (r, g, b) => (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
const YELLOW = rgb565(255, 255, 0), RED = rgb565(255, 0, 0);
// Where the menus print "File loaded !" and "Can't load file !".
const MESSAGE_BOX = { x: 90, y: 110, w: 6 * 17, h: 10 };
const SLOT_ROW = { x: 100, y: 35, w: 6 * 32, h: 10 };
const THUMBNAIL_AT = { x: 170, y: 125 };
// The demo's background colours (NTSC $00, $80, $90, $A0) in the rows above its name.
const BACKGROUND_BOX = { x: 0, y: 20, w: 320, h: 4 };
const DEMO_BACKGROUNDS = [[0, 0, 0], [0, 0, 144], [0, 28, 136], [0, 48, 96]].map(c => rgb565(...c));

function fail(text) {
  console.log(`FAILED: ${text}`);
  process.exit(1);
}

const sleep = ms => new Promise(done => setTimeout(done, ms));

// ---- pictures as RGB565 ------------------------------------------------------------------

class Picture {
  constructor(width, height, pixels) {
    Object.assign(this, { width, height, pixels });
  }

  region({ x, y, w, h }) {
    const pixels = new Uint16Array(w * h);
    for (let r = 0; r < h; ++r)
      pixels.set(this.pixels.subarray((y + r) * this.width + x, (y + r) * this.width + x + w), r * w);
    return new Picture(w, h, pixels);
  }

  digest() {
    return crypto.createHash('md5').update(Buffer.from(this.pixels.buffer, this.pixels.byteOffset,
                                                       this.pixels.byteLength)).digest('hex');
  }

  count(colour) {
    return this.pixels.reduce((n, v) => n + (v === colour), 0);
  }

  differing(other) {
    return this.pixels.reduce((n, v, i) => n + (v !== other.pixels[i]), 0);
  }

  savePng(file) {
    const rows = Buffer.alloc((this.width * 3 + 1) * this.height);
    let at = 0;
    for (let y = 0; y < this.height; ++y) {
      rows[at++] = 0;
      for (let x = 0; x < this.width; ++x) {
        const v = this.pixels[y * this.width + x];
        rows[at++] = (v >> 11) << 3;
        rows[at++] = (v >> 5 & 63) << 2;
        rows[at++] = (v & 31) << 3;
      }
    }
    const chunk = (kind, data) => {
      const body = Buffer.concat([Buffer.from(kind), data]);
      const length = Buffer.alloc(4), crc = Buffer.alloc(4);
      length.writeUInt32BE(data.length);
      crc.writeUInt32BE(zlib.crc32(body) >>> 0);
      return Buffer.concat([length, body, crc]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(this.width, 0);
    header.writeUInt32BE(this.height, 4);
    header.set([8, 2, 0, 0, 0], 8);
    fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                                          chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]));
  }
}

// An 8-bit grey, RGB or RGBA PNG file (as libpng writes the program's and runner's pictures).
function readPng(file) {
  const data = fs.readFileSync(file);
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at), kind = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) fail(`${file}: not an 8-bit picture without interlace`);
      channels = { 0: 1, 2: 3, 6: 4 }[body[9]] || fail(`${file}: colour type ${body[9]}`);
    } else if (kind === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? rows[y * stride + i - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? rows[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      rows[y * stride + i] = x + [0, a, b, (a + b) >> 1, paeth][filter] & 255;
    }
  }
  const pixels = new Uint16Array(width * height);
  for (let i = 0; i < width * height; ++i) {
    const p = rows.subarray(i * channels, i * channels + channels);
    pixels[i] = channels === 1 ? rgb565(p[0], p[0], p[0]) : rgb565(p[0], p[1], p[2]);
  }
  return new Picture(width, height, pixels);
}

function referencePicture(rom, name) {
  const file = path.join(OUT, `${name}-reference.png`);
  execFileSync(path.join(NATIVE, 'tools/tiabox-run'), ['--frames', '120', '--png', file, rom], { stdio: 'ignore' });
  return readPng(file);
}

const expected = Object.fromEntries(fs.readFileSync(EXPECTED, 'utf8').split('\n')
  .filter(line => /^[0-9a-f]{32} /.test(line)).map(line => line.split(' ').reverse()));

// ---- checks ------------------------------------------------------------------------------

const digestOf = name => pic => pic.digest() === expected[name] ? null : `digest ${pic.digest()}, expected ${expected[name]}`;
const showsPicture = (at, picture, what) => pic => {
  const wrong = pic.region({ ...at, w: picture.width, h: picture.height }).differing(picture);
  return wrong ? `${what} not at (${at.x}, ${at.y}) (${wrong} pixels differ)` : null;
};
const inks = (box, colour, what) => pic => pic.region(box).count(colour) > 20 ? null : `no ${what}`;
const demoPlaying = pic => {
  const foreign = pic.region(BACKGROUND_BOX).pixels.filter(v => !DEMO_BACKGROUNDS.includes(v)).length;
  if (foreign) return `${foreign} pixels of the demo's background rows are not its colours`;
  return pic.count(0) === pic.pixels.length ? 'the screen is black' : null;
};
const allOf = (...checks) => pic => checks.map(check => check(pic)).find(why => why) || null;

// ---- the page ----------------------------------------------------------------------------

class Page {
  constructor(page) {
    this.page = page;
    this.problems = [];
    page.on('pageerror', error => this.problems.push(error.message));
    page.on('console', message => {
      if (message.type() === 'error' && !message.text().includes('favicon')) this.problems.push(message.text());
    });
  }

  // The canvas as RGB565, converted in the page so that a grab stays short.
  async grab() {
    const packed = await this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const pixels = new Uint16Array(rgba.length / 4);
      for (let i = 0; i < pixels.length; ++i)
        pixels[i] = (rgba[4 * i] >> 3) << 11 | (rgba[4 * i + 1] >> 2) << 5 | rgba[4 * i + 2] >> 3;
      const bytes = new Uint8Array(pixels.buffer);
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
      return btoa(text);
    });
    const bytes = Buffer.from(packed, 'base64');
    return new Picture(WIDTH, HEIGHT, new Uint16Array(bytes.buffer, bytes.byteOffset, WIDTH * HEIGHT).slice());
  }

  async expect(name, check, timeout = TIMEOUT) {
    const deadline = Date.now() + timeout;
    for (;;) {
      if (this.problems.length) fail(`${name}: the page reported ${this.problems.join('; ')}`);
      const pic = await this.grab();
      const why = check(pic);
      if (!why) {
        pic.savePng(path.join(OUT, `${name}.png`));
        console.log(`ok  ${name}`);
        return pic;
      }
      if (Date.now() > deadline) {
        pic.savePng(path.join(OUT, `${name}-failed.png`));
        fail(`${name}: ${why} (screen in ${OUT}/${name}-failed.png)`);
      }
      await sleep(50);
    }
  }

  async tap(key, hold = TAP) {
    await sleep(GAP);
    await this.page.keyboard.down(key);
    await sleep(hold);
    await this.page.keyboard.up(key);
  }

  async chord(held, key, hold) {
    await sleep(GAP);
    await this.page.keyboard.down(held);
    await sleep(100);
    await this.page.keyboard.down(key);
    await sleep(hold);
    await this.page.keyboard.up(key);
    await sleep(100);
    await this.page.keyboard.up(held);
  }

  async waitFor(name, test, timeout = TIMEOUT) {
    try {
      await this.page.waitForFunction(test, null, { timeout, polling: 50 });
    } catch (e) {
      fail(`${name}: not within ${timeout / 1000} s`);
    }
    console.log(`ok  ${name}`);
  }

  async open(name, check) {
    const started = Date.now();
    await this.page.goto(URL);
    const pic = await this.expect(name, check);
    return { pic, ms: Date.now() - started };
  }
}

const fileOnPage = file => `FS.analyzePath(${JSON.stringify(file)}).exists`;
const synced = '!storage.busy && !storage.again && storage.readable && !storage.failed';

async function main() {
  fs.mkdirSync(OUT, { recursive: true });
  const playfieldRom = path.join(NATIVE, 'roms/tia_playfield.bin');
  const playfield = referencePicture(playfieldRom, 'playfield');
  const context = await chromium.launchPersistentContext(PROFILE, {
    executablePath: CHROMIUM,
    headless: true,
    viewport: { width: 1280, height: 900 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const page = new Page(context.pages()[0] || await context.newPage());
    const first = await page.open('main-menu', digestOf('main-menu'));
    console.log(`start-up to the main menu: ${first.ms} ms`);

    // Escape into the demo, its joystick and fire, and a slot saved with L+X in play.
    await page.tap('Escape');
    await page.expect('demo-playing', demoPlaying);
    await page.page.keyboard.down('ArrowRight');
    await sleep(500);
    await page.page.keyboard.up('ArrowRight');
    await page.tap('x');
    await page.tap('ArrowUp', 300);
    await page.expect('demo-after-keys', demoPlaying);
    await page.chord('l', 'x', 300);
    await page.waitFor('slot-saved', `${fileOnPage('/home/save/sav_default_0.sta')} && ${synced}`);
    const audio = await page.page.evaluate(() => SDL.audio && SDL.audioContext.state);
    if (audio !== 'running') fail(`the sound is ${audio}, not running`);
    console.log('ok  sound running');

    // A test program through the file input, as the requester loads it.
    await page.page.setInputFiles('#file', playfieldRom);
    await page.expect('file-loaded-message', inks(MESSAGE_BOX, YELLOW, '"File loaded !"'));
    await page.expect('file-playing', showsPicture({ x: 0, y: 0 }, playfield, "tiabox-run's picture of tia_playfield.bin"));

    // What is no cartridge gets the program's message and the game goes on; what is too large
    // is refused by the page before it is copied.
    await page.page.setInputFiles('#file', { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('not a cartridge\n') });
    await page.expect('not-cartridge-message', inks(MESSAGE_BOX, RED, '"Can\'t load file !"'));
    await page.expect('not-cartridge-goes-on', showsPicture({ x: 0, y: 0 }, playfield, 'the game before the bad file'));
    await page.page.setInputFiles('#file', { name: 'huge.bin', mimeType: 'application/octet-stream', buffer: Buffer.alloc(524289) });
    await page.waitFor('too-large-refused', `document.getElementById('status').textContent.includes('larger than')`);
    if (await page.page.evaluate(fileOnPage('/home/roms/huge.bin'))) fail('the too large file was copied');

    // After a reload the slot is read back from IndexedDB: the menu shows it with its thumbnail.
    const thumbnail = path.join(OUT, 'slot-thumbnail.png');
    const saved = await page.page.evaluate(() => FS.readdir('/home/save'));
    if (!saved.includes('sav_default_0.png')) fail(`no thumbnail beside the slot: save/ holds ${saved.join(' ')}`);
    const bytes = await page.page.evaluate(() => Array.from(FS.readFile('/home/save/sav_default_0.png')));
    fs.writeFileSync(thumbnail, Buffer.from(bytes));
    const emptySlot = first.pic.region(SLOT_ROW);
    const again = await page.open('menu-after-reload', allOf(
      pic => pic.region(SLOT_ROW).differing(emptySlot) > 0 ? null : 'slot 0 still shows as empty',
      showsPicture(THUMBNAIL_AT, readPng(thumbnail), "the slot's thumbnail")));
    console.log(`start-up to the main menu after the reload: ${again.ms} ms`);
    await page.page.screenshot({ path: path.join(OUT, 'page.png') });
  } finally {
    await context.close();
  }
}

main().catch(error => fail(error.stack || String(error)));
