// The page's side of the web platform (an emscripten JS library): the canvas, key events,
// WebAudio and timers. The page hands over its canvas as Module.canvas, the AudioContext it
// made on the click or key that started the program as Module.audio, and, for tests only, a
// fixed clock seed as Module.seed.
var WebPlatformLibrary = {
  $web: {
    width: 0,
    height: 0,
    palette: null,   // the screen's 16 colours as RGBA words
    context: null,   // of the canvas
    image: null,     // the canvas picture, as put
    words: null,     // the image's pixels as RGBA words
    shown: null,     // the screen's colour numbers as last put
    screen: 0,       // where the screen's colour numbers lie in the module's memory
    frameAsked: false,
    firstFrameMarked: false,
    events: [],      // key events not yet taken by the program
    onKeyDown: null,
    keyWaiter: null,
    channel: null,
    gain: null,
    sounding: [],

    // Puts the rows of the screen that changed since they were last put on the canvas.
    present: function () {
      web.frameAsked = false;
      if (!web.screen) return;
      var w = web.width, h = web.height;
      var now = HEAPU8.subarray(web.screen, web.screen + w * h);
      var rowDiffers = function (y) {
        for (var i = y * w, end = i + w; i < end; i++) {
          if (now[i] !== web.shown[i]) return true;
        }
        return false;
      };
      var first = 0, last = h - 1;
      while (first <= last && !rowDiffers(first)) first++;
      while (last >= first && !rowDiffers(last)) last--;
      if (first > last) return;
      for (var i = first * w, end = (last + 1) * w; i < end; i++) {
        web.words[i] = web.palette[now[i] & 15];
      }
      web.shown.set(now.subarray(first * w, (last + 1) * w), first * w);
      web.context.putImageData(web.image, 0, 0, 0, first, w, last - first + 1);
      if (!web.firstFrameMarked) {
        web.firstFrameMarked = true;
        performance.mark('fractals-first-frame');
      }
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
    web.shown = new Uint8Array(width * height).fill(255);  // nothing put yet: every row differs
    web.events = [];
    web.onKeyDown = function (event) {
      event.preventDefault();  // Tab, Backspace, arrows, Space, F-keys: the program's keys
      web.events.push((event.ctrlKey ? '^' : '-') + event.key);
      if (web.keyWaiter) {
        var wake = web.keyWaiter;
        web.keyWaiter = null;
        wake();
      }
    };
    window.addEventListener('keydown', web.onKeyDown);
  },

  web_changed__deps: ['$web'],
  web_changed: function (pixels) {
    web.screen = pixels;
    if (web.frameAsked) return;
    web.frameAsked = true;
    requestAnimationFrame(web.present);
  },

  web_show_now__deps: ['$web'],
  web_show_now: function (pixels) {
    web.screen = pixels;
    web.present();
  },

  web_take_key__deps: ['$web'],
  web_take_key: function (event, size) {
    if (!web.events.length) return 0;
    return stringToUTF8(web.events.shift(), event, size);
  },

  web_await_key_down__deps: ['$web'],
  web_await_key_down: function () {
    Asyncify.handleSleep(function (wake) { web.keyWaiter = wake; });
  },

  web_sleep: function (milliseconds) {
    Asyncify.handleSleep(function (wake) { setTimeout(wake, milliseconds); });
  },

  // A turn for the browser that costs no more than the turn itself (a timer would be clamped).
  web_yield__deps: ['$web'],
  web_yield: function () {
    Asyncify.handleSleep(function (wake) {
      if (!web.channel) web.channel = new MessageChannel();
      web.channel.port1.onmessage = function () { wake(); };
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
      if (!audio || audio.state !== 'running') {
        setTimeout(wake, seconds * 1000);
        return;
      }
      var done = false, lagging;
      var finish = function () {
        if (done) return;
        done = true;
        clearTimeout(lagging);
        wake();
      };
      if (!web.gain) {
        web.gain = audio.createGain();
        web.gain.gain.value = 0.2;
        web.gain.connect(audio.destination);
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
      lagging = setTimeout(finish, (seconds + 0.5) * 1000);
    });
  },

  // The seed the page fixed for a test (0 to 2^32 - 1), or -1 for the clock's.
  web_fixed_seed: function () {
    return Module['seed'] !== undefined ? Module['seed'] : -1;
  },

  web_close__deps: ['$web'],
  web_close: function () {
    window.removeEventListener('keydown', web.onKeyDown);
    web.keyWaiter = null;
    web.stopSounds();
    web.screen = 0;
  },
};

mergeInto(LibraryManager.library, WebPlatformLibrary);
