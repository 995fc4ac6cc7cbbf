// The pace of a run: murvane at 16 × ends on the same picture as at 1 ×, the runner's for the
// seed, in about a sixteenth of the time, and at 1 × it is woken with the display's frames; pause
// stops the run's time, its drawing and its sound, and resume goes on where it stopped; telvask's
// count of particles to absorb, read off its screen, comes down to zero as it ends.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks, withSite, openProgram, startByClick, awaitTitleWait, awaitGrowthOver, headlessPicture,
  awaitScreen, afterFrame,
} = require('./browser');

// Counts the page's wake-ups sooner than a display frame (timers shorter than one, and
// messages to itself) as window.shortWakes.
function countShortWakes() {
  window.shortWakes = 0;
  const setTimer = window.setTimeout;
  window.setTimeout = function (f, ms) {
    if (!(ms >= 16)) window.shortWakes++;
    return setTimer.apply(this, arguments);
  };
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function () {
    window.shortWakes++;
    return post.apply(this, arguments);
  };
}

// Runs murvane with this seed from its title key to its end at `speed`; resolves to the
// milliseconds from that key to the bell and the wake-ups sooner than a frame over them.
async function murvaneAt(browser, url, seed, speed) {
  const page = await openProgram(browser, url, `?run=murvane&seed=${seed}`);
  await startByClick(page);
  await awaitTitleWait(page);
  await page.selectOption('#speed', speed);
  await page.focus('#screen');
  await page.evaluate(countShortWakes);
  await page.keyboard.press('x');
  await page.waitForSelector('#ended:visible', { timeout: 40000 });
  await awaitScreen(page, headlessPicture(['murvane', '--seed', String(seed), '--keys', 'x']),
                    `murvane at ${speed} ×`, 2000);
  const [ms, shortWakes] = await page.evaluate(() => [
    window.recordedSounds.find((s) => s.hz === 800).startedAt - window.lastKeyAt,
    window.shortWakes]);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
  return { ms, shortWakes };
}

test('murvane at 16 × grows the same cluster as at 1 ×, sixteen times as fast',
     { skip: lacks('frames') }, async (t) => {
  await withSite(async (browser, url) => {
    const seed = 9;
    const [{ ms: normal, shortWakes }, { ms: fast }] = [await murvaneAt(browser, url, seed, '1'),
                                                       await murvaneAt(browser, url, seed, '16')];
    t.diagnostic(`key to bell: ${normal} ms at 1 ×, ${fast} ms at 16 ×; ${shortWakes} wake-ups ` +
                 'sooner than a frame at 1 ×');
    // At 1 × the pace's short waits end with the display's frames: the program draws what a
    // frame shows in one turn, not in a dozen woken by timers between frames (over 200 a second).
    // A busy machine whose frames come slower than the pace's slack goes back to timers for a
    // while: fewer than 10 a second.
    assert.ok(shortWakes < normal / 100, `${shortWakes} wake-ups sooner than a frame at 1 ×`);
    assert.ok(normal > 5000, `murvane grew in only ${normal} ms at 1 ×`);
    // A busy machine computes 16 × late (the pace never makes up more than its slack), so the
    // bound above is wide; it still tells 16 × from 8 ×, as the one below tells it from 32 ×.
    assert.ok(fast > normal / 16 * 0.8 && fast < normal / 16 * 1.6,
              `${fast} ms at 16 ×, not about a sixteenth of ${normal} ms`);
  });
});

const pausedMs = 1000;

test('pause stops time, drawing and sound, and resume goes on where it stopped',
     { skip: lacks('resume') }, async () => {
  await withSite(async (browser, url) => {
    const seed = 6;
    const page = await openProgram(browser, url, `?run=murvane&seed=${seed}`);
    await startByClick(page);
    await awaitTitleWait(page);
    await page.selectOption('#speed', '4');
    await page.focus('#screen');
    await page.keyboard.press('x');

    // Paused while it grows: nothing moves, neither the picture nor the time.
    await page.waitForSelector('#run-time:text("0:01")', { timeout: 5000 });
    await page.click('#pause');
    assert.strictEqual(await page.textContent('#pause'), 'Resume');
    await afterFrame(page);  // what was drawn before the pause is still to be shown
    const still = () => page.evaluate(() => [document.getElementById('screen').toDataURL(),
                                              document.getElementById('run-time').textContent]);
    const before = await still();
    await page.waitForTimeout(pausedMs);
    assert.deepStrictEqual(await still(), before, 'the run went on while paused');

    // Paused again from the start of the bell, for a second: the sound stands still too.
    await page.evaluate((ms) => {
      window.onBell = () => {
        document.getElementById('pause').click();
        setTimeout(() => {
          window.audioWhenPaused = [window.lastAudio.currentTime, window.lastAudio.state];
        }, 100);
        setTimeout(() => {
          window.audioBeforeResumed = window.lastAudio.currentTime;
          window.resumedAt = performance.now();
          document.getElementById('pause').click();
        }, ms);
      };
    }, pausedMs);
    await page.click('#pause');
    await page.waitForSelector('#ended:visible', { timeout: 20000 });
    const { bell, ended, resumed, whenPaused, beforeResumed } = await page.evaluate(() => ({
      bell: window.recordedSounds.find((s) => s.hz === 800).startedAt,
      ended: window.endedAt, resumed: window.resumedAt,
      whenPaused: window.audioWhenPaused, beforeResumed: window.audioBeforeResumed,
    }));
    assert.strictEqual(whenPaused[1], 'suspended', 'the sound went on while paused');
    assert.ok(beforeResumed - whenPaused[0] < 0.001,
              `the audio clock moved on ${beforeResumed - whenPaused[0]} s while paused`);
    // The bell (50 ms at 4 ×, some of which the audio clock may play before it stops) ends it
    // after the resume.
    assert.ok(resumed - bell >= pausedMs && ended > resumed && ended - resumed < 400,
              `the end came ${ended - resumed} ms after the resume, ${ended - bell} after the bell`);
    // Gone on where it stopped: the whole growth, as the runner grows it.
    await awaitScreen(page, headlessPicture(['murvane', '--seed', String(seed), '--keys', 'x']),
                      'murvane paused twice', 2000);
    assert.deepStrictEqual(page.errors, []);
  });
});

test("telvask's count of particles to absorb comes down to zero", async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=telvask&seed=1234');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    const count = async () => Number(/^(\d+) particles to absorb$/.exec(
        await page.textContent('#count'))[1]);
    await page.waitForSelector('#count:text("particles to absorb")', { timeout: 5000 });
    const first = await count();
    assert.ok(first > 50 && first <= 60, `${first} particles to absorb at the start`);
    await page.selectOption('#speed', 'end');
    await awaitGrowthOver(page);
    assert.strictEqual(await count(), 0, 'particles left to absorb when the growth is over');
    await page.focus('#screen');
    await page.keyboard.press('y');
    await page.waitForSelector('#ended:visible', { timeout: 5000 });
    assert.strictEqual(await count(), 0, 'particles left to absorb on the kept picture');
    assert.deepStrictEqual(page.errors, []);
  });
});
