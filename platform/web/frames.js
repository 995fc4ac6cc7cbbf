// The display's frames (an emscripten JS library of the web platform): what waits for the next
// animation frame goes with it, before the frame's picture is put (canvas.js).
var WebFramesLibrary = {
  $webFrames__deps: ['$webCanvas'],
  $webFrames: {
    frameAsked: false,
    atFrame: [],         // what waits for the next animation frame, before its picture is put
    frameAt: 0,          // performance.now() at the last animation frame
    frameMs: 1000 / 60,  // the time between animation frames, as last seen

    // Frames further apart than this are not one after the other (none was asked for between).
    framesApartMs: 100,

    // Calls `f` at the next animation frame, before the frame's picture is put: what `f` draws
    // is in that frame.
    whenFramed: function (f) {
      webFrames.atFrame.push(f);
      webFrames.askFrame();
    },

    askFrame: function () {
      if (webFrames.frameAsked) return;
      webFrames.frameAsked = true;
      requestAnimationFrame(webFrames.frame);
    },

    frame: function (at) {
      webFrames.frameAsked = false;
      var apart = at - webFrames.frameAt;
      if (apart < webFrames.framesApartMs) webFrames.frameMs = apart;
      webFrames.frameAt = at;
      var due = webFrames.atFrame;
      webFrames.atFrame = [];
      due.forEach(function (f) { f(); });
      webCanvas.present();
    },

    release: function () {
      webFrames.atFrame = [];
    },
  },
};

mergeInto(LibraryManager.library, WebFramesLibrary);
