// The processes that the engines' drivers start beside the browser (a display, a driver, a sound
// server), each in a process group of its own: ended with the browser or, should the test end
// first, with the test's process, however it ends.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');

const groups = new Set();

function endGroup(child) {
  if (!groups.delete(child)) return;
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    // already gone
  }
}
process.on('exit', () => [...groups].forEach(endGroup));
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => process.exit(128 + os.constants.signals[signal]));
}

function startGroup(command, args, options) {
  const child = spawn(command, args, { ...options, detached: true });
  groups.add(child);
  child.on('exit', () => groups.delete(child));
  return child;
}

// Resolves once `file` exists; rejects after `ms` or once `child` has ended.
async function awaitFile(file, child, what, ms = 10000) {
  for (const until = Date.now() + ms; !fs.existsSync(file);) {
    if (Date.now() > until || child.exitCode !== null) {
      throw new Error(`${what} did not start within ${ms} ms`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

module.exports = { startGroup, endGroup, awaitFile };
