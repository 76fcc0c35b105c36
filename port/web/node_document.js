// Preloaded (node -r) before the headless runner built for the web: emscripten's SDL_Init looks
// for the page's document and window, which node has not.
const ignore = { addEventListener() {}, removeEventListener() {} };
globalThis.document = globalThis.document || Object.assign({}, ignore);
globalThis.window = globalThis.window || Object.assign({}, ignore);
