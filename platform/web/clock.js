// The run's clock (an emscripten JS library of the web platform): it runs `speed` times as fast
// as the page's and stands still while the run is held (hold.js): its timers and turns wait, and
// the run goes on where it was. The pace of drawing is measured on it, so a speed changes only
// how fast the run goes, never what it draws.
var WebClockLibrary = {
  $webClock__deps: ['$webTimers'],
  $webClock: {
    speed: 1,     // the run's clock against the page's, while it goes
    held: false,  // the clock stands still
    clockAt: 0,   // performance.now() when the clock's rate last changed
    clockFrom: 0, // the run's clock then, in milliseconds
    ranFrom: 0,   // the time the run had gone on then, at any speed, in milliseconds

    // As fast as it can: a rate at which no wait of the pace is felt.
    fastest: 1e6,

    // The run's clock in milliseconds.
    now: function () {
      return webClock.clockFrom +
             (performance.now() - webClock.clockAt) * (webClock.held ? 0 : webClock.speed);
    },

    // The time the run has gone on for, at any speed, while the clock was not held.
    ran: function () {
      return webClock.ranFrom + (webClock.held ? 0 : performance.now() - webClock.clockAt);
    },

    // Changes the clock's rate from now on, re-timing what waits for it.
    changeRate: function (change) {
      webClock.clockFrom = webClock.now();
      webClock.ranFrom = webClock.ran();
      webClock.clockAt = performance.now();
      change();
      webTimers.rearm();
    },

    setSpeed: function (speed) {
      webClock.changeRate(function () {
        webClock.speed = Math.min(Math.max(speed, 0.01), webClock.fastest);
      });
    },

    // Holds the clock still, or lets it go on.
    setHeld: function (held) {
      webClock.changeRate(function () { webClock.held = held; });
    },

    // The run starts: it has gone on for no time yet, at `speed`.
    open: function (speed) {
      webClock.clockFrom = webClock.now();
      webClock.clockAt = performance.now();
      webClock.ranFrom = 0;
      webClock.setSpeed(speed);
    },
  },

  web_now__deps: ['$webClock'],
  web_now: function () {
    return webClock.now();
  },

  // The page's own clock, for the browser's turns, which are real time at any speed.
  web_page_now: function () {
    return performance.now();
  },
};

mergeInto(LibraryManager.library, WebClockLibrary);
