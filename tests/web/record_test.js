// A recorded run: ostrel recorded from its title to its end at the programs' own pace is a video
// with one video and one audio track that has sound in it, as Debian's ffprobe reads it, with a
// duration within 5 % of the time it recorded; its first frame, at 0 s, is the title screen and
// its last the finished cluster, the runner's pictures for the seed, block by block of the
// video's pixels for one of the screen. Made by the page's own encoder (where the engine's
// recorder cannot do as well), it is a WebM at twice the screen's size and a steady 60 frames a
// second; by the engine's own recorder, a WebM at the screen's size. A recording paused with the
// run leaves the pause out. Where the page cannot encode, the engine's recorder records, or says
// it recorded nothing; with neither, there is no Record.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const {
  engine, lacks, withSite, openProgram, startByClick, awaitTitleWait, awaitGrowthOver, headlessPicture,
  awaitScreen, loadPicture,
} = require('./browser');

// Who makes each engine's recordings: the page's own encoder, or the engine's recorder where
// its encoders fall behind the screen (Firefox's encode a few of its frames a second).
const maker = { chromium: 'page', firefox: 'engine', webkit: 'page' }[engine];
// The page's own WebM says it was written by its muxer.
const muxer = 'https://github.com/Vanilagy/webm-muxer';

const ffprobe = (file, ...args) => JSON.parse(execFileSync('ffprobe', [
  '-v', 'error', '-of', 'json', ...args, file]).toString());
const seed = '1234';

// How long the recording lasts: as its header says, or where the recorder writes none (Firefox's
// WebM), to the end of its last packet.
function durationOf(file) {
  const { format } = ffprobe(file, '-show_format');
  if (format.duration !== undefined) return Number(format.duration);
  const { packets } = ffprobe(file, '-show_entries', 'packet=pts_time,duration_time');
  return Math.max(...packets.map((p) => Number(p.pts_time) + (Number(p.duration_time) || 0)));
}
const stillMs = 3000;

// Records ostrel from its title's wait to its end, pausing the run for `pauseMs` as it grows
// when asked, the finished cluster left on the screen for a still stretch of 3 s before the key
// that ends it; resolves to the file and the time recorded (the pause left out).
async function recordOstrel(browser, url, dir, pauseMs = 0) {
  const page = await openProgram(browser, url, `?run=ostrel&seed=${seed}`);
  await startByClick(page);
  await awaitTitleWait(page);
  // The moments the page took the clicks (a driver may answer well after them).
  await page.evaluate(() => {
    document.getElementById('record').addEventListener(
        'click', () => { window.recordedFrom = performance.now(); }, { once: true });
    window.pauseClicks = [];
    document.getElementById('pause').addEventListener(
        'click', () => window.pauseClicks.push(performance.now()));
  });
  await page.click('#record');
  assert.strictEqual(await page.textContent('#record'), 'Stop recording');
  await page.focus('#screen');
  if (pauseMs) await page.selectOption('#speed', '0.25');
  await page.focus('#screen');
  await page.keyboard.press('x');
  let paused = 0;
  if (pauseMs) {
    await page.waitForSelector('#run-time:text("Time grown 0:00")', { timeout: 5000 });
    await page.click('#pause');
    await page.waitForTimeout(pauseMs);
    await page.click('#pause');
    paused = await page.evaluate(() => window.pauseClicks[1] - window.pauseClicks[0]);
    await page.selectOption('#speed', '1');
    await page.focus('#screen');
  }
  await awaitGrowthOver(page);
  const cluster = headlessPicture(['ostrel', '--seed', seed, '--keys', 'x']);
  await awaitScreen(page, cluster, "ostrel's finished cluster", 2000);
  await page.waitForTimeout(stillMs);
  await page.keyboard.press('y');
  await page.waitForSelector('#ended:visible', { timeout: 5000 });
  const runMs = await page.evaluate(() => window.endedAt - window.recordedFrom) - paused;

  // Offered once the run ended and the encoders have caught up (on a busy machine, up to a
  // minute later).
  await page.waitForSelector('#recording:visible', { timeout: 60000 });
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#recording')]);
  assert.strictEqual(download.suggestedFilename(), `ostrel-seed-${seed}.webm`);
  const file = path.join(dir, `run-${pauseMs}.webm`);
  await download.saveAs(file);
  assert.deepStrictEqual(page.errors, []);
  return { page, file, runMs, cluster };
}

// How many of the screen's pixels a frame shows in another colour (by more than the encoder's
// rounding), each pixel the average of its block of `scale` × `scale` in the frame; or, with
// `lumaOnly`, in another brightness (a video at the screen's own size keeps its pixels'
// brightness, not their colours, which it shares between blocks of 2 × 2).
function offPixels(page, scale, lumaOnly) {
  return page.evaluate(([scale, lumaOnly]) => {
    const want = window.expectedPicture, got = window.frame;
    let off = 0;
    for (let y = 0; y < 480; y++) {
      for (let x = 0; x < 640; x++) {
        const w = 4 * (y * 640 + x);
        if (lumaOnly) {
          const luma = (p, i) => 0.299 * p[i] + 0.587 * p[i + 1] + 0.114 * p[i + 2];
          if (Math.abs(luma(got, w) - luma(want, w)) > 40) off++;
          continue;
        }
        for (let c = 0; c < 3; c++) {
          let sum = 0;
          for (let dy = 0; dy < scale; dy++) {
            for (let dx = 0; dx < scale; dx++) {
              sum += got[4 * ((scale * y + dy) * 640 * scale + scale * x + dx) + c];
            }
          }
          if (Math.abs(sum / (scale * scale) - want[w + c]) > 40) {
            off++;
            break;
          }
        }
      }
    }
    return off;
  }, [scale, lumaOnly]);
}

// The frame of the recording at `which` ("first" or "last") as a PNG in base64.
function frameOf(file, dir, which) {
  const out = path.join(dir, `${which}.png`);
  const args = which === 'first' ? ['-frames:v', '1'] : ['-update', '1'];
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-i', file, ...args, '-f', 'image2', out]);
  return fs.readFileSync(out).toString('base64');
}

test('a recorded ostrel shows the whole run, its pixels whole, at a steady rate', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-record-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  await withSite(async (browser, url) => {
    const { page, file, runMs, cluster } = await recordOstrel(browser, url, dir);
    const { format, streams } = ffprobe(file, '-show_format', '-show_streams', '-count_packets');
    assert.match(format.format_name, /webm/);
    assert.strictEqual(format.tags?.encoder === muxer, maker === 'page',
                       `made by ${JSON.stringify(format.tags)}, not by the ${maker}'s encoder`);
    assert.deepStrictEqual(streams.map((s) => s.codec_type).sort(), ['audio', 'video']);
    const audio = streams.find((s) => s.codec_type === 'audio');
    assert.ok(Number(audio.nb_read_packets) > 0, 'no sound recorded');
    const video = streams.find((s) => s.codec_type === 'video');
    const scale = maker === 'page' ? 2 : 1;
    assert.deepStrictEqual([video.width, video.height], [640 * scale, 480 * scale]);
    const seconds = durationOf(file);
    t.diagnostic(`the run recorded for ${Math.round(runMs)} ms, the file lasts ${seconds} s`);
    for (const stream of ['a', 'v']) {
      const { packets } = ffprobe(file, '-select_streams', stream, '-show_entries',
                                  'packet=pts_time,duration_time');
      t.diagnostic(`${stream}: ${packets[0].pts_time} to ${packets[packets.length - 1].pts_time}`);
    }
    assert.ok(Math.abs(seconds * 1000 - runMs) < 0.05 * runMs,
              `the recording lasts ${seconds} s, the run ${runMs} ms`);

    // A frame every 1/60 s from 0 s on, still screens included (from the engine's recorder,
    // a frame at most frames of the display).
    const { frames } = ffprobe(file, '-select_streams', 'v', '-show_entries',
                               'frame=pts_time');
    const times = frames.map((f) => Number(f.pts_time));
    assert.strictEqual(times[0], 0);
    t.diagnostic(`${times.length} frames`);
    if (maker === 'page') {
      const gaps = times.slice(1).map((time, i) => time - times[i]);
      assert.ok(gaps.every((gap) => Math.abs(gap - 1 / 60) < 0.002),
                `frames not 1/60 s apart: ${gaps.filter((g) => Math.abs(g - 1 / 60) >= 0.002)}`);
      assert.ok(Math.abs(times.length / 60 - seconds) < 0.1,
                `${times.length} frames in ${seconds} s`);
    } else {  // Firefox's recorder takes a frame only where the screen changed
      assert.ok(times.length >= 10, `only ${times.length} frames in ${seconds} s`);
    }

    // The first frame the title screen, the last the finished cluster, pixel by pixel.
    for (const [which, picture] of [['first', headlessPicture(['ostrel'])], ['last', cluster]]) {
      await loadPicture(page, picture);
      await loadPicture(page, frameOf(file, dir, which), 'frame');
      const off = await offPixels(page, scale, maker === 'engine');
      t.diagnostic(`the ${which} frame shows ${off} pixels in another colour`);
      assert.ok(off < 0.001 * 640 * 480, `the ${which} frame: ${off} pixels in another colour`);
    }
  });
});

test('a recording paused with the run leaves the pause out', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-record-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  await withSite(async (browser, url) => {
    const { file, runMs } = await recordOstrel(browser, url, dir, 3000);
    const seconds = durationOf(file);
    t.diagnostic(`recorded for ${Math.round(runMs)} ms besides a 3 s pause; the file lasts ` +
                 `${seconds} s`);
    assert.ok(Math.abs(seconds * 1000 - runMs) < 0.05 * runMs,
              `the recording lasts ${seconds} s, the run without its pause ${runMs} ms`);
  });
});

// Takes away what the page records with: `encoders` (WebCodecs) and `recorder` (MediaRecorder).
function takeAway(what) {
  if (what.includes('encoders')) delete window.VideoEncoder;
  if (what.includes('recorder')) delete window.MediaRecorder;
}

// What each engine's own recorder makes of a run: a WebM with frames, or nothing, which the page
// says (WebKitGTK's MP4s are empty here: the page does not use it, and the test cannot take the
// page's encoders away in WebKit to see it so).
const enginesRecorder = { chromium: 'webm', firefox: 'webm', webkit: 'nothing' }[engine];

test("without the encoders the engine's recorder records; with neither, no Record",
     { skip: lacks('early') }, async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fractals-record-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  await withSite(async (browser, url) => {
    for (const what of [['encoders'], ['encoders', 'recorder']]) {
      const context = await browser.newContext();
      await context.addInitScript(takeAway, what);
      const page = await openProgram(context, url, '?run=murvane&seed=6');
      await startByClick(page);
      await awaitTitleWait(page);
      if (what.includes('recorder')) {
        assert.ok(await page.isHidden('#record'), 'Record offered with nothing to record with');
        await context.close();
        continue;
      }
      await page.click('#record');
      await page.focus('#screen');
      await page.keyboard.press('x');
      await page.waitForSelector('#run-time:text("Time grown 0:02")', { timeout: 10000 });
      await page.keyboard.press('y');
      await page.waitForSelector('#ended:visible', { timeout: 5000 });
      if (enginesRecorder === 'nothing') {
        await page.waitForSelector(
            '#status:text("The recording failed (the browser\'s recorder gave an empty file)")',
            { timeout: 10000 });
        assert.ok(await page.isHidden('#recording'), 'an empty recording offered');
      } else {
        await page.waitForSelector('#recording:visible', { timeout: 10000 });
        const [download] = await Promise.all([page.waitForEvent('download'),
                                              page.click('#recording')]);
        assert.strictEqual(download.suggestedFilename(), `murvane-seed-6.${enginesRecorder}`);
        const file = path.join(dir, 'recorder.webm');
        await download.saveAs(file);
        const { frames } = ffprobe(file, '-select_streams', 'v', '-show_entries',
                                   'frame=pts_time');
        t.diagnostic(`the engine's recorder made ${frames.length} frames`);
        assert.ok(frames.length >= 5, `only ${frames.length} frames`);  // fewer on a busy machine
      }
      assert.deepStrictEqual(page.errors, []);
      await context.close();
    }
  });
});
