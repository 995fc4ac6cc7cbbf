// The module instances a page makes and how many of them outlive their runs: for the memory test
// and the bench.
'use strict';

// Holds each module instance the page makes by a weak reference to its exports (an init script).
function watchInstances() {
  window.instances = [];
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    return instantiate.apply(this, args).then((made) => {
      window.instances.push(new WeakRef((made.instance ?? made).exports));
      return made;
    });
  };
}

// The instances made so far and those alive after a full collection (Chromium's DevTools).
async function instancesAlive(page) {
  const session = await page.context().newCDPSession(page);
  for (let i = 0; i < 3; i++) await session.send('HeapProfiler.collectGarbage');
  await session.detach();
  return page.evaluate(() => ({ made: window.instances.length,
                                alive: window.instances.filter((w) => w.deref()).length }));
}

// One run of murvane to its end: started from the gate (the first) or by "Run it again".
async function runOnce(page, first) {
  await page.click(first ? '#gate' : '#again');
  await page.waitForSelector('#screen[aria-label$="waits for a key"]', { timeout: 10000 });
  await page.keyboard.press('x');
  await page.waitForSelector('body[data-state="ended"]', { timeout: 20000 });
}

module.exports = { watchInstances, instancesAlive, runOnce };
