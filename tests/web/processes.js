// The processes that the engines' drivers start beside the browser (a display, a driver, a sound
// server), each in a process group of its own under a small shell that holds a pipe from the
// test: the group is killed when the browser closes, when the test's process ends, and when the
// pipe closes, which it does however that process ends (a SIGKILL too). A test's own limit,
// FRACTALS_TEST_LIMIT seconds, ends it before CTest's does.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');

const groups = new Set();

// Ends the group; resolves once it has ended (within a few seconds: it is killed).
function endGroup(child) {
  if (!groups.delete(child)) return Promise.resolve();
  const ended = child.exitCode !== null ? Promise.resolve() : new Promise((resolve) => {
    child.on('exit', resolve);
    setTimeout(resolve, 5000).unref();
  });
  child.stdin.end();  // the shell kills the group
  return ended;
}
process.on('exit', () => [...groups].forEach(endGroup));
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => process.exit(128 + os.constants.signals[signal]));
}
const limit = Number(process.env.FRACTALS_TEST_LIMIT);
if (limit > 0) {
  setTimeout(() => {
    console.error(`the test took more than ${limit} s`);
    process.exit(1);
  }, limit * 1000).unref();
}

// The shell: runs the command in a session (and so a group) of its own, ends when it ends, and
// kills its group when its standard input closes.
// (A job in the background reads /dev/null unless told otherwise: the pipe is kept as fd 9.)
const guard = 'exec 9<&0\n' +
              'setsid "$@" </dev/null 9<&- & child=$!\n' +
              '{ read -r _ <&9; kill -KILL -- "-$child"; } 2>/dev/null &\n' +
              'exec 9<&-\n' +
              'wait "$child"';

// Starts `command` so; returns the shell's process, which ends when the command does.
function startGroup(command, args, { stdio = 'ignore', ...options } = {}) {
  const streams = Array.isArray(stdio) ? stdio : [stdio, stdio, stdio];
  const child = spawn('bash', ['-c', guard, 'guard', command, ...args],
                      { ...options, stdio: ['pipe', ...streams.slice(1)] });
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

// Removes a browser's folder, which its processes may still be writing into as they end.
function removeFolder(dir) {
  fs.rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}

module.exports = { startGroup, endGroup, awaitFile, removeFolder };
