// The page's side of the web platform (an emscripten JS library): the canvas, keys, WebAudio and
// timers. The page hands over its canvas as Module.canvas, the AudioContext it made on the
// click or key that started the program as Module.audio, the node that the sound goes to as
// Module.audioOutput (the context's destination when not given) and, for tests only, a fixed
// clock seed as Module.seed. While a program runs, the page types keys with
// Module.pressKey(key, ctrl) (the `key` of a key event, and whether Ctrl is held), and hears of
// the run through Module.onText(rows) (the text layer's rows, each time they change) and
// Module.onWaiting(waiting) (whether the program waits for a key).
//
// The run's clock (web_now) stands still while the page is hidden: its timers and turns wait
// for the page to be shown again and its sound is held, so the run goes on where it was.
var WebPlatformLibrary = {
  $web: {
    width: 0,
    height: 0,
    palette: null,   // the screen's 16 colours as RGBA words
    context: null,   // of the canvas
    image: null,     // the canvas picture, as put
    words: null,     // the image's pixels as RGBA words
    shown: null,     // the screen's colour numbers as last put, four to a word
    shownText: null, // the text layer as last told
    screen: 0,       // where the screen's colour numbers lie in the module's memory
    text: 0,         // where the text layer lies in the module's memory
    frameAsked: false,
    firstFrameMarked: false,
    events: [],      // key events not yet taken by the program
    keyWaiter: null,
    channel: null,
    gain: null,
    sounding: [],
    hiddenAt: null,  // performance.now() when the page was hidden, while it is
    hiddenFor: 0,    // milliseconds the page has been hidden in all
    whenShown: [],   // what waits for the page to be shown again
    heldAudio: null, // the AudioContext suspended while the page is hidden
    onVisibility: null,
    // The characters of code page 437 from 128 on, as the text layer's font draws them.
    codePage437: 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟' +
                 '╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0',

    // The run's clock in milliseconds: the page's, less the time it was hidden.
    now: function () {
      var hidden = web.hiddenAt === null ? 0 : performance.now() - web.hiddenAt;
      return performance.now() - web.hiddenFor - hidden;
    },

    // Calls `f` now, or once the page is shown again.
    whenVisible: function (f) {
      if (web.hiddenAt === null) f(); else web.whenShown.push(f);
    },

    // Calls `f` once the run's clock has moved on by `ms`; returns a way to cancel that.
    after: function (ms, f) {
      var due = web.now() + ms, cancelled = false;
      var check = function () {
        web.whenVisible(function () {
          if (cancelled) return;
          var left = due - web.now();
          if (left > 0) setTimeout(check, left); else f();
        });
      };
      setTimeout(check, ms);
      return function () { cancelled = true; };
    },

    visibilityChanged: function () {
      if (document.hidden && web.hiddenAt === null) {
        web.hiddenAt = performance.now();
        var audio = Module['audio'];
        if (audio && audio.state === 'running') {
          web.heldAudio = audio;
          audio.suspend();
        }
      } else if (!document.hidden && web.hiddenAt !== null) {
        web.hiddenFor += performance.now() - web.hiddenAt;
        web.hiddenAt = null;
        if (web.heldAudio) web.heldAudio.resume();
        web.heldAudio = null;
        var waiting = web.whenShown;
        web.whenShown = [];
        waiting.forEach(function (f) { f(); });
      }
    },

    // Puts the pixels of the screen that changed since they were last put on the canvas, and
    // tells the page of the text when it changed.
    present: function () {
      web.frameAsked = false;
      if (!web.screen) return;
      var w = web.width, h = web.height, words = w >> 2;
      var bytes = HEAPU8.subarray(web.screen, web.screen + w * h);
      var now = new Uint32Array(HEAPU8.buffer, web.screen, words * h);
      var left = w, right = -1, top = h, bottom = -1;
      for (var y = 0; y < h; y++) {
        for (var i = y * words, end = i + words; i < end; i++) {
          if (now[i] === web.shown[i]) continue;
          web.shown[i] = now[i];
          for (var p = 4 * i; p < 4 * i + 4; p++) web.words[p] = web.palette[bytes[p] & 15];
          var x = 4 * (i - y * words);
          if (x < left) left = x;
          if (x + 3 > right) right = x + 3;
          if (y < top) top = y;
          bottom = y;
        }
      }
      if (right >= 0) {
        web.context.putImageData(web.image, 0, 0, left, top, right - left + 1, bottom - top + 1);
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
        if (ended) ended();
      };
      node.start(start);
      node.stop(stop);
    },

    stopSounds: function () {
      web.sounding.forEach(function (node) { node.onended = null; node.stop(); });
      web.sounding = [];
    },
  },

  web_open__deps: ['$web'],
  web_open: function (palette, width, height) {
    web.width = width;
    web.height = height;
    web.palette = new Uint32Array(16);
    for (var i = 0; i < 16; i++) {
      var red = HEAPU8[palette + 3 * i], green = HEAPU8[palette + 3 * i + 1];
      var blue = HEAPU8[palette + 3 * i + 2];
      web.palette[i] = (0xff000000 | (blue << 16) | (green << 8) | red) >>> 0;  // RGBA bytes
    }
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    web.context = canvas.getContext('2d');
    web.image = web.context.createImageData(width, height);
    web.words = new Uint32Array(web.image.data.buffer);
    web.shown = new Uint32Array(width * height / 4).fill(0xffffffff);  // nothing put yet
    web.shownText = new Uint8Array(80 * Math.floor(height / 16));
    web.events = [];
    web.hiddenAt = null;
    web.hiddenFor = 0;
    web.whenShown = [];
    Module['pressKey'] = function (key, ctrl) {
      web.events.push((ctrl ? '^' : '-') + key);
      if (web.keyWaiter) {
        var wake = web.keyWaiter;
        web.keyWaiter = null;
        web.setWaiting(false);
        wake();
      }
    };
    web.onVisibility = web.visibilityChanged;
    document.addEventListener('visibilitychange', web.onVisibility);
    web.visibilityChanged();
  },

  web_now__deps: ['$web'],
  web_now: function () {
    return web.now();
  },

  web_changed__deps: ['$web'],
  web_changed: function (pixels, text) {
    web.screen = pixels;
    web.text = text;
    if (web.frameAsked) return;
    web.frameAsked = true;
    requestAnimationFrame(web.present);
  },

  web_show_now__deps: ['$web'],
  web_show_now: function (pixels, text) {
    web.screen = pixels;
    web.text = text;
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

  web_sleep__deps: ['$web'],
  web_sleep: function (milliseconds) {
    Asyncify.handleSleep(function (wake) { web.after(milliseconds, wake); });
  },

  // A turn for the browser that costs no more than the turn itself (a timer would be clamped).
  web_yield__deps: ['$web'],
  web_yield: function () {
    Asyncify.handleSleep(function (wake) {
      if (!web.channel) web.channel = new MessageChannel();
      web.channel.port1.onmessage = function () { web.whenVisible(wake); };
      web.channel.port2.postMessage(null);
    });
  },

  // Square waves scheduled on the audio clock; the wait ends when that clock has played the
  // last tone out. Without a running AudioContext, the same time passes silently.
  web_sound__deps: ['$web'],
  web_sound: function (tones, count) {
    Asyncify.handleSleep(function (wake) {
      var seconds = 0;
      for (var i = 0; i < count; i++) seconds += HEAPF64[(tones >> 3) + 2 * i + 1];
      var audio = Module['audio'];
      if (!audio || (audio.state !== 'running' && audio !== web.heldAudio)) {
        web.after(seconds * 1000, wake);
        return;
      }
      var done = false, cancelLagging;
      var finish = function () {
        if (done) return;
        done = true;
        cancelLagging();
        web.whenVisible(wake);
      };
      if (!web.gain) {
        web.gain = audio.createGain();
        web.gain.gain.value = 0.2;
        web.gain.connect(Module['audioOutput'] || audio.destination);
      }
      var start = audio.currentTime, t = start;
      for (var i = 0; i < count; i++) {
        var hz = HEAPF64[(tones >> 3) + 2 * i], length = HEAPF64[(tones >> 3) + 2 * i + 1];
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
      // An audio clock that stalls (no output device) holds the program up this long at most.
      cancelLagging = web.after((seconds + 0.5) * 1000, finish);
    });
  },

  // The seed the page fixed for a test (0 to 2^32 - 1), or -1 for the clock's.
  web_fixed_seed: function () {
    return Module['seed'] !== undefined ? Module['seed'] : -1;
  },

  web_close__deps: ['$web'],
  web_close: function () {
    Module['pressKey'] = function () {};
    document.removeEventListener('visibilitychange', web.onVisibility);
    if (web.heldAudio) web.heldAudio.resume();
    web.heldAudio = null;
    web.keyWaiter = null;
    web.setWaiting(false);
    web.stopSounds();
    web.screen = 0;
    web.text = 0;
  },
};

mergeInto(LibraryManager.library, WebPlatformLibrary);
