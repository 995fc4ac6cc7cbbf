// The screen's text layer for the page (an emscripten JS library of the web platform): its rows,
// told to the page each time they change.
var WebTextLibrary = {
  $webText: {
    columns: 0,
    at: 0,        // where the text layer lies in the module's memory
    shown: null,  // the text layer as last told
    // The characters of code page 437 from 128 on, as the text layer's font draws them.
    codePage437: 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟' +
                 '╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0',

    // A layer of `columns` by `rows` characters, a byte each, row by row.
    open: function (columns, rows) {
      webText.columns = columns;
      webText.shown = new Uint8Array(columns * rows);
    },

    tell: function () {
      if (!webText.at) return;
      var text = HEAPU8.subarray(webText.at, webText.at + webText.shown.length);
      var same = true;
      for (var i = 0; i < text.length && same; i++) same = text[i] === webText.shown[i];
      if (same) return;
      webText.shown.set(text);
      var rows = [];
      for (var at = 0; at < text.length; at += webText.columns) {
        var row = '';
        for (var c = at; c < at + webText.columns; c++) {
          var code = text[c];
          row += code >= 32 && code < 127 ? String.fromCharCode(code)
               : code >= 128 ? webText.codePage437[code - 128] : ' ';
        }
        rows.push(row.trimEnd());
      }
      if (Module['onText']) Module['onText'](rows);
    },

    release: function () {
      webText.at = 0;
    },
  },
};

mergeInto(LibraryManager.library, WebTextLibrary);
