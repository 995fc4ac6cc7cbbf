// Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi, with a profile
// in a folder of its own that goes with it; each page in a context of its own, as Playwright's
// browser.newPage() makes one. Its sound goes to a PulseAudio server of its own, into a sink that
// plays nowhere: without one, Firefox's audio clock never starts.
'use strict';
const puppeteer = require('puppeteer-core');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { AdaptedPage } = require('./adapted_page');
const { startGroup, endGroup, awaitFile, removeFolder } = require('./processes');

// Playwright's names of the keys where puppeteer's differ.
const keyNames = { Space: ' ' };

// A page's driver for the adapted page.
async function pageDriver(browser, device, downloads) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const { viewport = { width: 1280, height: 720 }, deviceScaleFactor = 1,
          hasTouch = false } = device;
  await page.setViewport({ ...viewport, deviceScaleFactor, hasTouch });
  return {
    downloads,
    run: (source, arg) => page.evaluate(`(${source})(${JSON.stringify(arg)})`),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    title: () => page.title(),
    close: () => context.close(),
    screenshot: async () => Buffer.from(await page.screenshot()),
    setViewport: (size) => page.setViewport({ ...size, deviceScaleFactor, hasTouch }),
    key: (kind, key) => page.keyboard[kind](keyNames[key] || key),
    click: (x, y) => page.mouse.click(x, y),
    mouse: (kind, x, y) => (kind === 'move' ? page.mouse.move(x, y) : page.mouse[kind]()),
    tap: (x, y) => page.touchscreen.tap(x, y),
    addInitScript: (source) => page.evaluateOnNewDocument(`(${source})()`),
    errorsSince: async () => errors.splice(0),
    setOffline: (offline) => page.setOfflineMode(offline),
  };
}

// Starts a PulseAudio server with its home in `dir`; resolves to it and its address.
async function startSound(dir) {
  const runtime = path.join(dir, 'runtime');
  fs.mkdirSync(runtime, { mode: 0o700 });
  const socket = path.join(runtime, 'pulse.socket');
  const server = startGroup('pulseaudio', [
    '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '--disable-shm=yes',
    // The sink first: the socket, once there, is the server ready.
    '-L', 'module-null-sink sink_name=nowhere',
    '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: runtime }, stdio: 'ignore' });
  await awaitFile(socket, server, 'PulseAudio');
  return { server, address: `unix:${socket}` };
}

// Starts Firefox; resolves to a browser with newPage(device) and close().
async function launchFirefox() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-firefox-'));
  const downloads = path.join(dir, 'downloads');
  fs.mkdirSync(downloads);
  let browser, sound = null;
  const end = async () => {
    if (sound) await endGroup(sound.server);
    removeFolder(dir);
  };
  try {
    sound = await startSound(dir);
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: path.join(dir, 'profile'),
      env: { ...process.env, HOME: dir, XDG_CACHE_HOME: path.join(dir, 'cache'),
             PULSE_SERVER: sound.address },
      timeout: 60000,
      protocolTimeout: 120000,
      extraPrefsFirefox: {
        // Downloads go to the test's folder, unasked.
        'browser.download.dir': downloads,
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
        'browser.download.alwaysOpenPanel': false,
        // The clipboard read without the menu that asks the visitor to paste.
        'dom.events.testing.asyncClipboard': true,
        // A tap is a tap however long the driver takes between the finger's down and up: its
        // two round trips can pass Firefox's 300 ms on a busy machine, and a longer touch
        // clicks nothing.
        'apz.max_tap_time': 60000,
        // Scroll bars over the page, as on phones and GNOME's desktop, not beside it.
        'ui.useOverlayScrollbars': 1,
      },
    });
  } catch (error) {
    await end();
    throw error;
  }
  return {
    newPage: async (device = {}) => new AdaptedPage(await pageDriver(browser, device, downloads),
                                                    'Firefox'),
    close: async () => {
      try {
        await browser.close();
      } finally {
        await end();
      }
    },
  };
}

module.exports = { launchFirefox };
