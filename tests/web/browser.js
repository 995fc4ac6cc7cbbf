// What the browser tests share: the site served by the project's own serve step, the browser
// that engines.js picks (Debian's Chromium driven by Playwright, Firefox or WebKit), and the
// native headless runner's pictures to hold the page's canvas to. The tests' CMake gives FRACTALS_SITE, FRACTALS_SERVE and FRACTALS_HEADLESS.
'use strict';
const { chromium } = require('playwright-core');
const { engine, lacks, launch, lostSession } = require('./engines');
const { spawn, execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const site = process.env.FRACTALS_SITE;
const serveScript = process.env.FRACTALS_SERVE;
const headlessRunner = process.env.FRACTALS_HEADLESS;

// Serves the site (or the folder `dir`) on a free port of 127.0.0.1 (or on `port`); resolves to
// its address and a way to stop it (resolving once it has stopped).
function serveSite(dir = site, port = 0) {
  const server = spawn('bash', [serveScript, dir, String(port)],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  const stopped = new Promise((resolve) => server.on('exit', resolve));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the site was not served within 10 s')), 10000);
    server.on('exit', (code) => reject(new Error(`the server ended with status ${code}`)));
    server.stdout.on('data', (text) => {
      const port = /port (\d+)/.exec(text);
      if (!port) return;
      clearTimeout(timer);
      resolve({ url: `http://127.0.0.1:${port[1]}/`,
                stop: () => { server.kill(); return stopped; } });
    });
  });
}

function launchChromium() {
  return chromium.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
  });
}

// Starts the engine's browser.
function launchBrowser() {
  return launch(launchChromium);
}

// Runs `body(browser, url)` with the site served and the browser started, and stops both. When
// the driver gives up its session (lostSession), the body runs once more in a new browser, and
// says so; a test's own failure is never run again.
async function withSite(body) {
  const served = await serveSite();
  try {
    for (let tries = 1; ; tries++) {
      let browser = null, lost = false;
      try {
        browser = await launchBrowser();
        await body(browser, served.url);
        return;
      } catch (error) {
        lost = tries === 1 && lostSession(error);
        if (!lost) throw error;
        console.log(`# ${engine}: ${error.message.split('\n')[0]}; the test runs once more`);
      } finally {
        // a session the driver deleted may not close cleanly
        if (browser) await browser.close().catch((error) => { if (!lost) throw error; });
      }
    }
  } finally {
    served.stop();
  }
}

// Records every oscillator and span of silence that the page schedules on its AudioContext,
// with the canvas as it is when the 800 Hz bell starts (the programs show their last picture
// then), the audio clock when the page says the run ended, and when the last key went down. A
// span's end ends the program's wait for its sound: `ended` is set once the program has gone on
// to its next wait.
function recordSound() {
  window.recordedSounds = [];
  const wrap = (create, kind) => function () {
    const node = create.call(this);
    const entry = { kind, stops: [], ended: false };
    window.recordedSounds.push(entry);
    let handler = null;
    Object.defineProperty(node, 'onended', { get: () => handler, set: (f) => { handler = f; } });
    node.addEventListener('ended', (event) => {
      if (handler) handler.call(node, event);
      entry.ended = true;
    });
    const start = node.start, stop = node.stop;
    node.start = function (when) {
      entry.start = when;
      entry.startedAt = performance.now();
      if (kind === 'oscillator') {
        entry.type = node.type;
        entry.hz = node.frequency.value;
        if (entry.hz === 800) {
          const screen = document.getElementById('screen');
          // Its RGBA bytes as they are: copying them into an array would cost the page a
          // tenth of a second inside the run.
          window.pictureAtBell =
              screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
          if (window.onBell) window.onBell();
        }
      }
      return start.apply(this, arguments);
    };
    node.stop = function (when) {
      entry.stops.push(when === undefined ? node.context.currentTime : when);
      return stop.apply(this, arguments);
    };
    return node;
  };
  const prototype = AudioContext.prototype;
  prototype.createOscillator = wrap(prototype.createOscillator, 'oscillator');
  prototype.createConstantSource = wrap(prototype.createConstantSource, 'span');
  new MutationObserver(() => {
    if (document.body.dataset.state === 'ended' && window.audioAtEnd === undefined) {
      window.endedAt = performance.now();
      window.audioAtEnd = window.recordedSounds.length ? window.lastAudio.currentTime : null;
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
  addEventListener('keydown', () => { window.lastKeyAt = performance.now(); }, true);
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function () {
    window.lastAudio = this;
    return resume.apply(this, arguments);
  };
}

// Waits until the page's gate is ready for the click that starts its program; fails saying what
// the gate says when it is not, such as why the program cannot be loaded.
async function waitForGate(page) {
  try {
    await page.waitForSelector('#gate-text:text("click or press a key to start")',
                               { timeout: 10000 });
  } catch (error) {
    const said = await page.evaluate(() => document.getElementById('gate-text').textContent)
        .catch(() => '(nothing the test could read)');
    throw new Error(`the gate is not ready; it says: ${said} (${error.message})`);
  }
}

// Chromium's phone and tablet emulation: the size of the page, touch and a mobile viewport.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true };
const tablet = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true,
                 hasTouch: true };
// A desktop, and a phone where the engine sends touches (a phone without them is no phone).
const desktopAndPhone = [{}, ...(lacks('touch') ? [] : [phone])];

// Calls `f` for each of `items`, all at once, or one after another where the engine's pages
// share one process that would run them in turns.
async function eachAtOnce(items, f) {
  if (!lacks('processes')) return Promise.all(items.map(f));
  for (const item of items) await f(item);
  return undefined;
}

// Opens the page of an executable (`query` such as "?run=murvane&seed=3"), its sound
// recorded, and waits until its gate is ready; with no query, opens the chooser. `device` is
// Playwright's options of a new context, such as `phone`.
async function openProgram(browser, url, query, device = {}) {
  const page = await browser.newPage(device);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.addInitScript(recordSound);
  await page.goto(url + query);
  if (query) await waitForGate(page);
  return page;
}

// Hides the page, as when the visitor goes to another tab, or shows it again: the document says
// it is hidden and tells of the change. (Headless Chromium keeps every page visible: another
// tab, a minimised window, an occluded one leave it so.)
function setHidden(page, hidden) {
  return page.evaluate(hideInPage, hidden);
}
function hideInPage(hidden) {
  if (!window.visibilityFaked) {
    window.visibilityFaked = true;
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => window.isHidden });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (window.isHidden ? 'hidden' : 'visible'),
    });
  }
  window.isHidden = hidden;
  document.dispatchEvent(new Event('visibilitychange'));
}

// Runs `during()` and resolves to the share of one core that the page took meanwhile, by
// Chromium's own count: of its tasks' time (`TaskDuration`), or of its main thread's CPU time
// (`ThreadTime`, which a busy machine's waits leave out).
async function coreShare(page, during, metric = 'TaskDuration') {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const time = async () => (await session.send('Performance.getMetrics')).metrics
      .find((m) => m.name === metric).value;
  const before = await time();
  const started = Date.now();
  await during();
  const share = (await time() - before) / ((Date.now() - started) / 1000);
  await session.detach();
  return share;
}

// Resolves once the page has rendered a whole frame: what the page had drawn or laid out
// before is on the screen (the picture put, resize observers told).
function afterFrame(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
}

// Waits until the page says the growth is over and a key or a tap ends the run.
async function awaitGrowthOver(page, ms = 30000) {
  await page.waitForSelector('#hint:text("press a key, or tap, to end")', { timeout: ms });
}

// Starts the program with a click on its gate; resolves once it runs.
async function startByClick(page) {
  await page.click('#gate');
  await page.waitForSelector('body[data-state="running"]', { timeout: 5000 });
}

// Waits until the program waits for the key of its title screen, as the screen's name tells:
// its tune is over, heard or (where the engine's audio clock never starts) not. A key typed
// before that wait does not end it.
async function awaitTitleWait(page) {
  await page.waitForFunction(
      () => document.getElementById('screen').getAttribute('aria-label')
          .endsWith('waits for a key'),
      null, { timeout: 5000, polling: 10 });
}

// The screen the native headless runner leaves with these arguments, as a PNG in base64.
function headlessPicture(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-web-'));
  const file = path.join(dir, 'screen.png');
  const run = spawnSync(headlessRunner, [...args, '--png', file]);
  if (run.status !== 0 && run.status !== 3) {
    throw new Error(`headless ${args.join(' ')}: status ${run.status}: ${run.stderr}`);
  }
  const png = fs.readFileSync(file).toString('base64');
  fs.rmSync(dir, { recursive: true });
  return png;
}

// The trace of a native headless run, one line an operation.
function headlessTrace(args) {
  const run = spawnSync(headlessRunner, [...args, '--trace', '-'], { maxBuffer: 1 << 30 });
  if (run.status !== 0 && run.status !== 3) {
    throw new Error(`headless ${args.join(' ')}: status ${run.status}: ${run.stderr}`);
  }
  return run.stdout.toString().split('\n').filter((line) => line);
}

// Puts a headless PNG on a canvas of the page's own, for comparisons with the screen, as the
// page's window[name] (its pixels).
async function loadPicture(page, png, name = 'expectedPicture') {
  await page.evaluate(async ([data, name]) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    window[name] = context.getImageData(0, 0, image.width, image.height).data;
  }, [png, name]);
}

// The number of pixels where the page's picture (the canvas, or the pixels `source` names in
// the page) differs from the loaded headless PNG.
function differingPixels(page, source = null) {
  return page.evaluate((name) => {
    const screen = document.getElementById('screen');
    const now = name ? window[name]
                     : screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const want = window.expectedPicture;
    if (!now || now.length !== want.length) return -1;
    let count = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (now[i] !== want[i] || now[i + 1] !== want[i + 1] || now[i + 2] !== want[i + 2]) count++;
    }
    return count;
  }, source);
}

// Waits up to `ms` for the canvas to show exactly the headless runner's picture.
async function awaitScreen(page, png, what, ms = 15000) {
  await loadPicture(page, png);
  const until = Date.now() + ms;
  let differing;
  while ((differing = await differingPixels(page)) !== 0) {
    if (Date.now() > until) {
      throw new Error(`${what}: the canvas still differs from the headless picture in ` +
                      `${differing} pixels after ${ms} ms`);
    }
    await page.waitForTimeout(20);
  }
}

// Runs `body()`; a failure is told with what the page met (its state, its failure's text and
// detail, its errors), which says more than the wait that timed out.
async function withPageTold(page, what, body) {
  try {
    await body();
  } catch (error) {
    const [state, failure] = await page.evaluate(() => [document.body.dataset.state,
      `${document.getElementById('failure-text').textContent} ` +
      document.getElementById('failure-detail').textContent]);
    throw new Error(`${what}: ${error.message}; the page is ${state}` +
                    (state === 'failed' ? `: ${failure}` : '') +
                    `; its errors: ${(page.errors ?? []).join('; ') || 'none'}`);
  }
}

module.exports = {
  engine, lacks, phone, tablet, desktopAndPhone, eachAtOnce, setHidden, hideInPage, serveSite, withSite, launchBrowser,
  launchChromium,
  openProgram,
  waitForGate, startByClick, awaitTitleWait, awaitGrowthOver, afterFrame, coreShare,
  headlessPicture, headlessTrace, loadPicture, differingPixels, awaitScreen, withPageTold,
};
