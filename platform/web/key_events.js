// The keys the page types (an emscripten JS library of the web platform): held until the program
// takes them (dom_keys.h reads them), and the program's waits for one, which the page hears of.
var WebKeysLibrary = {
  $webKeys: {
    events: [],    // key events not yet taken by the program: a flag for Ctrl, then the key
    waiter: null,  // wakes the program that waits for a key

    // The page types a key (the `key` of a key event), with Ctrl held or not.
    press: function (key, ctrl) {
      webKeys.events.push((ctrl ? '^' : '-') + key);
      if (webKeys.waiter) {
        var wake = webKeys.waiter;
        webKeys.waiter = null;
        webKeys.setWaiting(false);
        wake();
      }
    },

    setWaiting: function (waiting) {
      if (Module['onWaiting']) Module['onWaiting'](waiting);
    },

    open: function () {
      webKeys.events = [];
    },

    release: function () {
      webKeys.waiter = null;
    },
  },

  web_take_key__deps: ['$webKeys'],
  web_take_key: function (event, size) {
    if (!webKeys.events.length) return 0;
    return stringToUTF8(webKeys.events.shift(), event, size);
  },

  web_await_key_down__deps: ['$webKeys'],
  web_await_key_down: function () {
    Asyncify.handleSleep(function (wake) {
      webKeys.waiter = wake;
      webKeys.setWaiting(true);
    });
  },

  // A wait for a key that a replay ended at once: the page hears of it as of any other.
  web_wait_replayed__deps: ['$webKeys'],
  web_wait_replayed: function () {
    webKeys.setWaiting(true);
    webKeys.setWaiting(false);
  },
};

mergeInto(LibraryManager.library, WebKeysLibrary);
