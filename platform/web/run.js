// A run on the page (an emscripten JS library of the web platform): its start and end, and what
// the module offers the page from its start (hosts/page/page_interface.tsv declares it all): the
// page types keys, changes the pace, reads the run's time and screen and gives back what a run
// holds outside its memory. Between runs, what would change a run does nothing.
var WebRunLibrary = {
  $webRun__deps: ['$webClock', '$webHold', '$webTimers', '$webFrames', '$webCanvas', '$webText',
                  '$webKeys', '$webSound'],
  $webRun__postset: 'webRun.offer();',
  $webRun: {
    going: false,   // between web_open and web_close
    opened: false,  // web_open was called: the run has a time

    offer: function () {
      Module['pressKey'] = function (key, ctrl) { if (webRun.going) webKeys.press(key, ctrl); };
      Module['setSpeed'] = function (speed) { if (webRun.going) webClock.setSpeed(speed); };
      Module['setPaused'] = function (paused) { if (webRun.going) webHold.setPaused(paused); };
      Module['step'] = function () { if (webRun.going) webHold.step(); };
      Module['runTime'] = function () { return webRun.opened ? webClock.ran() : null; };
      Module['screenImage'] = function () {
        var colours = webCanvas.colours();
        return colours ? webCanvas.imageOf(colours) : null;
      };
      Module['screenColours'] = function () {
        var colours = webCanvas.colours();
        return colours ? colours.slice() : null;
      };
      Module['release'] = webRun.release;
    },

    // Gives back what the run holds outside its memory: the page's listener, the timers and
    // wake-ups, the channel of the quick ones and the sound's nodes. Nothing of the run is
    // called after this, so nothing keeps the instance.
    release: function () {
      webSound.release();
      webHold.release();
      webKeys.release();
      webTimers.release();
      webFrames.release();
      webCanvas.release();
      webText.release();
    },
  },

  // The screen of `width` x `height` pixels in the palette at `colours`, with a text layer of
  // `columns` x `rows` characters.
  web_open__deps: ['$webRun'],
  web_open: function (colours, width, height, columns, rows) {
    webCanvas.open(colours, width, height);
    webText.open(columns, rows);
    webKeys.open();
    webClock.open(Module['speed'] === undefined ? 1 : Module['speed']);
    webRun.going = webRun.opened = true;
    webHold.open();
  },

  web_close__deps: ['$webRun'],
  web_close: function () {
    webRun.going = false;
    webKeys.release();
    webKeys.setWaiting(false);
    webRun.release();
    var kept = webCanvas.kept;
    if (kept && Module['onKept']) Module['onKept'](webCanvas.imageOf(kept), kept);
  },

  // Tells the page which seed seed_from_clock took.
  web_seeded: function (seed) {
    if (Module['onSeed']) Module['onSeed'](seed);
  },

  // The seed the page fixed for a test (0 to 2^32 - 1), or -1 for the clock's.
  web_fixed_seed: function () {
    return Module['seed'] !== undefined ? Module['seed'] : -1;
  },
};

mergeInto(LibraryManager.library, WebRunLibrary);
