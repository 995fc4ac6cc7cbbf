// One executable's runs on the page. The module is fetched and compiled once; each run gets an
// instance of its own, with memory of its own, as a program gets a process of its own.
//
// The page's parts listen to the runner's events rather than to one another:
//   "state"   detail: "gate" (ready for the click or key that starts a run), "running", "ended"
//   "waiting" detail: whether the program waits for a key
//   "text"    detail: the rows of the screen's text layer, each time they change
// While a run goes on, `instance` is its module instance and `canvas` shows its screen.
export class Runner extends EventTarget {
  constructor({ name, canvas, seed, paced, sound }) {
    super();
    this.name = name;
    this.canvas = canvas;
    this.seed = seed;
    this.paced = paced;
    this.sound = sound;
    this.state = 'loading';
    this.instance = null;
    this.starting = false;
    this.compiled = WebAssembly.compileStreaming(fetch('fractals.wasm')).catch(
        () => fetch('fractals.wasm').then((r) => r.arrayBuffer()).then(WebAssembly.compile));
    this.next = this.instantiate();  // ready before the click that starts it
  }

  instantiate() {
    const compiled = this.compiled;
    return createFractals({
      canvas: this.canvas,
      seed: this.seed,
      instantiateWasm(imports, receive) {
        compiled.then((module) => WebAssembly.instantiate(module, imports)).then(receive);
        return {};
      },
      onText: (rows) => this.tell('text', rows),
      onWaiting: (waiting) => this.tell('waiting', waiting),
    });
  }

  tell(type, detail) {
    this.dispatchEvent(new CustomEvent(type, { detail }));
  }

  setState(state) {
    this.state = state;
    document.body.dataset.state = state;
    this.tell('state', state);
  }

  // Resolves once the module is ready to run; rejects when it cannot be loaded.
  ready() {
    return this.next;
  }

  // Runs the executable once, on the click or key that asked for it (it lets sound play); one
  // run at a time, however often it is asked for.
  async run() {
    if (this.starting || this.state === 'running') return;
    this.starting = true;
    const audio = this.sound.start();
    const instance = await this.next;
    instance.audio = audio.context;
    instance.audioOutput = audio.output;
    this.instance = instance;
    this.starting = false;
    this.setState('running');
    await instance.ccall('fractals_run', 'number', ['string', 'number'],
                         [this.name, this.paced ? 1 : 0], { async: true });
    this.instance = null;
    this.next = this.instantiate();
    this.setState('ended');
  }

  // Types a key for the program (the `key` of a key event), as the keyboard does.
  pressKey(key, ctrl = false) {
    if (this.instance && this.instance.pressKey) this.instance.pressKey(key, ctrl);
  }
}
