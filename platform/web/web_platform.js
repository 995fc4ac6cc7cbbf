// The page's side of the web platform (an emscripten JS library): the canvas, keys, WebAudio and
// timers. The page hands over its canvas as Module.canvas, the AudioContext it made on the
// click or key that started the program as Module.audio, the node that the sound goes to as
// Module.audioOutput (the context's destination when not given), the speed to start at as
// Module.speed (1 when not given) and a fixed clock seed as Module.seed. While a program runs,
// the page types keys with Module.pressKey(key, ctrl) (the `key` of a key event, and whether
// Ctrl is held), changes the pace with Module.setSpeed(speed) and Module.setPaused(paused) (and,
// paused, lets it go on for one display frame with Module.step()),
// reads the time it has gone on for (at any speed) with Module.runTime() and the screen with
// Module.screenImage() (an ImageData) or Module.screenColours() (its colour numbers, a byte a
// pixel), and
// hears of the run through Module.onText(rows) (the text layer's rows, each time they change),
// Module.onWaiting(waiting) (whether the program waits for a key), Module.onSeed(seed) (the
// seed that seed_from_clock took) and, at the end, Module.onKept(image, colours) (the screen as
// it was shown before the program's last wait: the finished picture, before an end sequence
// clears it). Module.release() gives back what a run holds outside its memory (the end of a
// run does it; the page, after a run that failed).
//
// The run's clock (web_now) runs `speed` times as fast as the page's and stands still while the
// page is hidden or the run paused: its timers and turns wait, its sound is held, and the run
// goes on where it was. The pace of drawing is measured on it, so a speed changes only how fast
// the run goes, never what it draws.
var WebPlatformLibrary = {
  $web: {
    width: 0,
    height: 0,
    palette: null,   // the screen's 16 colours as the canvas picture's pixels (RGBA bytes)
    context: null,   // of the canvas
    picture: 0,      // where the canvas picture (RGBA bytes) lies in the module's memory
    image: null,     // an ImageData over it
    toPut: null,     // the box of the picture that changed since it was last put
    shownText: null, // the text layer as last told
    screen: 0,       // where the screen's colour numbers lie in the module's memory
    text: 0,         // where the text layer lies in the module's memory
    frameAsked: false,
    atFrame: [],     // what waits for the next animation frame, before its picture is put
    frameAt: 0,      // performance.now() at the last animation frame
    frameMs: 1000 / 60, // the time between animation frames, as last seen
    firstFrameMarked: false,
    events: [],      // key events not yet taken by the program
    keyWaiter: null,
    channel: null,
    gain: null,
    sounding: [],
    speed: 1,        // the run's clock against the page's, while it goes
    paused: false,   // by the visitor
    stepping: false, // paused, but going on for a frame
    held: false,     // hidden, paused or its sound starting: the run's clock stands still
    audioStarting: false, // the run waits for the audio clock to begin
    audioWaited: false,   // it has, once: it never waits again
    stopAwaitingAudio: null,
    audioStartMs: 2000,
    clockAt: 0,      // performance.now() when the clock's rate last changed
    clockFrom: 0,    // the run's clock then, in milliseconds
    ranFrom: 0,      // the time the run had gone on then, at any speed, in milliseconds
    timers: [],      // what waits for the run's clock, in web.after
    whenGoing: [],   // what waits for the clock to go on again
    soonQueue: [],   // what waits for the browser's next turn
    heldAudio: null, // the AudioContext suspended while the clock stands still
    onVisibility: null,
    kept: null,      // the screen's colour numbers as last shown before a wait
    // The characters of code page 437 from 128 on, as the text layer's font draws them.
    codePage437: 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟' +
                 '╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0',

    // The run's clock in milliseconds.
    now: function () {
      return web.clockFrom + (performance.now() - web.clockAt) * (web.held ? 0 : web.speed);
    },

    // The time the run has gone on for, at any speed, while the page was shown and the run not
    // paused.
    ran: function () {
      return web.ranFrom + (web.held ? 0 : performance.now() - web.clockAt);
    },

    // Changes the clock's rate from now on, re-timing what waits for it.
    changeRate: function (change) {
      web.clockFrom = web.now();
      web.ranFrom = web.ran();
      web.clockAt = performance.now();
      change();
      web.timers.forEach(web.arm);
    },

    // As fast as it can: a rate at which no wait of the pace is felt.
    fastest: 1e6,

    setSpeed: function (speed) {
      web.changeRate(function () { web.speed = Math.min(Math.max(speed, 0.01), web.fastest); });
    },

    // The clock stands still while the page is hidden or the run paused; so does the sound.
    hold: function () {
      var held = document.hidden || web.paused || web.audioStarting;
      if (held === web.held) return;
      web.changeRate(function () { web.held = held; });
      var audio = Module['audio'];
      if (held) {
        if (audio && audio.state === 'running') {
          web.heldAudio = audio;
          audio.suspend();
        }
        return;
      }
      if (web.heldAudio) web.heldAudio.resume();
      web.heldAudio = null;
      var waiting = web.whenGoing;
      web.whenGoing = [];
      waiting.forEach(function (f) { f(); });
    },

    // Calls `f` now, or once the clock goes on again.
    whenRunning: function (f) {
      if (web.held) web.whenGoing.push(f); else f();
    },

    // Calls `f` at the browser's next turn, which costs no more than the turn itself (a timer
    // would be clamped).
    soon: function (f) {
      if (!web.channel) {
        web.channel = new MessageChannel();
        web.channel.port1.onmessage = function () { web.soonQueue.shift()(); };
      }
      web.soonQueue.push(f);
      web.channel.port2.postMessage(null);
    },

    // Calls `f` at the next animation frame, before the frame's picture is put: what `f` draws
    // is in that frame.
    whenFramed: function (f) {
      web.atFrame.push(f);
      web.askFrame();
    },

    askFrame: function () {
      if (web.frameAsked) return;
      web.frameAsked = true;
      requestAnimationFrame(web.frame);
    },

    // Frames further apart than this are not one after the other (none was asked for between).
    framesApartMs: 100,

    frame: function (at) {
      web.frameAsked = false;
      if (at - web.frameAt < web.framesApartMs) web.frameMs = at - web.frameAt;
      web.frameAt = at;
      var due = web.atFrame;
      web.atFrame = [];
      due.forEach(function (f) { f(); });
      web.present();
    },

    // Calls `f` once the run's clock has moved on by `ms`, or as much as `lateMs` later when that
    // lets it go with an animation frame: a wait woken so draws all that the frame shows in one
    // turn of the browser rather than in many. Returns a way to cancel that.
    after: function (ms, f, lateMs) {
      var timer = { due: web.now() + ms, late: lateMs || 0, f: f, timeout: null, armed: null };
      web.timers.push(timer);
      web.arm(timer);
      return function () { web.disarm(timer); };
    },

    disarm: function (timer) {
      clearTimeout(timer.timeout);
      var at = web.timers.indexOf(timer);
      if (at >= 0) web.timers.splice(at, 1);
    },

    // Times a timer's wake-up for the clock's rate; none while it stands still. A frame comes
    // at most a frame's time after the due time, so the timer goes with a frame when it may be
    // that late.
    arm: function (timer) {
      clearTimeout(timer.timeout);
      timer.timeout = null;
      var armed = timer.armed = {};  // a wake-up of an earlier arming does nothing
      if (web.held) return;
      var check = function () {
        if (timer.armed !== armed || web.timers.indexOf(timer) < 0) return;
        if (web.held || web.now() < timer.due) {
          web.arm(timer);
          return;
        }
        web.disarm(timer);
        timer.f();
      };
      var real = (timer.due - web.now()) / web.speed;
      if (real < web.frameMs && timer.late / web.speed >= web.frameMs) web.whenFramed(check);
      else if (real < 1) web.soon(check);
      else timer.timeout = setTimeout(check, real);
    },

    // The screen's colour numbers as an image in the palette's colours.
    imageOf: function (colours) {
      var image = new ImageData(web.width, web.height);
      var words = new Uint32Array(image.data.buffer);
      for (var i = 0; i < colours.length; i++) words[i] = web.palette[colours[i] & 15];
      return image;
    },

    // The screen is shown before a wait: what it shows then is what the run leaves to keep.
    keep: function () {
      if (!web.screen) return;
      if (!web.kept) web.kept = new Uint8Array(web.width * web.height);
      web.kept.set(HEAPU8.subarray(web.screen, web.screen + web.kept.length));
    },

    // Puts the part of the picture that changed since it was last put on the canvas, and tells
    // the page of the text when it changed.
    present: function () {
      if (!web.screen) return;
      var box = web.toPut;
      if (box) {
        web.toPut = null;
        // The module's memory is replaced when it grows: the picture then lies in the new one.
        var data = web.image && web.image.data;
        if (!data || data.buffer !== HEAPU8.buffer || data.byteOffset !== web.picture) {
          var bytes = new Uint8ClampedArray(HEAPU8.buffer, web.picture, 4 * web.width * web.height);
          web.image = new ImageData(bytes, web.width, web.height);
        }
        web.context.putImageData(web.image, 0, 0, box.left, box.top, box.right - box.left + 1,
                                 box.bottom - box.top + 1);
        if (!web.firstFrameMarked) {
          web.firstFrameMarked = true;
          performance.mark('fractals-first-frame');
        }
      }
      web.tellText();
    },

    tellText: function () {
      if (!web.text) return;
      var text = HEAPU8.subarray(web.text, web.text + web.shownText.length);
      var same = true;
      for (var i = 0; i < text.length && same; i++) same = text[i] === web.shownText[i];
      if (same) return;
      web.shownText.set(text);
      var rows = [];
      for (var at = 0; at < text.length; at += 80) {
        var row = '';
        for (var c = at; c < at + 80; c++) {
          var code = text[c];
          row += code >= 32 && code < 127 ? String.fromCharCode(code)
               : code >= 128 ? web.codePage437[code - 128] : ' ';
        }
        rows.push(row.trimEnd());
      }
      if (Module['onText']) Module['onText'](rows);
    },

    setWaiting: function (waiting) {
      if (Module['onWaiting']) Module['onWaiting'](waiting);
    },

    // Starts and stops a source at these audio clock times, then calls `ended`.
    schedule: function (node, start, stop, ended) {
      web.sounding.push(node);
      node.onended = function () {
        web.sounding.splice(web.sounding.indexOf(node), 1);
        node.disconnect();
        if (ended) ended();
      };
      node.start(start);
      node.stop(stop);
    },

    // Holds the run's clock until the AudioContext runs, or audioStartMs at most; then `f`.
    awaitAudio: function (audio, f) {
      web.audioWaited = true;
      var done = false, timer;
      var go = function () {
        if (done) return;
        done = true;
        clearTimeout(timer);
        audio.removeEventListener('statechange', started);
        web.audioStarting = false;
        web.hold();
        web.whenRunning(f);
      };
      var started = function () { if (audio.state === 'running') go(); };
      audio.addEventListener('statechange', started);
      timer = setTimeout(go, web.audioStartMs);
      web.stopAwaitingAudio = function () {
        done = true;
        clearTimeout(timer);
        audio.removeEventListener('statechange', started);
      };
      web.audioStarting = true;
      web.hold();
    },

    // Square waves scheduled on the audio clock, at the run's speed; `wake` once that clock has
    // played the last tone out. Without a running AudioContext, or too fast to be heard, the
    // same time passes silently on the run's clock.
    playSound: function (tones, count, wake) {
      var seconds = 0;
      for (var i = 0; i < count; i++) seconds += HEAPF64[(tones >> 3) + 2 * i + 1];
      var audio = Module['audio'], scale = 1 / web.speed;
      if (!audio || (audio.state !== 'running' && audio !== web.heldAudio) ||
          seconds * scale < 0.005) {
        web.after(seconds * 1000, wake);
        return;
      }
      var done = false, cancelLagging;
      var finish = function () {
        if (done) return;
        done = true;
        cancelLagging();
        web.whenRunning(wake);
      };
      try {
        if (!web.gain) {
          web.gain = audio.createGain();
          web.gain.gain.value = 0.2;
          web.gain.connect(Module['audioOutput'] || audio.destination);
        }
        var start = audio.currentTime, t = start;
        for (var i = 0; i < count; i++) {
          var hz = HEAPF64[(tones >> 3) + 2 * i];
          var length = HEAPF64[(tones >> 3) + 2 * i + 1] * scale;
          if (hz > 0) {
            var tone = audio.createOscillator();
            tone.type = 'square';
            tone.frequency.value = hz;
            tone.connect(web.gain);
            web.schedule(tone, t, t + length);
          }
          t += length;
        }
        // A silent source that spans the whole sound, rests included: its end is the sound's.
        var span = audio.createConstantSource();
        span.offset.value = 0;
        span.connect(audio.destination);
        web.schedule(span, start, t, finish);
      } catch (e) {
        // Told as the sound's failure, for the page to say so.
        var failure = new Error('the browser refused the sound (' + e.name + ': ' + e.message +
                                ')');
        failure.name = 'SoundError';
        throw failure;
      }
      // An audio clock that stalls (no output device) holds the program up this long at most.
      cancelLagging = web.after((seconds + 0.5 * web.speed) * 1000, finish);
    },

    stopSounds: function () {
      web.sounding.forEach(function (node) {
        node.onended = null;
        node.stop();
        node.disconnect();
      });
      web.sounding = [];
    },

    // Gives back what the run holds outside its memory: the page's listener, the timers and
    // wake-ups, the channel of the quick ones and the sound's nodes. Nothing of the run is
    // called after this, so nothing keeps the instance.
    release: function () {
      document.removeEventListener('visibilitychange', web.onVisibility);
      if (web.stopAwaitingAudio) web.stopAwaitingAudio();
      if (web.heldAudio) web.heldAudio.resume();
      web.heldAudio = null;
      web.keyWaiter = null;
      web.stopSounds();
      web.timers.forEach(function (timer) { clearTimeout(timer.timeout); });
      web.timers = [];
      web.whenGoing = [];
      web.atFrame = [];
      web.soonQueue = [];
      if (web.channel) {
        web.channel.port1.onmessage = null;
        web.channel.port1.close();
        web.channel.port2.close();
        web.channel = null;
      }
      if (web.gain) web.gain.disconnect();
      web.gain = null;
      web.screen = 0;
      web.text = 0;
    },
  },

  web_open__deps: ['$web'],
  web_open: function (colours, width, height) {
    var w = width, h = height;
    web.width = width;
    web.height = height;
    web.palette = HEAPU32.slice(colours >> 2, (colours >> 2) + 16);
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    web.context = canvas.getContext('2d');
    web.shownText = new Uint8Array(80 * Math.floor(height / 16));
    web.events = [];
    web.clockFrom = web.now();
    web.clockAt = performance.now();
    web.ranFrom = 0;
    web.setSpeed(Module['speed'] === undefined ? 1 : Module['speed']);
    Module['pressKey'] = function (key, ctrl) {
      web.events.push((ctrl ? '^' : '-') + key);
      if (web.keyWaiter) {
        var wake = web.keyWaiter;
        web.keyWaiter = null;
        web.setWaiting(false);
        wake();
      }
    };
    Module['setSpeed'] = web.setSpeed;
    Module['setPaused'] = function (paused) {
      web.paused = paused;
      web.hold();
    };
    // One frame of the display: the clock goes on for a frame's time, at the run's speed, and
    // stands still again; the next animation frame shows what the run drew meanwhile.
    Module['step'] = function () {
      if (!web.paused || web.stepping) return;
      web.stepping = true;
      web.paused = false;
      web.hold();
      web.after(web.frameMs * web.speed, function () {
        web.stepping = false;
        web.paused = true;
        web.hold();
        web.askFrame();
      });
    };
    Module['runTime'] = web.ran;
    Module['screenImage'] = function () {
      return web.screen ? web.imageOf(HEAPU8.subarray(web.screen, web.screen + w * h)) : null;
    };
    Module['screenColours'] = function () {
      return web.screen ? HEAPU8.slice(web.screen, web.screen + w * h) : null;
    };
    web.onVisibility = web.hold;
    document.addEventListener('visibilitychange', web.onVisibility);
    Module['release'] = web.release;
    web.hold();
  },

  web_now__deps: ['$web'],
  web_now: function () {
    return web.now();
  },

  // The page's own clock, for the browser's turns, which are real time at any speed.
  web_page_now: function () {
    return performance.now();
  },

  // Columns left..right of rows top..bottom of the picture at `picture` are to be put.
  web_put__deps: ['$web'],
  web_put: function (picture, left, top, right, bottom) {
    web.picture = picture;
    var box = web.toPut;
    web.toPut = box ? { left: Math.min(box.left, left), top: Math.min(box.top, top),
                        right: Math.max(box.right, right), bottom: Math.max(box.bottom, bottom) }
                    : { left: left, top: top, right: right, bottom: bottom };
  },

  web_changed__deps: ['$web'],
  web_changed: function (pixels, text) {
    web.screen = pixels;
    web.text = text;
    web.askFrame();
  },

  web_show_now__deps: ['$web'],
  web_show_now: function (pixels, text) {
    web.screen = pixels;
    web.text = text;
    web.keep();
    web.present();
  },

  web_take_key__deps: ['$web'],
  web_take_key: function (event, size) {
    if (!web.events.length) return 0;
    return stringToUTF8(web.events.shift(), event, size);
  },

  web_await_key_down__deps: ['$web'],
  web_await_key_down: function () {
    Asyncify.handleSleep(function (wake) {
      web.keyWaiter = wake;
      web.setWaiting(true);
    });
  },

  // A wait for a key that a replay ended at once: the page hears of it as of any other.
  web_wait_replayed__deps: ['$web'],
  web_wait_replayed: function () {
    web.setWaiting(true);
    web.setWaiting(false);
  },

  web_sleep__deps: ['$web'],
  web_sleep: function (milliseconds, lateMs) {
    Asyncify.handleSleep(function (wake) { web.after(milliseconds, wake, lateMs); });
  },

  // A turn for the browser.
  web_yield__deps: ['$web'],
  web_yield: function () {
    Asyncify.handleSleep(function (wake) {
      web.soon(function () { web.whenRunning(wake); });
    });
  },

  // Square waves on the audio clock (web.playSound), once it has begun.
  web_sound__deps: ['$web'],
  web_sound: function (tones, count) {
    Asyncify.handleSleep(function (wake) {
      var audio = Module['audio'];
      var play = function () { web.playSound(tones, count, wake); };
      if (audio && audio.state === 'suspended' && !web.heldAudio && !web.audioWaited) {
        web.awaitAudio(audio, play);
      } else {
        play();
      }
    });
  },

  // Tells the page which seed seed_from_clock took.
  web_seeded: function (seed) {
    if (Module['onSeed']) Module['onSeed'](seed);
  },

  // The seed the page fixed for a test (0 to 2^32 - 1), or -1 for the clock's.
  web_fixed_seed: function () {
    return Module['seed'] !== undefined ? Module['seed'] : -1;
  },

  web_close__deps: ['$web'],
  web_close: function () {
    Module['pressKey'] = function () {};
    Module['setSpeed'] = Module['setPaused'] = Module['step'] = function () {};
    web.keyWaiter = null;
    web.setWaiting(false);
    web.release();
    if (web.kept && Module['onKept']) Module['onKept'](web.imageOf(web.kept), web.kept);
  },
};

mergeInto(LibraryManager.library, WebPlatformLibrary);
