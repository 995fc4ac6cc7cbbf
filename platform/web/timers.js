// The run's waits (an emscripten JS library of the web platform): timers on the run's clock
// (clock.js), woken with the display's frame where they may be late enough, and the browser's
// next turn.
var WebTimersLibrary = {
  $webTimers__deps: ['$webClock', '$webFrames', '$webHold'],
  $webTimers: {
    timers: [],     // what waits for the run's clock, in webTimers.after
    channel: null,  // of the browser's next turns
    soonQueue: [],  // what waits for the browser's next turn

    // Calls `f` at the browser's next turn, which costs no more than the turn itself (a timer
    // would be clamped).
    soon: function (f) {
      if (!webTimers.channel) {
        webTimers.channel = new MessageChannel();
        webTimers.channel.port1.onmessage = function () { webTimers.soonQueue.shift()(); };
      }
      webTimers.soonQueue.push(f);
      webTimers.channel.port2.postMessage(null);
    },

    // Calls `f` once the run's clock has moved on by `ms`, or as much as `lateMs` later when that
    // lets it go with an animation frame: a wait woken so draws all that the frame shows in one
    // turn of the browser rather than in many. Returns a way to cancel that.
    after: function (ms, f, lateMs) {
      var timer = { due: webClock.now() + ms, late: lateMs || 0, f: f, timeout: null,
                    armed: null };
      webTimers.timers.push(timer);
      webTimers.arm(timer);
      return function () { webTimers.disarm(timer); };
    },

    disarm: function (timer) {
      clearTimeout(timer.timeout);
      var at = webTimers.timers.indexOf(timer);
      if (at >= 0) webTimers.timers.splice(at, 1);
    },

    // Times a timer's wake-up for the clock's rate; none while it stands still. A frame comes
    // at most a frame's time after the due time, so the timer goes with a frame when it may be
    // that late.
    arm: function (timer) {
      clearTimeout(timer.timeout);
      timer.timeout = null;
      var armed = timer.armed = {};  // a wake-up of an earlier arming does nothing
      if (webClock.held) return;
      var check = function () {
        if (timer.armed !== armed || webTimers.timers.indexOf(timer) < 0) return;
        if (webClock.held || webClock.now() < timer.due) {
          webTimers.arm(timer);
          return;
        }
        webTimers.disarm(timer);
        timer.f();
      };
      var real = (timer.due - webClock.now()) / webClock.speed;
      var frameMs = webFrames.frameMs;
      if (real < frameMs && timer.late / webClock.speed >= frameMs) webFrames.whenFramed(check);
      else if (real < 1) webTimers.soon(check);
      else timer.timeout = setTimeout(check, real);
    },

    // The clock's rate changed: every timer is timed anew.
    rearm: function () {
      webTimers.timers.forEach(webTimers.arm);
    },

    release: function () {
      webTimers.timers.forEach(function (timer) { clearTimeout(timer.timeout); });
      webTimers.timers = [];
      webTimers.soonQueue = [];
      if (webTimers.channel) {
        webTimers.channel.port1.onmessage = null;
        webTimers.channel.port1.close();
        webTimers.channel.port2.close();
        webTimers.channel = null;
      }
    },
  },

  web_sleep__deps: ['$webTimers'],
  web_sleep: function (milliseconds, lateMs) {
    Asyncify.handleSleep(function (wake) { webTimers.after(milliseconds, wake, lateMs); });
  },

  // A turn for the browser.
  web_yield__deps: ['$webTimers', '$webHold'],
  web_yield: function () {
    Asyncify.handleSleep(function (wake) {
      webTimers.soon(function () { webHold.whenRunning(wake); });
    });
  },
};

mergeInto(LibraryManager.library, WebTimersLibrary);
