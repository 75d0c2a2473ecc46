// The page's side of the game: what the wasm build calls in index.html's window.ringmerge (the query, the safe-area
// insets, ready, done and errors).
mergeInto(LibraryManager.library, {
  // Writes the page's query string (without "?") into `out` of `size` bytes; returns the bytes it needs.
  ringmerge_page_query: function (out, size) {
    var query = window.location.search.replace(/^\?/, '');
    if (size > 0) stringToUTF8(query, out, size);
    return lengthBytesUTF8(query) + 1;
  },
  // The first frame of the battle has been drawn.
  ringmerge_page_ready: function () {
    window.ringmerge._ready(performance.now());
  },
  // A bounded run has ended; `json` is its report, handed on once its save is written to IndexedDB.
  ringmerge_page_done__deps: ['$PrefsBrowser'],
  ringmerge_page_done: function (json) {
    var report = JSON.parse(UTF8ToString(json));
    PrefsBrowser.written(PrefsBrowser.saveName()).then(function () {
      window.ringmerge._done(report);
    }, function (error) {
      window.ringmerge._fail('The save could not be written (' + PrefsBrowser.describe(error) + '). Reload the page ' +
                             'to play on from the last save.');
    });
  },
  // The game cannot go on: the page says why.
  ringmerge_page_error: function (message) {
    window.ringmerge._fail(UTF8ToString(message));
  },
});
