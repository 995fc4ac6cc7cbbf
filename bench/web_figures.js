// Measures the page in Chromium for web_figures.sh and prints its figures on one line, each set
// beside its reference where that is measured here too, in turns with it (so that a busy spell of
// the machine falls on both), as the median and the spread (low and high) of their ratios, and
// after the figures their ratios' medians (the ratios of the run, the CPU against the window's,
// shown against hidden, the recording's frames):
// - an unpaced murvane run with seed 1, from the key that ends its title's wait to its bell, and
//   the native headless run of the same seed ($FRACTALS_HEADLESS), in 5 turns: the browser's
//   median, the native median, the spread of the ratios;
// - the page's own time from navigation to the first title frame on the canvas, the gate clicked
//   the moment it is ready: from navigation to the gate's readiness, and from the click to the
//   first frame (the driver's own delay before its click left out), the median of those 5 and
//   their spread;
// - murvane's paced run, and the share of a core (in %) that the page's main thread took over it,
//   as CPU time by Chromium's own count, with the figures panel shown (as the page opens)
//   and hidden, in 5 turns with the same run in a window (bench/paced_window_run.sh, in
//   $FRACTALS_BIN): the paced run and the CPU with the panel shown (medians), the window
//   process's CPU (median) and the spread of the ratios to it, the CPU with the panel hidden
//   (median) and the spread of the ratios of shown to hidden;
// - the share of a core that the main thread of a bare page (bare_canvas.html: a canvas of the
//   screen's size with a small box put at every frame) took over the same time, in the same turns:
//   Chromium's own cost of a canvas that changes at every frame, the least a page drawing so pays;
// - the frames of a recording of murvane as it grows against the display's frames over it, over
//   3 recordings: the medians and the spread of the ratios;
// - the milliseconds the page takes to make the GIF of murvane's run with seed 1 at 1 ×, the
//   best of 3;
// - for each program's standard run (PROGRAMS_TABLE names the table), its name and the length of
//   the link's query that the page writes for it.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const {
  withSite, openProgram, startByClick, awaitTitleWait, coreShare,
} = require('../tests/web/browser');
const { spread, nativeRun } = require('./web_measures');

// Notes in the page when its gate becomes ready and when the click on it comes.
function watchGate() {
  window.gateReadyAt = null;
  new MutationObserver(() => {
    const text = document.getElementById('gate-text');
    if (window.gateReadyAt === null && text &&
        text.textContent === 'click or press a key to start') {
      window.gateReadyAt = performance.now();
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
  addEventListener('click', (event) => { window.gateClickAt = event.timeStamp; }, true);
}

// Runs murvane with seed 1 from its title key to its bell; resolves to that time, to the page's
// own time from navigation to its first title frame (watchGate), to the page's share of a core
// over the run and to the size at which the page shows the screen.
async function murvaneRun(browser, url, query, figures = true) {
  const watching = {
    newPage: async (device) => {
      const page = await browser.newPage(device);
      await page.addInitScript(watchGate);
      return page;
    },
  };
  const page = await openProgram(watching, url, `?run=murvane&seed=1${query}`);
  if (!figures) await page.uncheck('#show-figures');
  await startByClick(page);
  await page.waitForFunction(() => performance.getEntriesByName('fractals-first-frame').length);
  const firstFrame = await page.evaluate(() => window.gateReadyAt +
      performance.getEntriesByName('fractals-first-frame')[0].startTime - window.gateClickAt);
  await awaitTitleWait(page);
  const screen = await page.$eval('#screen', (canvas) => {
    const { width, height } = canvas.getBoundingClientRect();
    return { width, height };
  });
  const cpu = 100 * await coreShare(page, async () => {
    await page.keyboard.press('x');
    await page.waitForSelector('body[data-state="ended"]', { timeout: 60000 });
  }, 'ThreadTime');
  const run = await page.evaluate(
      () => window.recordedSounds.find((s) => s.hz === 800).startedAt - window.lastKeyAt);
  await page.close();
  return { run, firstFrame, cpu, screen };
}

// The share of a core (in %) that the main thread of the bare page took over `seconds`, its
// canvas shown at `screen`'s size (as the program's page shows its screen).
async function bareCanvasCpu(browser, seconds, screen) {
  const page = await browser.newPage();
  await page.setContent(fs.readFileSync(path.join(__dirname, 'bare_canvas.html'), 'utf8'));
  await page.$eval('#screen', (canvas, { width, height }) => {
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
  }, screen);
  const cpu = 100 * await coreShare(page, () => page.waitForTimeout(seconds * 1000),
                                    'ThreadTime');
  await page.close();
  return cpu;
}

// Records 1.5 s of murvane's still title screen and 1.5 s of its growth (seed 1, paced);
// resolves to the frames of the WebM and the display's frames over the recording, still ones
// included, both from half a second after the recording started.
async function recordingFrames(browser, url) {
  const page = await openProgram(browser, url, '?run=murvane&seed=1');
  await startByClick(page);
  await awaitTitleWait(page);
  await page.click('#record');
  await page.evaluate(() => {
    window.displayFrames = 0;
    const from = performance.now() + 500;
    const count = (at) => {
      if (at >= from) window.displayFrames++;
      if (!window.recordingStopped) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  await page.waitForTimeout(1500);
  await page.focus('#screen');
  await page.keyboard.press('x');
  await page.waitForTimeout(1500);
  await page.evaluate(() => { window.recordingStopped = true; });
  await page.click('#record');
  await page.waitForSelector('#recording:visible', { timeout: 10000 });
  const displayFrames = await page.evaluate(() => window.displayFrames);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#recording')]);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-bench-'));
  const file = path.join(dir, 'murvane.webm');
  await download.saveAs(file);
  const times = execFileSync('ffprobe', [
    '-v', 'error', '-select_streams', 'v', '-show_entries', 'frame=pts_time', '-of', 'csv=p=0',
    file]).toString().trim().split('\n').map(Number);
  const frames = times.filter((t) => t >= 0.5).length;
  fs.rmSync(dir, { recursive: true });
  await page.close();
  return { frames, displayFrames };
}

// The milliseconds the page takes to make the GIF of murvane's run with seed 1 at 1 ×, the best
// of 3.
async function gifTime(browser, url) {
  const page = await openProgram(browser, url, '?run=murvane&seed=1&keys=-x&unpaced');
  await startByClick(page);
  await page.waitForSelector('#ended:visible', { timeout: 60000 });
  for (let i = 0; i < 3; i++) {
    await Promise.all([page.waitForEvent('download'), page.click('#save-gif')]);
    await page.waitForSelector('#save-gif:enabled');
  }
  const ms = await page.evaluate(
      () => Math.min(...performance.getEntriesByName('fractals-gif').map((m) => m.duration)));
  await page.close();
  return ms;
}

// The length of the link's query that the page writes for each program's standard run: its
// seed and its keys, each given to a wait, replayed from a link and written again.
async function linkLengths(browser, url) {
  const lengths = [];
  for (const line of fs.readFileSync(process.env.PROGRAMS_TABLE, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [name, , seed, keys] = line.split('\t');
    const strokes = keys.match(/\{[a-z0-9]+\}|./g).map((k) => `-${k}`).join('');
    const page = await openProgram(browser, url, `?run=${name}&seed=${seed}&keys=${strokes}&unpaced`);
    await startByClick(page);
    await page.waitForSelector('#ended:visible, #hint:text("to end")', { timeout: 120000 });
    const query = new URL(await page.getAttribute('#link', 'href')).search.slice(1);
    lengths.push(`${name} ${query.length}`);
    await page.close();
  }
  return lengths;
}

// The share of a core (in %) that the window process took over a paced murvane run.
function windowCpu() {
  const said = execFileSync('bash', [path.join(__dirname, 'paced_window_run.sh'),
                                     process.env.FRACTALS_BIN]).toString();
  return Number(said.trim().split(' ')[2]);
}

(async () => {
  const browserRuns = [], nativeRuns = [], firstFrames = [], shown = [], hidden = [];
  const windowRuns = [], bareRuns = [];
  const recordings = [];
  let gifMs, links;
  await withSite(async (browser, url) => {
    for (let i = 0; i < 5; i++) {
      nativeRuns.push(nativeRun());
      const unpaced = await murvaneRun(browser, url, '&unpaced');
      browserRuns.push(unpaced.run);
      firstFrames.push(unpaced.firstFrame);
    }
    // The CPU of a run varies by a tenth from run to run, and more on a busy machine: the window,
    // the panel shown and the panel hidden in turns.
    for (let i = 0; i < 5; i++) {
      windowRuns.push(windowCpu());
      shown.push(await murvaneRun(browser, url, '', true));
      hidden.push(await murvaneRun(browser, url, '', false));
      bareRuns.push(await bareCanvasCpu(browser, shown[i].run / 1000, shown[i].screen));
    }
    for (let i = 0; i < 3; i++) recordings.push(await recordingFrames(browser, url));
    gifMs = await gifTime(browser, url);
    links = await linkLengths(browser, url);
  });
  const ratios = (a, b) => spread(a.map((x, i) => x / b[i]));
  const run = spread(browserRuns), native = spread(nativeRuns), runRatio = ratios(browserRuns,
                                                                                    nativeRuns);
  const shownCpu = spread(shown.map((r) => r.cpu)), hiddenCpu = spread(hidden.map((r) => r.cpu));
  const shownRatio = ratios(shown.map((r) => r.cpu), hidden.map((r) => r.cpu));
  const windowRatio = ratios(shown.map((r) => r.cpu), windowRuns);
  const firstFrame = spread(firstFrames);
  const pacedRun = spread(shown.map((r) => r.run)).median;
  const frames = spread(recordings.map((r) => r.frames));
  const displayFrames = spread(recordings.map((r) => r.displayFrames));
  const framesRatio = ratios(recordings.map((r) => r.frames), recordings.map((r) => r.displayFrames));
  const fixed = (x) => x.toFixed(3);
  console.log([Math.round(run.median), Math.round(native.median), fixed(runRatio.low),
               fixed(runRatio.high), Math.round(firstFrame.median), Math.round(firstFrame.low),
               Math.round(firstFrame.high), Math.round(pacedRun),
               shownCpu.median.toFixed(2), spread(windowRuns).median.toFixed(2),
               fixed(windowRatio.low), fixed(windowRatio.high), hiddenCpu.median.toFixed(2), fixed(shownRatio.low), fixed(shownRatio.high),
               frames.median, displayFrames.median, fixed(framesRatio.low),
               fixed(framesRatio.high), fixed(runRatio.median), fixed(windowRatio.median),
               fixed(shownRatio.median), fixed(framesRatio.median), Math.round(gifMs),
               spread(bareRuns).median.toFixed(2),
               ...links].join(' '));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
