// The browser host's reading of the page (an emscripten --js-library): the safe-area insets over the canvas, and the
// vibration call.
mergeInto(LibraryManager.library, {
  // Writes the room the page's safe area (CSS env(safe-area-inset-*)) leaves at the canvas's top, right, bottom and
  // left, in CSS pixels, into the four doubles at `out`.
  webhost_safe_insets: function (selector, out) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;padding:env(safe-area-inset-top) ' +
                          'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    var style = getComputedStyle(probe);
    var box = canvas.getBoundingClientRect();
    var beyond = [box.top, window.innerWidth - box.right, window.innerHeight - box.bottom, box.left];
    var sides = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    for (var i = 0; i < 4; ++i)
      HEAPF64[(out >> 3) + i] = Math.max(0, (parseFloat(style[sides[i]]) || 0) - beyond[i]);
    probe.remove();
  },
  // Plays a haptic preset (its number) as a short vibration pattern, where the browser has the call and the player
  // has touched the page (browsers refuse it before).
  webhost_vibrate: function (preset) {
    if (!navigator.vibrate || (navigator.userActivation && !navigator.userActivation.hasBeenActive)) return;
    // Milliseconds on, off, on...: Selection a tick; Success, Warning and Failure two or three pulses; the impacts
    // a buzz from light to heavy, RigidImpact sharp and SoftImpact longer and gentle.
    var patterns = [[8], [18, 60, 30], [30, 80, 30], [40, 50, 40, 50, 40], [12], [20], [35], [6], [25]];
    navigator.vibrate(patterns[preset] || [10]);
  },
});
