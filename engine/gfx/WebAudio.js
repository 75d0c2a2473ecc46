// The page's sound output (an emscripten --js-library): an AudioContext at the mixer's rate, started by the first
// touch, click or key as browsers require, and a script processor that plays a ring of queued samples on the main
// thread. Before the context runs, queued samples are dropped, so that no stale sound plays at the first touch.
mergeInto(LibraryManager.library, {
  $webaudio: {context: null, ring: null, read: 0, count: 0, node: null, start: null},

  webaudio_open__deps: ['$webaudio'],
  webaudio_open: function (sampleRate, capacity) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      webaudio.context = new Context({sampleRate: sampleRate});
    } catch (e) {
      return 0;
    }
    webaudio.ring = new Float32Array(capacity);
    webaudio.node = webaudio.context.createScriptProcessor(1024, 0, 1);
    webaudio.node.onaudioprocess = function (event) {
      var out = event.outputBuffer.getChannelData(0);
      for (var i = 0; i < out.length; ++i) {
        if (webaudio.count > 0) {
          out[i] = webaudio.ring[webaudio.read];
          webaudio.read = (webaudio.read + 1) % webaudio.ring.length;
          --webaudio.count;
        } else {
          out[i] = 0;
        }
      }
    };
    webaudio.node.connect(webaudio.context.destination);
    webaudio.start = function () {
      if (webaudio.context && webaudio.context.state !== 'running') webaudio.context.resume();
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function (kind) {
      window.addEventListener(kind, webaudio.start, true);
    });
    return 1;
  },

  webaudio_queued__deps: ['$webaudio'],
  webaudio_queued: function () {
    return webaudio.context && webaudio.context.state === 'running' ? webaudio.count : 0;
  },

  webaudio_queue__deps: ['$webaudio'],
  webaudio_queue: function (samples, count) {
    if (!webaudio.context || webaudio.context.state !== 'running') return;
    var ring = webaudio.ring;
    for (var i = 0; i < count && webaudio.count < ring.length; ++i) {
      ring[(webaudio.read + webaudio.count) % ring.length] = HEAP16[(samples >> 1) + i] / 32768;
      ++webaudio.count;
    }
  },

  webaudio_close__deps: ['$webaudio'],
  webaudio_close: function () {
    ['pointerdown', 'touchend', 'keydown'].forEach(function (kind) {
      window.removeEventListener(kind, webaudio.start, true);
    });
    if (webaudio.context) webaudio.context.close();
    webaudio.context = null;
  },
});
