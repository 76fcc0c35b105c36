// The page around tiabox.wasm: its home directory (kept folders in IndexedDB), cartridges from
// the player's disk, screenshots to download. Loaded before home.js and tiabox.js.
'use strict';

const HOME = '/home';
const KEPT = ['save', 'scr', 'set', 'kbd', 'joy', 'cht', 'txt'];
const FOLDERS = ['roms', ...KEPT];
// The loader reads at most 512 KiB of a cartridge image (OSystem's kMaxImageSize).
const MAX_CARTRIDGE_BYTES = 524288;
const CARTRIDGE_NAME = /\.(bin|a26|rom|zip)$/i;

const statusLine = document.getElementById('status');

function say(text, problem = false) {
  statusLine.textContent = text;
  statusLine.classList.toggle('problem', problem);
}

// Saving: one sync at a time, another queued when files change meanwhile. A home whose kept
// folders could not be read is never written back, so saves already stored are not replaced.
const storage = { readable: false, busy: false, again: false, failed: false };

function keptPath(path) {
  return typeof path === 'string' && KEPT.some(f => path.startsWith(`${HOME}/${f}/`));
}

function syncHome() {
  if (!storage.readable) return;
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  FS.syncfs(false, err => {
    storage.busy = false;
    if (err) {
      storage.failed = true;
      say(`Saving to this browser's storage failed (${err.message || err}): what you saved in this ` +
          'visit lasts until the page is closed; what was kept before is untouched.', true);
    } else if (storage.failed) {
      storage.failed = false;
      say('Saved to this browser\'s storage again.');
    }
    if (storage.again) {
      storage.again = false;
      syncHome();
    }
  });
}

// Every close of a written file, removal or rename in a kept folder is followed by a sync.
function watchFiles() {
  const close = FS.close, unlink = FS.unlink, rename = FS.rename;
  FS.close = stream => {
    const written = (stream.flags & 3) !== 0 && keptPath(stream.path);
    const result = close(stream);
    if (written) changed(stream.path);
    return result;
  };
  FS.unlink = path => {
    const full = absolute(path);
    const result = unlink(path);
    if (keptPath(full)) changed(full);
    return result;
  };
  FS.rename = (from, to) => {
    const before = absolute(from);
    const result = rename(from, to);
    const after = absolute(to);
    if (keptPath(before) || keptPath(after)) changed(after);
    return result;
  };
}

function absolute(path) {
  try {
    return FS.lookupPath(path).path;
  } catch (e) {
    return path;
  }
}

function changed(path) {
  setTimeout(syncHome, 0);
  if (path.includes('/scr/')) setTimeout(listScreenshots, 0);
}

function listScreenshots() {
  const list = document.getElementById('shots');
  let names = [];
  try {
    names = FS.readdir(`${HOME}/scr`).filter(n => n.endsWith('.png')).sort();
  } catch (e) {
    return;
  }
  list.replaceChildren();
  if (names.length === 0) {
    list.innerHTML = '<li>none yet ("Save Screenshot" in the menu)</li>';
    return;
  }
  for (const name of names) {
    const link = document.createElement('a');
    link.textContent = name;
    link.download = name;
    link.href = '#';
    link.addEventListener('click', () => {
      const blob = new Blob([FS.readFile(`${HOME}/scr/${name}`)], { type: 'image/png' });
      link.href = URL.createObjectURL(blob);
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    });
    const item = document.createElement('li');
    item.append(link);
    list.append(item);
  }
}

// Before main: the folders (the data package leaves out empty ones), the kept ones mounted on
// IndexedDB and read back, and the home as the working directory.
function setUpHome() {
  for (const folder of FOLDERS) {
    const path = `${HOME}/${folder}`;
    if (!FS.analyzePath(path).exists) FS.mkdir(path);
  }
  FS.chdir(HOME);
  try {
    for (const folder of KEPT) FS.mount(IDBFS, {}, `${HOME}/${folder}`);
  } catch (e) {
    say(`This browser's storage is not available (${e.message || e}): saves last until the page is closed.`, true);
    return;
  }
  addRunDependency('kept-folders');
  FS.syncfs(true, err => {
    if (err) {
      say(`This browser's storage could not be read (${err.message || err}): saves last until the ` +
          'page is closed, and what was kept before is left as it is.', true);
    } else {
      storage.readable = true;
    }
    watchFiles();
    listScreenshots();
    removeRunDependency('kept-folders');
  });
}

function offerCartridge(file) {
  if (file.size > MAX_CARTRIDGE_BYTES) {
    say(`${file.name} is ${file.size} bytes: larger than the ${MAX_CARTRIDGE_BYTES} bytes a cartridge may have.`, true);
    return;
  }
  const name = file.name.replace(/[\/\\\0]/g, '_') || 'cartridge.bin';
  file.arrayBuffer().then(bytes => {
    const path = `${HOME}/roms/${name}`;
    FS.writeFile(path, new Uint8Array(bytes));
    Module.ccall('web_offer_cartridge', null, ['string'], [path]);
    say(`${name} put into roms/.` + (CARTRIDGE_NAME.test(name) ? '' : ' Its name is not a cartridge\'s.'));
  }, err => say(`${file.name} could not be read (${err.message || err}).`, true));
}

function setUpCartridgeInput() {
  const input = document.getElementById('file');
  document.getElementById('load').addEventListener('click', () => input.click());
  input.addEventListener('change', () => {
    if (input.files.length) offerCartridge(input.files[0]);
    input.value = '';
    document.getElementById('canvas').focus();
  });
  const drop = document.getElementById('drop');
  drop.addEventListener('dragover', e => {
    e.preventDefault();
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', e => {
    e.preventDefault();
    drop.classList.remove('over');
    if (e.dataTransfer.files.length) offerCartridge(e.dataTransfer.files[0]);
  });
}

window.addEventListener('pagehide', syncHome);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') syncHome();
});

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: ['--scale', '1'],
  preRun: [setUpHome],
  onRuntimeInitialized() {
    setUpCartridgeInput();
    if (!statusLine.classList.contains('problem')) say('Running.');
  },
  print: text => console.log(text),
  printErr: text => console.warn(text),
};
