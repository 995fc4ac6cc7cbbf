// The run's tones (an emscripten JS library of the web platform): square waves scheduled on the
// AudioContext the page gave (Module.audio), at the run's speed. The run's clock is held
// (hold.js) while the context starts, once.
var WebSoundLibrary = {
  $webSound__deps: ['$webClock', '$webTimers', '$webHold'],
  $webSound: {
    gain: null,
    sounding: [],
    starting: false,  // the run waits for the audio clock to begin
    waited: false,    // it has, once: it never waits again
    stopAwaiting: null,
    startMs: 2000,

    // Starts and stops a source at these audio clock times, then calls `ended`.
    schedule: function (node, start, stop, ended) {
      webSound.sounding.push(node);
      node.onended = function () {
        webSound.sounding.splice(webSound.sounding.indexOf(node), 1);
        node.disconnect();
        if (ended) ended();
      };
      node.start(start);
      node.stop(stop);
    },

    // Holds the run's clock until the AudioContext runs, or startMs at most; then `f`.
    awaitAudio: function (audio, f) {
      webSound.waited = true;
      var done = false, timer;
      var go = function () {
        if (done) return;
        done = true;
        clearTimeout(timer);
        audio.removeEventListener('statechange', started);
        webSound.starting = false;
        webHold.hold();
        webHold.whenRunning(f);
      };
      var started = function () { if (audio.state === 'running') go(); };
      audio.addEventListener('statechange', started);
      timer = setTimeout(go, webSound.startMs);
      webSound.stopAwaiting = function () {
        done = true;
        clearTimeout(timer);
        audio.removeEventListener('statechange', started);
      };
      webSound.starting = true;
      webHold.hold();
    },

    // Square waves scheduled on the audio clock, at the run's speed; `wake` once that clock has
    // played the last tone out. Without a running AudioContext, or too fast to be heard, the
    // same time passes silently on the run's clock.
    play: function (tones, count, wake) {
      var seconds = 0;
      for (var i = 0; i < count; i++) seconds += HEAPF64[(tones >> 3) + 2 * i + 1];
      var audio = Module['audio'], scale = 1 / webClock.speed;
      if (!audio || (audio.state !== 'running' && audio !== webHold.heldAudio) ||
          seconds * scale < 0.005) {
        webTimers.after(seconds * 1000, wake);
        return;
      }
      var done = false, cancelLagging;
      var finish = function () {
        if (done) return;
        done = true;
        cancelLagging();
        webHold.whenRunning(wake);
      };
      try {
        if (!webSound.gain) {
          webSound.gain = audio.createGain();
          webSound.gain.gain.value = 0.2;
          webSound.gain.connect(Module['audioOutput'] || audio.destination);
        }
        var start = audio.currentTime, t = start;
        for (var i = 0; i < count; i++) {
          var hz = HEAPF64[(tones >> 3) + 2 * i];
          var length = HEAPF64[(tones >> 3) + 2 * i + 1] * scale;
          if (hz > 0) {
            var tone = audio.createOscillator();
            tone.type = 'square';
            tone.frequency.value = hz;
            tone.connect(webSound.gain);
            webSound.schedule(tone, t, t + length);
          }
          t += length;
        }
        // A silent source that spans the whole sound, rests included: its end is the sound's.
        var span = audio.createConstantSource();
        span.offset.value = 0;
        span.connect(audio.destination);
        webSound.schedule(span, start, t, finish);
      } catch (e) {
        // Told as the sound's failure, for the page to say so.
        var failure = new Error('the browser refused the sound (' + e.name + ': ' + e.message +
                                ')');
        failure.name = 'SoundError';
        throw failure;
      }
      // An audio clock that stalls (no output device) holds the program up this long at most.
      cancelLagging = webTimers.after((seconds + 0.5 * webClock.speed) * 1000, finish);
    },

    release: function () {
      if (webSound.stopAwaiting) webSound.stopAwaiting();
      webSound.sounding.forEach(function (node) {
        node.onended = null;
        node.stop();
        node.disconnect();
      });
      webSound.sounding = [];
      if (webSound.gain) webSound.gain.disconnect();
      webSound.gain = null;
    },
  },

  // Square waves on the audio clock (webSound.play), once it has begun.
  web_sound__deps: ['$webSound', '$webHold'],
  web_sound: function (tones, count) {
    Asyncify.handleSleep(function (wake) {
      var audio = Module['audio'];
      var play = function () { webSound.play(tones, count, wake); };
      if (audio && audio.state === 'suspended' && !webHold.heldAudio && !webSound.waited) {
        webSound.awaitAudio(audio, play);
      } else {
        play();
      }
    });
  },
};

mergeInto(LibraryManager.library, WebSoundLibrary);
