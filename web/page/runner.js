// One executable's runs on the page. The module is fetched and compiled once; each run gets an
// instance of its own, with memory of its own, as a program gets a process of its own.
//
// The page's parts listen to the runner's events rather than to one another:
//   "state"   detail: "gate" (ready for the click or key that starts a run), "running", "ended"
//             or "failed" (the run stopped on an error: `failure` says what and how)
//   "waiting" detail: whether the program waits for a key
//   "text"    detail: the rows of the screen's text layer, each time they change
//   "seed"    detail: the seed the run took (the clock's, or the one it was given)
//   "kept"    detail: at the end of a run, just before "ended", the picture it leaves (an
//             ImageData; runner.colours() gives its colour numbers): the screen as last shown before a wait, which an end sequence then
//             cleared or a last key ended
//   "pace"    detail: { speed, paused }, each time either changes
//   "link"    detail: the query of a link to the run so far (run=NAME&seed=N&keys=...)
//   "replay"  detail: whether the run replays the keys of the page's link; false once they are
//             all typed, or the visitor took over
// While a run goes on, `instance` is its module instance and `canvas` shows its screen. The
// speed (1 is the programs' own pace; Infinity as fast as it can) holds from run to run, and so
// does the link (the page's query) whose keys each run replays. The module's instances are
// reached only through their bindings (module.js, made from hosts/page/page_interface.tsv).
import { createModule } from './module.js';
import { setPageState } from './state.js';

export class Runner extends EventTarget {
  constructor({ name, canvas, seed, link, paced, sound }) {
    super();
    this.name = name;
    this.pageLink = link;
    this.replaying = false;
    this.runLink = null;  // the query of a link to the run going on or last ended
    this.canvas = canvas;
    this.seed = seed;
    this.paced = paced;
    this.sound = sound;
    this.speed = 1;
    this.paused = false;
    this.runSeed = null;  // the seed of the run going on or last ended
    this.ranFor = null;
    this.kept = null;
    this.keptColours = null;
    this.state = 'loading';
    this.instance = null;
    this.starting = false;
    this.failure = null;   // { what, detail } of the run that failed
    this.failRun = null;   // stops the run going on with an error
    // An error thrown anywhere in the page while a program runs (a callback of the module's, of
    // the sound's) stops the run: the program would otherwise wait for what will never come. (A
    // promise that a browser refuses, such as full screen's, is no such error.)
    addEventListener('error', (event) => this.fail(event.error ?? new Error(event.message)));
    const code = window.fractalsCode ?? fetch('fractals.wasm');  // asked for by index.html
    delete window.fractalsCode;
    this.compiled = WebAssembly.compileStreaming(code).catch(
        () => fetch('fractals.wasm').then((r) => r.arrayBuffer()).then(WebAssembly.compile));
    this.next = this.instantiate();  // ready before the click that starts it
  }

  // An instance of the module, with what the page `gives` it and its `hooks` (none for an
  // instance that runs no program).
  newInstance(gives, hooks) {
    const compiled = this.compiled;
    return createModule({
      gives,
      hooks,
      instantiateWasm(imports, receive) {
        compiled.then((module) => WebAssembly.instantiate(module, imports)).then(receive);
        return {};
      },
    });
  }

  instantiate() {
    return this.newInstance({ canvas: this.canvas, seed: this.seed }, {
      onText: (rows) => this.tell('text', rows),
      onWaiting: (waiting) => this.tell('waiting', waiting),
      onSeed: (seed) => {
        this.runSeed = seed;
        this.tell('seed', seed);
      },
      onAbort: (what) => this.fail(new AbortError(what)),
      onReplayed: () => this.setReplaying(false),
      onLink: (query) => {
        this.runLink = query;
        this.tell('link', query);
      },
      onKept: (image, colours) => {
        this.kept = image;
        this.keptColours = colours;
        this.tell('kept', image);
      },
    });
  }

  tell(type, detail) {
    this.dispatchEvent(new CustomEvent(type, { detail }));
  }

  setState(state) {
    this.state = state;
    setPageState(state);
    this.tell('state', state);
  }

  // Resolves once the module is ready to run; rejects when it cannot be loaded.
  ready() {
    return this.next;
  }

  // Why the page's link cannot be run, or "" when it can; once ready.
  async linkFault() {
    const instance = await this.next;
    return instance.checkLink(this.pageLink);
  }

  setReplaying(replaying) {
    if (replaying === this.replaying) return;
    this.replaying = replaying;
    this.tell('replay', replaying);
  }

  // The visitor goes on from here: what is left of the link's keys is dropped.
  takeOver() {
    if (this.instance && this.replaying) this.instance.give({ takenOver: true });
  }

  // The query of a link to this run (run=NAME&seed=N&keys=...), with the keys it took so far;
  // null before the first run.
  link() {
    return this.runLink;
  }

  // Runs the executable once, on the click or key that asked for it (it lets sound play); one
  // run at a time, however often it is asked for.
  async run() {
    if (this.starting || this.state === 'running') return;
    this.starting = true;
    let instance;
    try {
      const audio = this.sound.start();
      instance = await this.next;
      instance.give({ audio: audio.context, audioOutput: audio.output });
    } catch (error) {
      this.starting = false;
      this.next = this.instantiate();
      this.failure = describeFailure(this.name, error);
      this.setState('failed');
      return;
    }
    instance.give({ speed: this.speed });  // it may have changed since the instance was made
    this.instance = instance;
    this.runSeed = this.seed ?? null;
    this.kept = this.keptColours = null;
    this.starting = false;
    this.failure = null;
    const failed = new Promise((_, reject) => { this.failRun = reject; });
    this.setReplaying(true);  // until the module says there is nothing (left) to replay
    this.setState('running');
    try {
      const status = await Promise.race([
        instance.run(this.name, this.paced ? 1 : 0, this.pageLink),
        failed]);
      if (status === noSuchExecutable) throw new MissingError(this.name);
    } catch (error) {
      this.failure = describeFailure(this.name, error);
    }
    this.setReplaying(false);
    this.failRun = null;
    this.ranFor = instance.runTime();
    instance.release();  // what a failed run left waiting
    this.instance = null;
    this.setPaused(false);
    this.next = this.instantiate();
    this.setState(this.failure ? 'failed' : 'ended');
  }

  // Stops the run going on, if any, as failed with `error`.
  fail(error) {
    if (this.failRun) this.failRun(error);
  }

  // The pace: `speed` times the programs' own (Infinity: as fast as it can), at once.
  setSpeed(speed) {
    this.speed = speed;
    if (this.instance) this.instance.setSpeed(speed);
    this.tell('pace', { speed, paused: this.paused });
  }

  // Pauses the run, time and sound, or lets it go on where it stopped.
  setPaused(paused) {
    if (paused === this.paused) return;
    this.paused = paused;
    if (this.instance) this.instance.setPaused(paused);
    this.tell('pace', { speed: this.speed, paused });
  }

  // While paused: the run goes on for one frame of the display, then stands still again.
  step() {
    if (this.paused && this.instance) this.instance.step();
  }

  // The time the run has gone on for, in milliseconds, at whatever speed (paused or hidden, it
  // stands still); after a run, how long it went on.
  runTime() {
    return this.instance ? this.instance.runTime() : this.ranFor;
  }

  // The screen as the program last drew it, while it runs; after a run, its kept picture.
  picture() {
    return this.instance ? this.instance.screenImage() : this.kept;
  }

  // The same as the screen's colour numbers (0 to 15), a byte a pixel, row by row.
  colours() {
    return this.instance ? this.instance.screenColours() : this.keptColours;
  }

  // The run of its link as an animated GIF playing `speed` times as fast as the window, made in
  // an instance of its own by the runner's recording code: the bytes of the runner's
  // --link LINK --gif FILE --gif-speed SPEED. Runs the whole run unpaced, at once.
  async gif(speed) {
    const instance = await this.newInstance({}, null);
    performance.mark('fractals-gif-start');
    const size = instance.gif(this.runLink, speed);
    if (size < 0) throw new Error(`no GIF of the link ${this.runLink} at ${speed} ×`);
    const at = instance.gifBytes();
    const bytes = instance.HEAPU8.slice(at, at + size);
    performance.measure('fractals-gif', 'fractals-gif-start');
    return new Blob([bytes], { type: 'image/gif' });
  }

  // Types a key for the program (the `key` of a key event), as the keyboard does; a key of the
  // visitor's takes the run over from a link.
  pressKey(key, ctrl = false) {
    this.takeOver();
    if (this.instance) this.instance.pressKey(key, ctrl);
  }
}

// fractals_run's status when the module has no executable of that name.
const noSuchExecutable = 2;

class AbortError extends Error {
  constructor(what) {
    super(`the module aborted: ${what}`);
    this.name = 'AbortError';
  }
}

class MissingError extends Error {
  constructor(name) {
    super(`the module has no executable called "${name}"`);
    this.name = 'MissingError';
  }
}

// What failed, in plain words, and the detail that a report of the fault needs.
function describeFailure(name, error) {
  const text = error instanceof Error ? `${error.name}: ${error.message}` : String(error);
  const stack = (error instanceof Error && error.stack) || '';
  let what = `An error in the page stopped ${name}.`;
  if (error instanceof AbortError) what = `${name}'s module stopped itself (it aborted).`;
  else if (error instanceof MissingError) {
    what = `This page's module has no program called ${name}.`;
  }
  else if (error instanceof Error && error.name === 'SoundError') {
    what = `The sound failed: the browser did not play ${name}'s tones, and the run stopped.`;
  }
  const detail = [text, stack.startsWith(text) ? stack.slice(text.length).trim() : stack,
                  `Page: ${location.href}`, `Browser: ${navigator.userAgent}`]
      .filter((line) => line).join('\n');
  return { what, detail };
}
