// The screen on the page's canvas (an emscripten JS library of the web platform): the part of
// the picture (RGBA bytes in the module's memory, canvas_picture.h) that changed is put with the
// display's frame (frames.js), and the screen's colour numbers are read for the page.
var WebCanvasLibrary = {
  $webCanvas__deps: ['$webText'],
  $webCanvas: {
    width: 0,
    height: 0,
    palette: null,  // the screen's 16 colours as the canvas picture's pixels (RGBA bytes)
    context: null,  // of the canvas
    picture: 0,     // where the canvas picture (RGBA bytes) lies in the module's memory
    image: null,    // an ImageData over it
    toPut: null,    // the box of the picture that changed since it was last put
    screen: 0,      // where the screen's colour numbers lie in the module's memory
    kept: null,     // the screen's colour numbers as last shown before a wait
    firstFrameMarked: false,

    open: function (colours, width, height) {
      webCanvas.width = width;
      webCanvas.height = height;
      webCanvas.palette = HEAPU32.slice(colours >> 2, (colours >> 2) + 16);
      var canvas = Module['canvas'];
      canvas.width = width;
      canvas.height = height;
      webCanvas.context = canvas.getContext('2d');
    },

    // The screen's colour numbers as an image in the palette's colours.
    imageOf: function (colours) {
      var image = new ImageData(webCanvas.width, webCanvas.height);
      var words = new Uint32Array(image.data.buffer);
      for (var i = 0; i < colours.length; i++) words[i] = webCanvas.palette[colours[i] & 15];
      return image;
    },

    // The screen's colour numbers in the module's memory, or null when there is no screen.
    colours: function () {
      if (!webCanvas.screen) return null;
      return HEAPU8.subarray(webCanvas.screen,
                             webCanvas.screen + webCanvas.width * webCanvas.height);
    },

    // The screen is shown before a wait: what it shows then is what the run leaves to keep.
    keep: function () {
      if (!webCanvas.screen) return;
      if (!webCanvas.kept) webCanvas.kept = new Uint8Array(webCanvas.width * webCanvas.height);
      webCanvas.kept.set(webCanvas.colours());
    },

    // Puts the part of the picture that changed since it was last put on the canvas, and tells
    // the page of the text when it changed.
    present: function () {
      if (!webCanvas.screen) return;
      var box = webCanvas.toPut;
      if (box) {
        webCanvas.toPut = null;
        var width = webCanvas.width, height = webCanvas.height;
        // The module's memory is replaced when it grows: the picture then lies in the new one.
        var data = webCanvas.image && webCanvas.image.data;
        if (!data || data.buffer !== HEAPU8.buffer || data.byteOffset !== webCanvas.picture) {
          var bytes = new Uint8ClampedArray(HEAPU8.buffer, webCanvas.picture, 4 * width * height);
          webCanvas.image = new ImageData(bytes, width, height);
        }
        webCanvas.context.putImageData(webCanvas.image, 0, 0, box.left, box.top,
                                       box.right - box.left + 1, box.bottom - box.top + 1);
        if (!webCanvas.firstFrameMarked) {
          webCanvas.firstFrameMarked = true;
          performance.mark('fractals-first-frame');
        }
      }
      webText.tell();
    },

    release: function () {
      webCanvas.screen = 0;
    },
  },

  // Columns left..right of rows top..bottom of the picture at `picture` are to be put.
  web_put__deps: ['$webCanvas'],
  web_put: function (picture, left, top, right, bottom) {
    webCanvas.picture = picture;
    var box = webCanvas.toPut;
    webCanvas.toPut = box ? { left: Math.min(box.left, left), top: Math.min(box.top, top),
                              right: Math.max(box.right, right),
                              bottom: Math.max(box.bottom, bottom) }
                          : { left: left, top: top, right: right, bottom: bottom };
  },

  web_changed__deps: ['$webCanvas', '$webText', '$webFrames'],
  web_changed: function (pixels, text) {
    webCanvas.screen = pixels;
    webText.at = text;
    webFrames.askFrame();
  },

  web_show_now__deps: ['$webCanvas', '$webText'],
  web_show_now: function (pixels, text) {
    webCanvas.screen = pixels;
    webText.at = text;
    webCanvas.keep();
    webCanvas.present();
  },
};

mergeInto(LibraryManager.library, WebCanvasLibrary);
