// What holds the run (an emscripten JS library of the web platform): the page hidden, the
// visitor's pause or the sound starting stand the run's clock still (clock.js) and suspend its
// sound, and what waits for the clock to go on goes on with it.
var WebHoldLibrary = {
  $webHold__deps: ['$webClock', '$webTimers', '$webFrames', '$webSound'],
  $webHold: {
    paused: false,    // by the visitor
    stepping: false,  // paused, but going on for a frame
    heldAudio: null,  // the AudioContext suspended while the clock stands still
    whenGoing: [],    // what waits for the clock to go on again
    onVisibility: null,

    hold: function () {
      var held = document.hidden || webHold.paused || webSound.starting;
      if (held === webClock.held) return;
      webClock.setHeld(held);
      var audio = Module['audio'];
      if (held) {
        if (audio && audio.state === 'running') {
          webHold.heldAudio = audio;
          audio.suspend();
        }
        return;
      }
      if (webHold.heldAudio) webHold.heldAudio.resume();
      webHold.heldAudio = null;
      var waiting = webHold.whenGoing;
      webHold.whenGoing = [];
      waiting.forEach(function (f) { f(); });
    },

    // Calls `f` now, or once the clock goes on again.
    whenRunning: function (f) {
      if (webClock.held) webHold.whenGoing.push(f); else f();
    },

    setPaused: function (paused) {
      webHold.paused = paused;
      webHold.hold();
    },

    // One frame of the display: the clock goes on for a frame's time, at the run's speed, and
    // stands still again; the next animation frame shows what the run drew meanwhile.
    step: function () {
      if (!webHold.paused || webHold.stepping) return;
      webHold.stepping = true;
      webHold.paused = false;
      webHold.hold();
      webTimers.after(webFrames.frameMs * webClock.speed, function () {
        webHold.stepping = false;
        webHold.paused = true;
        webHold.hold();
        webFrames.askFrame();
      });
    },

    open: function () {
      webHold.onVisibility = webHold.hold;
      document.addEventListener('visibilitychange', webHold.onVisibility);
      webHold.hold();
    },

    release: function () {
      document.removeEventListener('visibilitychange', webHold.onVisibility);
      if (webHold.heldAudio) webHold.heldAudio.resume();
      webHold.heldAudio = null;
      webHold.whenGoing = [];
    },
  },
};

mergeInto(LibraryManager.library, WebHoldLibrary);
