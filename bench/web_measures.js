// What the browser's figures share: the median and spread of repeated measurements, and the
// native headless run that the unpaced runs in the engines stand beside.
'use strict';
const { spawnSync } = require('node:child_process');

// The median of some numbers, and their spread: the lowest and highest, or from 5 on the second
// lowest and second highest (one stray measurement each way left out).
function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const cut = sorted.length >= 5 ? 1 : 0;
  const middle = (sorted.length - 1) / 2;
  return { median: (sorted[Math.floor(middle)] + sorted[Math.ceil(middle)]) / 2,
           low: sorted[cut], high: sorted[sorted.length - 1 - cut] };
}

// The wall time of the native headless run of murvane, seed 1, in milliseconds.
function nativeRun() {
  const start = process.hrtime.bigint();
  const run = spawnSync(process.env.FRACTALS_HEADLESS, ['murvane', '--seed', '1', '--keys', 'x']);
  if (run.status !== 0) throw new Error(`headless murvane: status ${run.status}`);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

module.exports = { spread, nativeRun };
