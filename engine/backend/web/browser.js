// The browser's side of the web backend (linked with --js-library): the canvas and its drawing
// commands, the art as the browser's own images, Web Audio, the page's size and pixel density,
// opening addresses, and what the page can read of the game (window.lawnpatch). Everything here
// is called from engine/backend/web/*.cpp; nothing else of the game speaks to the browser.
mergeInto(LibraryManager.library, {
  $LP: {
    canvas: null,
    ctx: null,
    names: [],        // interned strings: art names, captions, labels
    art: {},          // art name -> {img, rasters: Map, used}
    artTotal: 0,
    artDone: 0,
    artState: 0,      // 0 loading, 1 every picture in (or failed), -1 no list of pictures
    artRead: false,   // the list of pictures is in
    artUrls: {},
    loading: {},
    artFailed: [],
    pack: null,       // the pack of every picture: {file, parts: name -> [first byte, length]}
    packBytes: null,  // its bytes once asked for (a promise)
    audio: null,      // AudioContext, made on the first tap
    sounds: {},       // clip -> url
    buffers: {},      // clip -> AudioBuffer once decoded
    voices: null,     // voice -> playing source (a Map, made in lp_init)
    nextVoice: 1,
    unlocked: false,
    pictures: null,   // run-time pictures by slot -> canvas (a Map, made in lp_init)
    fit: {},          // SVG art: its preserveAspectRatio (how it fits the box it is drawn in)
    frame: 0,
    rasterBudget: 32 << 20,  // bytes of rasters at 1280 x 720 (sweep)
    page: null,       // window.lawnpatch

    // The raster of a picture at w x h with its tint, made now if it has none near that size
    // (none is made when `lookOnly`: null then).
    raster: function(entry, w, h, r, g, b, lookOnly) {
      if (!entry) return null;  // still on its way: drawn from the frame it is in
      var key = w + 'x' + h;
      var tinted = r < 255 || g < 255 || b < 255;
      if (tinted) key += ':' + r + ',' + g + ',' + b;
      var c = entry.rasters.get(key);
      if (c) {
        c.used = LP.frame;
        return c;
      }
      // A picture whose size keeps changing (growing, pulsing) is drawn from a raster it already
      // has a little larger than wanted, rather than rasterised anew on every rung of the ladder:
      // rasterising an SVG is the dearest thing a frame can do here.
      var tint = tinted ? key.substring(key.indexOf(':')) : '';
      var near = null;
      entry.rasters.forEach(function(had) {
        if (had.tint !== tint) return;
        if (had.width >= w && had.height >= h && had.width <= w * 1.5 && had.height <= h * 1.5 &&
            (!near || had.width < near.width)) near = had;
      });
      if (near) {
        near.used = LP.frame;
        return near;
      }
      if (lookOnly) return null;
      c = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(w, h) : document.createElement('canvas');
      c.width = w;
      c.height = h;
      LP.page.rasters = (LP.page.rasters || 0) + 1;
      var x = c.getContext('2d');
      if (entry.img) {
        x.imageSmoothingQuality = 'high';
        LP.paint(x, entry, w, h);
      } else {
        // No file: a rounded box in the name's colour, as the desktop draws.
        x.fillStyle = entry.placeholder;
        var rad = Math.min(w, h) * 0.2;
        x.beginPath();
        x.moveTo(rad, 0); x.arcTo(w, 0, w, h, rad); x.arcTo(w, h, 0, h, rad);
        x.arcTo(0, h, 0, 0, rad); x.arcTo(0, 0, w, 0, rad);
        x.fill();
      }
      if (tinted) {
        // Multiply the colours by the tint, keeping the picture's own alpha.
        x.globalCompositeOperation = 'multiply';
        x.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
        x.fillRect(0, 0, w, h);
        x.globalCompositeOperation = 'destination-in';
        if (entry.img) LP.paint(x, entry, w, h);
        x.globalCompositeOperation = 'source-over';
      }
      // Drawn from an image bitmap of its own, which the browser keeps ready to copy (a canvas
      // used as a picture may be copied anew at every draw).
      if (c.transferToImageBitmap) c = c.transferToImageBitmap();
      c.used = LP.frame;
      c.tint = tint;
      entry.rasters.set(key, c);
      return c;
    },

    // A picture into a w x h box: an SVG fitted as its preserveAspectRatio says (as librsvg fits it
    // on the desktop), a PNG stretched to the box.
    paint: function(x, entry, w, h) {
      var img = entry.img, nw = img.naturalWidth, nh = img.naturalHeight;
      var fit = entry.fit;
      if (!fit || fit.indexOf('none') === 0 || !(nw > 0 && nh > 0)) {
        x.drawImage(img, 0, 0, w, h);
        return;
      }
      var k = fit.indexOf('slice') >= 0 ? Math.max(w / nw, h / nh) : Math.min(w / nw, h / nh);
      var dw = nw * k, dh = nh * k;
      var ax = fit.indexOf('xMin') === 0 ? 0 : fit.indexOf('xMax') === 0 ? 1 : 0.5;
      var ay = fit.indexOf('YMin') === 4 ? 0 : fit.indexOf('YMax') === 4 ? 1 : 0.5;
      x.drawImage(img, (w - dw) * ax, (h - dh) * ay, dw, dh);
    },

    // Rasters are kept across scenes up to a budget of bytes, so that a scene coming back and the
    // next one readied on the loading screen find theirs; over it, those drawn longest ago go. The
    // budget is what a 1280 x 720 screen's scene and the next need, scaled to the canvas.
    sweep: function() {
      var all = [], bytes = 0;
      for (var name in LP.art) {
        var rs = LP.art[name].rasters;
        rs.forEach(function(c, key) {
          all.push({c: c, key: key, rs: rs});
          bytes += c.width * c.height * 4;
        });
      }
      var budget = Math.max(1, LP.canvas.width * LP.canvas.height / (1280 * 720)) * LP.rasterBudget;
      if (bytes <= budget) return;
      all.sort(function(a, b) { return a.c.used - b.c.used; });
      for (var k = 0; k < all.length && bytes > budget && all[k].c.used < LP.frame; k++) {
        all[k].rs.delete(all[k].key);
        bytes -= all[k].c.width * all[k].c.height * 4;
        if (all[k].c.close) all[k].c.close();
      }
    },

    font: function(px) { return 'bold ' + px.toFixed(1) + 'px "DejaVu Sans", Verdana, "Helvetica Neue", Arial, sans-serif'; },

    rgba: function(r, g, b, a) { return 'rgba(' + (r | 0) + ',' + (g | 0) + ',' + (b | 0) + ',' + a + ')'; },

    star: function(ctx, x, y, radius, angle) {
      ctx.beginPath();
      for (var i = 0; i < 10; i++) {
        var rr = i % 2 ? radius * 0.45 : radius;
        var a = angle + i * Math.PI / 5 - Math.PI / 2;
        var px = x + Math.cos(a) * rr, py = y + Math.sin(a) * rr;
        if (i) ctx.lineTo(px, py); else ctx.moveTo(px, py);
      }
      ctx.closePath();
      ctx.fill();
    },

    play: function(id, v, buf) {
      var src = LP.audio.createBufferSource();
      src.buffer = buf;
      src.loop = v.loop;
      var gain = LP.audio.createGain();
      gain.gain.value = v.volume;
      src.connect(gain);
      gain.connect(LP.audio.destination);
      src.onended = function() { if (LP.voices.get(id) === v) LP.voices.delete(id); };
      v.src = src;
      v.waiting = null;
      src.start(0);
    },

    // The sounds, fetched and decoded once the pictures are in (so that they do not hold up the
    // first frame); a context may decode before it may play.
    loadSounds: function() {
      if (!LP.audio) return;
      Object.keys(LP.sounds).forEach(function(clip) {
        fetch(LP.sounds[clip]).then(function(r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        }).then(function(data) {
          return new Promise(function(ok, fail) { LP.audio.decodeAudioData(data, ok, fail); });
        }).then(function(buf) {
          LP.buffers[clip] = buf;
          // Loops asked for while this was on its way (the music) start now.
          LP.voices.forEach(function(v, id) { if (v.waiting === clip) LP.play(id, v, buf); });
        }).catch(function(e) { console.warn('lawnpatch: sound "' + clip + '" cannot be played: ' + e); });
      });
    },

    // Starts loading the pictures of `names` (each once); `then` when all of them are in.
    loadArt: function(names, then) {
      var left = 0;
      var finished = function() { if (--left === 0 && then) then(); };
      names.forEach(function(name) {
        if (LP.art[name] || LP.loading[name] || !(name in LP.artUrls)) return;
        LP.loading[name] = true;
        left++;
        var img = new Image();
        var done = function(ok) {
          if (!ok) LP.artFailed.push(name);
          LP.art[name] = {img: ok ? img : null, rasters: new Map(), placeholder: '#b0b0b0', fit: LP.fit[name] || null};
          LP.artDone++;
          if (LP.artDone >= LP.artTotal) {
            LP.artState = 1;
            LP.page.artLoadedAt = performance.now();
            LP.loadSounds();
          }
          LP.progress();
          finished();
        };
        img.onload = function() { done(true); };
        img.onerror = function() { done(false); };
        var part = LP.pack && LP.pack.parts[name];
        if (!part) {
          img.src = LP.artUrls[name];
          return;
        }
        // From the one file of every picture, fetched once; the browser decodes them side by side.
        LP.packed().then(function(bytes) {
          var type = /\.svg$/i.test(LP.artUrls[name]) ? 'image/svg+xml' : 'image/png';
          var url = URL.createObjectURL(new Blob([bytes.subarray(part[0], part[0] + part[1])], {type: type}));
          var settle = function(ok) { URL.revokeObjectURL(url); done(ok); };
          img.onload = function() { settle(true); };
          img.onerror = function() { settle(false); };
          img.src = url;
        }, function() { img.src = LP.artUrls[name]; });
      });
      if (left === 0 && then) then();
    },

    // The bytes of the pictures' pack (assets/art.pack), asked for once. When it cannot be read,
    // each picture is fetched from its own file instead.
    packed: function() {
      if (!LP.packBytes) {
        LP.packBytes = fetch(LP.pack.file).then(function(r) {
          if (!r.ok) throw new Error(LP.pack.file + ': HTTP ' + r.status);
          return r.arrayBuffer();
        }).then(function(b) { return new Uint8Array(b); });
        LP.packBytes.catch(function(e) { console.warn('lawnpatch: the pictures come one by one: ' + e); });
      }
      return LP.packBytes;
    },

    progress: function() {
      if (LP.page.onProgress) LP.page.onProgress(LP.artDone, LP.artTotal);
    },
  },

  lp_init__deps: ['$LP', 'lp_inspect', 'lp_page_of'],
  lp_init: function(canvasSelector) {
    var sel = UTF8ToString(canvasSelector);
    LP.voices = new Map();
    LP.pictures = new Map();
    LP.canvas = document.querySelector(sel);
    LP.ctx = LP.canvas.getContext('2d', {alpha: false});
    LP.page = window.lawnpatch = window.lawnpatch || {};
    LP.page.trace = LP.page.trace || [];
    // When the program started and when its pictures were in, after the page began to load.
    LP.page.startedAt = performance.now();
    LP.page.pageOf = function(x, y) {
      var p = _lp_page_of(x, y) >> 2;
      return [HEAPF32[p], HEAPF32[p + 1]];
    };
    // An object of the game by its exact name (its dump, and where it is on the page), or null.
    LP.page.inspect = function(name) {
      var top = stackSave();
      try {
        return JSON.parse(UTF8ToString(_lp_inspect(allocateUTF8OnStack(String(name)))));
      } finally {
        stackRestore(top);
      }
    };
    LP.page.frames = 0;
    // Over the game, a finger never scrolls, zooms or opens a menu.
    LP.canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    LP.canvas.style.touchAction = 'none';
    // Sound stops while the page is hidden and while the game is held (a full-screen advert, the
    // card that asks to turn the tablet), and goes on after.
    LP.syncSound = function() {
      if (!LP.audio || !LP.unlocked) return;
      if (document.hidden || LP.soundHeld) LP.audio.suspend(); else LP.audio.resume();
    };
    document.addEventListener('visibilitychange', function() {
      // The first frame back holds too: its time was spent hidden.
      if (!document.hidden) LP.backFromHidden = true;
      LP.syncSound();
    });
    LP.portrait = window.matchMedia ? window.matchMedia('(orientation: portrait)') : null;
    // The page's start card unlocks the sound with its tap, as browsers want a gesture first.
    try {
      var AC = window.AudioContext || window.webkitAudioContext;
      if (AC) LP.audio = new AC();
    } catch (e) {
      console.warn('lawnpatch: no sound: ' + e);
    }
    // The clips sounding now (a loop still on its way counts).
    LP.page.sounding = function() {
      var out = [];
      LP.voices.forEach(function(v) { out.push(v.clip); });
      return out;
    };
    LP.page.unlockSound = function() {
      if (LP.audio) {
        try {
          LP.audio.resume();
          // A silent sound started in the gesture itself unlocks older Safari too.
          var b = LP.audio.createBuffer(1, 1, 22050), s = LP.audio.createBufferSource();
          s.buffer = b; s.connect(LP.audio.destination); s.start(0);
        } catch (e) {
          console.warn('lawnpatch: no sound: ' + e);
        }
      }
      LP.unlocked = true;
    };
    // What the art and sounds are: made by the build from assets/ (assets.json beside the page).
    fetch('assets.json').then(function(r) {
      if (!r.ok) throw new Error('assets.json: HTTP ' + r.status);
      return r.json();
    }).then(function(m) {
      LP.sounds = m.sounds || {};
      LP.fit = m.fit || {};
      LP.artUrls = m.art || {};
      LP.pack = m.pack && m.pack.file && m.pack.parts ? m.pack : null;
      if (LP.pack) LP.packed();
      var names = Object.keys(LP.artUrls);
      LP.artTotal = names.length;
      LP.artRead = true;
      LP.progress();
      if (!names.length) {
        LP.artState = 1;
        LP.loadSounds();
      }
      // The pictures load when the program names those of its first frame (lp_art_first).
    }).catch(function(e) {
      console.error('lawnpatch: ' + e);
      LP.artState = -1;
      LP.progress();
    });
  },

  // 0 while the art is loading, 1 once every picture is in (or failed), -1 when the manifest
  // itself could not be read.
  lp_art_read__deps: ['$LP'],
  lp_art_read: function() { return LP.artRead ? 1 : 0; },

  // The pictures of the first frame (names, one a line) load first, then all the others.
  lp_art_first__deps: ['$LP'],
  lp_art_first: function(namesPtr) {
    var first = UTF8ToString(namesPtr).split('\n').filter(function(n) { return n; });
    LP.firstArt = first;
    // The rest once the first frame is on the screen: decoding them all on the page's one thread
    // would hold that frame up, and with it the start card.
    LP.loadArt(first, function() {
      requestAnimationFrame(function() { LP.loadArt(Object.keys(LP.artUrls)); });
    });
  },

  // Every picture of the first frame is in (or failed, or has no file).
  lp_art_first_in__deps: ['$LP'],
  lp_art_first_in: function() {
    return (LP.firstArt || []).every(function(n) { return LP.art[n] || !(n in LP.artUrls); }) ? 1 : 0;
  },

  lp_art_state__deps: ['$LP'],
  lp_art_state: function() {
    return LP.artState;
  },

  // 1 when the art has a file that loaded, 0 when it has none (or it did not load).
  lp_art_known__deps: ['$LP'],
  lp_art_known: function(nameId) {
    var name = LP.names[nameId];
    var e = LP.art[name];
    if (!e && LP.loading[name]) return 1;  // on its way
    if (!e) {
      // A name the manifest does not know: a placeholder from now on.
      var h = 0;
      for (var i = 0; i < name.length; i++) h = (h * 31 + name.charCodeAt(i)) >>> 0;
      e = LP.art[name] = {img: null, rasters: new Map(), placeholder: 'hsl(' + (h % 360) + ',55%,60%)'};
    }
    return e.img ? 1 : 0;
  },

  lp_intern__deps: ['$LP'],
  lp_intern: function(id, text) { LP.names[id] = UTF8ToString(text); },

  lp_started__deps: ['$LP'],
  lp_started: function() { return LP.unlocked ? 1 : 0; },

  // The canvas's size in CSS pixels and the device's pixel ratio; the drawing buffer follows them.
  // Whether the game holds this frame: the page is hidden, has just come back, or stands upright
  // (the page's card asks to turn the tablet then).
  lp_page_held__deps: ['$LP'],
  lp_page_held: function() {
    if (LP.backFromHidden) {
      LP.backFromHidden = false;
      return 1;
    }
    return document.hidden || (LP.portrait && LP.portrait.matches) ? 1 : 0;
  },

  lp_sound_hold__deps: ['$LP'],
  lp_sound_hold: function(on) {
    LP.soundHeld = !!on;
    LP.syncSound();
  },

  // The canvas: its CSS size and place, its drawing buffer, and the page's safe-area insets (CSS
  // pixels: left, top, right, bottom), read from a probe padded by env(safe-area-inset-*).
  lp_canvas_size__deps: ['$LP'],
  lp_canvas_size: function(out) {
    if (!LP.safeProbe) {
      var probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
      LP.safeProbe = probe;
    }
    var cs = getComputedStyle(LP.safeProbe);
    HEAPF32[(out >> 2) + 6] = parseFloat(cs.paddingLeft) || 0;
    HEAPF32[(out >> 2) + 7] = parseFloat(cs.paddingTop) || 0;
    HEAPF32[(out >> 2) + 8] = parseFloat(cs.paddingRight) || 0;
    HEAPF32[(out >> 2) + 9] = parseFloat(cs.paddingBottom) || 0;
    var r = LP.canvas.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (LP.canvas.width !== w || LP.canvas.height !== h) {
      LP.canvas.width = w;
      LP.canvas.height = h;
    }
    HEAPF32[(out >> 2) + 0] = r.width;
    HEAPF32[(out >> 2) + 1] = r.height;
    HEAPF32[(out >> 2) + 2] = r.left;
    HEAPF32[(out >> 2) + 3] = r.top;
    HEAPF32[(out >> 2) + 4] = w;
    HEAPF32[(out >> 2) + 5] = h;
  },

  lp_picture__deps: ['$LP'],
  lp_picture: function(id, rgba, w, h) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    var img = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + w * h * 4)), w, h);
    c.getContext('2d').putImageData(img, 0, 0);
    LP.pictures.set(id, c);
  },

  lp_picture_free__deps: ['$LP'],
  lp_picture_free: function(id) { LP.pictures.delete(id); },

  // Draws one frame from the command list the renderer wrote (engine/backend/web/CanvasRenderer.cpp
  // says what each command holds).
  lp_draw__deps: ['$LP'],
  lp_draw: function(ptr, count) {
    var f = HEAPF32, ctx = LP.ctx, i = ptr >> 2, end = i + count;
    // A rectangle filled with a colour, then everything after it clipped to it (until the next
    // restore): the game's screen at a frame's begin, each bar around it.
    var fillAndClip = function(x, y, w, h, colour) {
      ctx.fillStyle = colour;
      ctx.fillRect(x, y, w, h);
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    };
    LP.frame++;
    while (i < end) {
      var op = f[i];
      if (op === 1) {  // begin: output w h, screen x y w h, background r g b
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.fillStyle = '#000';
        ctx.fillRect(0, 0, f[i + 1], f[i + 2]);
        fillAndClip(f[i + 3], f[i + 4], f[i + 5], f[i + 6], LP.rgba(f[i + 7], f[i + 8], f[i + 9], 1));
        i += 10;
      } else if (op === 2 || op === 3) {
        // picture (2: art by name, 3: run-time picture by id): id, raster w h, centre x y, drawn w h,
        // angle, flip x y, part shown, tint r g b a
        var src;
        var rw = f[i + 2], rh = f[i + 3];
        if (op === 2) src = LP.raster(LP.art[LP.names[f[i + 1]]], rw, rh, f[i + 12], f[i + 13], f[i + 14]);
        else src = LP.pictures.get(f[i + 1]);
        if (src) {
          var cx = f[i + 4], cy = f[i + 5], w = f[i + 6], h = f[i + 7], angle = f[i + 8], shown = f[i + 11];
          ctx.globalAlpha = f[i + 15];
          var sw = Math.max(1, Math.round(src.width * shown));
          if (angle === 0 && f[i + 9] === 0 && f[i + 10] === 0) {
            ctx.drawImage(src, 0, 0, sw, src.height, cx - w / 2, cy - h / 2, w, h);
          } else {
            ctx.save();
            ctx.translate(cx, cy);
            ctx.rotate(-angle * Math.PI / 180);
            ctx.scale(f[i + 9] ? -1 : 1, f[i + 10] ? -1 : 1);
            ctx.drawImage(src, 0, 0, sw, src.height, -w / 2, -h / 2, w, h);
            ctx.restore();
          }
        }
        i += 16;
      } else if (op === 4) {  // caption: text id, centre x y, letter height, stretch, angle, r g b a
        ctx.save();
        ctx.translate(f[i + 2], f[i + 3]);
        ctx.rotate(-f[i + 6] * Math.PI / 180);
        ctx.scale(f[i + 5], 1);
        ctx.font = LP.font(f[i + 4]);
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        ctx.globalAlpha = 1;
        ctx.fillStyle = LP.rgba(f[i + 7], f[i + 8], f[i + 9], f[i + 10]);
        ctx.fillText(LP.names[f[i + 1]], 0, 0);
        ctx.restore();
        i += 11;
      } else if (op === 5) {  // particle: shape, centre x y, size, r g b a, angle
        var shape = f[i + 1], x = f[i + 2], y = f[i + 3], s = f[i + 4];
        ctx.globalAlpha = 1;
        var col = LP.rgba(f[i + 5], f[i + 6], f[i + 7], f[i + 8]);
        if (shape === 1) {  // soft: a glow fading to its edge
          var g = ctx.createRadialGradient(x, y, 0, x, y, s / 2);
          g.addColorStop(0, col);
          g.addColorStop(1, LP.rgba(f[i + 5], f[i + 6], f[i + 7], 0));
          ctx.fillStyle = g;
          ctx.fillRect(x - s / 2, y - s / 2, s, s);
        } else if (shape === 3) {
          ctx.fillStyle = col;
          LP.star(ctx, x, y, s / 2, f[i + 9] * Math.PI / 180);
        } else if (shape === 4) {
          ctx.strokeStyle = col;
          ctx.lineWidth = Math.max(1, s * 0.15);
          ctx.beginPath();
          ctx.arc(x, y, Math.max(0.5, s / 2 - ctx.lineWidth / 2), 0, 2 * Math.PI);
          ctx.stroke();
        } else {
          ctx.fillStyle = col;
          ctx.beginPath();
          ctx.arc(x, y, s / 2, 0, 2 * Math.PI);
          ctx.fill();
        }
        i += 10;
      } else if (op === 6) {  // streak: x0 y0 x1 y1, thickness, r g b a
        ctx.globalAlpha = 1;
        ctx.strokeStyle = LP.rgba(f[i + 6], f[i + 7], f[i + 8], f[i + 9]);
        ctx.lineWidth = f[i + 5];
        ctx.lineCap = 'round';
        ctx.beginPath();
        ctx.moveTo(f[i + 1], f[i + 2]);
        ctx.lineTo(f[i + 3], f[i + 4]);
        ctx.stroke();
        i += 10;
      } else if (op === 7) {  // box: x y w h, r g b a, corner radius
        ctx.globalAlpha = 1;
        ctx.fillStyle = LP.rgba(f[i + 5], f[i + 6], f[i + 7], f[i + 8] / 255);
        var rx = f[i + 1], ry = f[i + 2], rw2 = f[i + 3], rh2 = f[i + 4], rad = f[i + 9];
        if (rad > 0) {
          ctx.beginPath();
          ctx.moveTo(rx + rad, ry);
          ctx.arcTo(rx + rw2, ry, rx + rw2, ry + rh2, rad);
          ctx.arcTo(rx + rw2, ry + rh2, rx, ry + rh2, rad);
          ctx.arcTo(rx, ry + rh2, rx, ry, rad);
          ctx.arcTo(rx, ry, rx + rw2, ry, rad);
          ctx.closePath();
          ctx.fill();
        } else {
          ctx.fillRect(rx, ry, rw2, rh2);
        }
        i += 10;
      } else if (op === 14) {  // disc: centre x y, radius, r g b a
        ctx.globalAlpha = 1;
        ctx.fillStyle = LP.rgba(f[i + 4], f[i + 5], f[i + 6], f[i + 7] / 255);
        ctx.beginPath();
        ctx.arc(f[i + 1], f[i + 2], Math.max(0, f[i + 3]), 0, 2 * Math.PI);
        ctx.fill();
        i += 8;
      } else if (op === 8) {  // label: text id, x y, letter height, centred, max width, r g b a
        var text = LP.names[f[i + 1]], px = f[i + 4];
        ctx.globalAlpha = 1;
        ctx.font = LP.font(px);
        var tw = ctx.measureText(text).width, k = 1;
        if (tw > f[i + 6]) k = f[i + 6] / tw;
        ctx.save();
        ctx.translate(f[i + 5] ? f[i + 2] : f[i + 2] + tw * k / 2, f[i + 3]);
        ctx.scale(k, k);
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        ctx.fillStyle = LP.rgba(f[i + 7], f[i + 8], f[i + 9], f[i + 10] / 255);
        ctx.fillText(text, 0, 0);
        ctx.restore();
        i += 11;
      } else if (op === 9) {  // the end of the game's screen: no more clipping
        ctx.restore();
        i += 1;
      } else if (op === 13) {
        // a bolt of lightning: glow size, r g b a, core width, 8 points, branch from and to
        var gr = f[i + 2], gg = f[i + 3], gb = f[i + 4], ga = f[i + 5], core = f[i + 6], gpx = f[i + 1];
        var bx = f[i + 7], by = f[i + 8];
        ctx.globalAlpha = 1;
        var glow = ctx.createRadialGradient(bx, by, 0, bx, by, gpx / 2);
        glow.addColorStop(0, LP.rgba(gr, gg, gb, ga * 0.5));
        glow.addColorStop(1, LP.rgba(gr, gg, gb, 0));
        ctx.fillStyle = glow;
        ctx.fillRect(bx - gpx / 2, by - gpx / 2, gpx, gpx);
        ctx.lineJoin = 'round';
        for (var pass = 0; pass < 2; pass++) {
          ctx.strokeStyle = LP.rgba(gr, gg, gb, pass === 0 ? ga * 0.25 : ga);
          ctx.lineWidth = pass === 0 ? core * 2 + 1 : core;
          ctx.beginPath();
          for (var k = 0; k < 8; k++) {
            if (k) ctx.lineTo(f[i + 7 + 2 * k], f[i + 8 + 2 * k]); else ctx.moveTo(f[i + 7], f[i + 8]);
          }
          ctx.moveTo(f[i + 23], f[i + 24]);
          ctx.lineTo(f[i + 25], f[i + 26]);
          ctx.stroke();
        }
        i += 27;
      } else if (op === 15) {
        // triangles: art name id (-1: none), raster w h, corners; each corner x y, u v (v upwards),
        // r g b a. Each triangle: its picture mapped onto it, then its corners' mean colour over it.
        var tn = f[i + 1], trw = f[i + 2], trh = f[i + 3], count = f[i + 4];
        var tsrc = tn >= 0 ? LP.raster(LP.art[LP.names[tn]], trw, trh, 255, 255, 255) : null;
        var at = i + 5;
        for (var t = 0; t + 2 < count; t += 3, at += 24) {
          if (tn >= 0 && !tsrc) continue;
          var x0 = f[at], y0 = f[at + 1], x1 = f[at + 8], y1 = f[at + 9], x2 = f[at + 16], y2 = f[at + 17];
          var cr = (f[at + 4] + f[at + 12] + f[at + 20]) / 3, cg = (f[at + 5] + f[at + 13] + f[at + 21]) / 3;
          var cb = (f[at + 6] + f[at + 14] + f[at + 22]) / 3, ca = (f[at + 7] + f[at + 15] + f[at + 23]) / 3;
          ctx.save();
          ctx.beginPath();
          // Half a pixel wider all round, so that neighbours meet without a seam of background
          // between their smoothed edges.
          var gx = (x0 + x1 + x2) / 3, gy = (y0 + y1 + y2) / 3;
          var grow = function(x, y) {
            var dx = x - gx, dy = y - gy, l = Math.sqrt(dx * dx + dy * dy) || 1;
            return [x + dx / l * 0.6, y + dy / l * 0.6];
          };
          var p0 = grow(x0, y0), p1 = grow(x1, y1), p2 = grow(x2, y2);
          ctx.moveTo(p0[0], p0[1]); ctx.lineTo(p1[0], p1[1]); ctx.lineTo(p2[0], p2[1]); ctx.closePath();
          if (tsrc) {
            ctx.clip();
            // The affine map from picture pixels to output pixels through the three corners.
            var u0 = f[at + 2] * trw, v0 = (1 - f[at + 3]) * trh, u1 = f[at + 10] * trw, v1 = (1 - f[at + 11]) * trh;
            var u2 = f[at + 18] * trw, v2 = (1 - f[at + 19]) * trh;
            var d = (u1 - u0) * (v2 - v0) - (u2 - u0) * (v1 - v0);
            if (Math.abs(d) > 1e-9) {
              var ma = ((x1 - x0) * (v2 - v0) - (x2 - x0) * (v1 - v0)) / d;
              var mc = ((x2 - x0) * (u1 - u0) - (x1 - x0) * (u2 - u0)) / d;
              var mb = ((y1 - y0) * (v2 - v0) - (y2 - y0) * (v1 - v0)) / d;
              var md = ((y2 - y0) * (u1 - u0) - (y1 - y0) * (u2 - u0)) / d;
              ctx.transform(ma, mb, mc, md, x0 - ma * u0 - mc * v0, y0 - mb * u0 - md * v0);
              ctx.globalAlpha = ca;
              ctx.drawImage(tsrc, 0, 0);
              ctx.setTransform(1, 0, 0, 1, 0, 0);
            }
            ctx.globalCompositeOperation = 'multiply';
            ctx.globalAlpha = 1;
            ctx.fillStyle = LP.rgba(cr, cg, cb, 1);
            ctx.fill();
          } else {
            ctx.globalAlpha = 1;
            ctx.fillStyle = LP.rgba(cr, cg, cb, ca);
            ctx.fill();
          }
          ctx.restore();
        }
        i = at;
      } else if (op === 16) {
        // part of a picture: art name id, raster w h, source x y w h, destination x y w h, tint r g b a
        var ps = LP.raster(LP.art[LP.names[f[i + 1]]], f[i + 2], f[i + 3], f[i + 12], f[i + 13], f[i + 14]);
        ctx.globalAlpha = f[i + 15];
        if (ps) ctx.drawImage(ps, f[i + 4], f[i + 5], f[i + 6], f[i + 7], f[i + 8], f[i + 9], f[i + 10], f[i + 11]);
        i += 16;
      } else if (op === 17) {  // a raster made ready, not drawn: art name id, raster w h, tint r g b
        LP.raster(LP.art[LP.names[f[i + 1]]], f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6]);
        i += 7;
      } else if (op === 10) {  // what follows, up to 11, draws the backdrop: output w h
        var bw = f[i + 1], bh = f[i + 2];
        if (!LP.backdrop || LP.backdrop.width !== bw || LP.backdrop.height !== bh) {
          LP.backdrop = document.createElement('canvas');
          LP.backdrop.width = bw;
          LP.backdrop.height = bh;
        }
        ctx = LP.backdrop.getContext('2d', {alpha: false});
        i += 3;
      } else if (op === 11) {
        ctx = LP.ctx;
        i += 1;
      } else if (op === 18) {  // a bar around the game's screen, clipped up to the next 9: x y w h, r g b
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        fillAndClip(f[i + 1], f[i + 2], f[i + 3], f[i + 4], LP.rgba(f[i + 5], f[i + 6], f[i + 7], 1));
        i += 8;
      } else if (op === 12) {  // the backdrop as it was built, then the screen clipped: x y w h
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.drawImage(LP.backdrop, 0, 0);
        ctx.save();
        ctx.beginPath();
        ctx.rect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
        ctx.clip();
        i += 5;
      } else {
        console.error('lawnpatch: unknown drawing command ' + op);
        break;
      }
    }
    if (LP.frame % 120 === 0) LP.sweep();
    LP.page.frames++;
    if (!LP.page.firstFrameAt) {
      LP.page.firstFrameAt = performance.now();
      if (LP.page.onFirstFrame) LP.page.onFirstFrame();
    }
  },

  // Rasters made ready for a scene about to start (commands as op 17 of lp_draw), for `ms` at most;
  // 1 when every one is ready. What it has made stays, drawn or not, while it keeps being asked for.
  lp_prepare__deps: ['$LP'],
  lp_prepare: function(ptr, count, ms) {
    var f = HEAPF32, i = ptr >> 2, end = i + count, until = performance.now() + ms, ready = 1;
    for (; i < end; i += 7) {
      var name = LP.names[f[i + 1]], entry = LP.art[name];
      if (!entry) {
        if (LP.loading[name]) ready = 0;
        continue;
      }
      var late = performance.now() >= until;
      if (!LP.raster(entry, f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], late)) ready = 0;
    }
    return ready;
  },

  lp_sound_start__deps: ['$LP'],
  lp_sound_start: function(clipPtr, loop, volume) {
    var clip = UTF8ToString(clipPtr);
    if (!LP.audio || !(clip in LP.sounds)) return -2;  // -2: no such sound
    var buf = LP.buffers[clip];
    // A loop whose sound is still on its way starts when it comes; a short sound is skipped.
    if (!buf && !loop) return -1;
    var id = LP.nextVoice++;
    var v = {src: null, clip: clip, waiting: buf ? null : clip, loop: !!loop, volume: volume};
    LP.voices.set(id, v);
    if (buf) LP.play(id, v, buf);
    return id;
  },

  lp_sound_halt__deps: ['$LP'],
  lp_sound_halt: function(id) {
    var v = LP.voices.get(id);
    if (!v) return;
    LP.voices.delete(id);
    if (v.src) try { v.src.stop(); } catch (e) {}
  },

  lp_sound_sounding__deps: ['$LP'],
  lp_sound_sounding: function(id) { return LP.voices.has(id) ? 1 : 0; },

  lp_sound_known__deps: ['$LP'],
  lp_sound_known: function(clipPtr) { return (UTF8ToString(clipPtr) in LP.sounds) ? 1 : 0; },

  // Opens an address the game's check has allowed in a new tab; 0 when the browser refused.
  lp_open_url: function(urlPtr) {
    var w = window.open(UTF8ToString(urlPtr), '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
  },

  lp_full_screen__deps: ['$LP'],
  lp_full_screen: function(on) {
    try {
      var el = LP.canvas.parentElement || LP.canvas;
      if (on && !document.fullscreenElement && el.requestFullscreen) el.requestFullscreen().catch(function() {});
      if (!on && document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function() {});
    } catch (e) {}
  },

  lp_cursor__deps: ['$LP'],
  lp_cursor: function(visible) { LP.canvas.style.cursor = visible ? 'auto' : 'none'; },

  lp_trace_line__deps: ['$LP'],
  lp_trace_line: function(line) { LP.page.trace.push(UTF8ToString(line)); },

  lp_page_state__deps: ['$LP'],
  lp_page_state: function(state) {
    var s = UTF8ToString(state);
    LP.page.state = s;
    if (LP.page.onState) LP.page.onState(s);
  },

  lp_frame_time__deps: ['$LP'],
  lp_frame_time: function(scene, ms) {
    var stats = LP.page.frameStats = LP.page.frameStats || {};
    var name = UTF8ToString(scene);
    var st = stats[name] = stats[name] || {frames: 0, total: 0, max: 0, samples: []};
    st.frames++;
    st.total += ms;
    if (ms > st.max) st.max = ms;
    if (st.samples.length < 5000) st.samples.push(ms);
  },

  // The page's query string without its '?', written into out (at most size bytes with the
  // terminating zero); its length in bytes, so a caller with too small a buffer can ask again.
  lp_query_string: function(out, size) {
    var q = window.location.search || '';
    if (q.charAt(0) === '?') q = q.substring(1);
    if (size > 0) stringToUTF8(q, out, size);
    return lengthBytesUTF8(q);
  },

  // The page's address up to its folder (without the file, the query and the fragment), as
  // lp_query_string writes it.
  lp_page_folder: function(out, size) {
    var href = window.location.href.split('#')[0].split('?')[0];
    var folder = href.substring(0, href.lastIndexOf('/') + 1);
    if (size > 0) stringToUTF8(folder, out, size);
    return lengthBytesUTF8(folder);
  },

  lp_console: function(error, line) {
    var text = UTF8ToString(line);
    if (error) console.error(text);
    else console.warn(text);
  },

  // The stored settings' text in localStorage (engine/backend/web/LocalSettingsStore.cpp): its
  // length in bytes (the text copied into out when it fits), -1 when there is none, -2 when the
  // browser refuses the storage (disabled, or a private window that keeps none).
  lp_storage_get: function(keyPtr, out, size) {
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(keyPtr));
    } catch (e) {
      return -2;
    }
    if (text === null) return -1;
    if (size > 0) stringToUTF8(text, out, size);
    return lengthBytesUTF8(text);
  },
  // 1 when kept, 0 when the browser refused (no storage, or it is full).
  lp_storage_set: function(keyPtr, textPtr) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(textPtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // One web request (engine/backend/web/FetchWebClient.cpp): the answer, or why there is none,
  // goes back through lp_fetch_room and lp_fetch_arrived. Failures are numbered as WebFailure:
  // 1 offline, 2 refused, 3 too large, 4 timed out, 5 bad picture, 6 failed.
  lp_fetch__deps: ['lp_fetch_room', 'lp_fetch_arrived'],
  lp_fetch: function(id, urlPtr, picture, maxBytes, timeoutMs, maxWidth, maxHeight, hostsPtr) {
    var url = UTF8ToString(urlPtr);
    var hosts = UTF8ToString(hostsPtr).split(',').filter(function(h) { return h; });
    var done = false;
    var answer = function(failure, status, why, bytes, w, h) {
      if (done) return;
      done = true;
      var room = _lp_fetch_room(bytes ? bytes.length : 0);
      if (bytes && bytes.length) HEAPU8.set(bytes, room);
      var top = stackSave();
      try {
        _lp_fetch_arrived(id, failure, status, allocateUTF8OnStack(why || ''), w || 0, h || 0);
      } finally {
        stackRestore(top);
      }
    };
    var abort = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = setTimeout(function() {
      if (abort) abort.abort();
      answer(4, 0, 'no whole answer within ' + timeoutMs + ' ms');
    }, timeoutMs);
    var status = 0;
    fetch(url, {credentials: 'omit', redirect: 'follow', cache: 'no-store', signal: abort ? abort.signal : undefined})
      .then(function(r) {
        status = r.status;
        if (!/^https?:/i.test(r.url || url)) throw {failure: 2, why: 'redirected to something that is not http or https'};
        // The browser follows redirects without showing them; only where it ended is known. An
        // answer from another host, or from http after https, is thrown away unread.
        if (r.redirected && r.url) {
          var from = new URL(url), to = new URL(r.url), shown = '"' + r.url.slice(0, 200) + '"';
          if (from.protocol === 'https:' && to.protocol !== 'https:')
            throw {failure: 2, why: 'redirected from https to http (' + shown + ')'};
          if (to.hostname !== from.hostname && hosts.indexOf(to.hostname) < 0)
            throw {failure: 2, why: 'redirected to another host (' + shown + ')'};
        }
        var length = Number(r.headers.get('Content-Length'));
        if (length > maxBytes) throw {failure: 3, why: 'the answer is larger than ' + maxBytes + ' bytes'};
        if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function(b) { return new Uint8Array(b); });
        // Read as it arrives, and give up as soon as it outgrows its cap.
        var reader = r.body.getReader(), parts = [], size = 0;
        var pump = function() {
          return reader.read().then(function(step) {
            if (step.done) {
              var all = new Uint8Array(size), at = 0;
              parts.forEach(function(p) { all.set(p, at); at += p.length; });
              return all;
            }
            size += step.value.length;
            if (size > maxBytes) {
              reader.cancel();
              throw {failure: 3, why: 'the answer is larger than ' + maxBytes + ' bytes'};
            }
            parts.push(step.value);
            return pump();
          });
        };
        return pump();
      })
      .then(function(bytes) {
        if (!picture) return answer(0, status, '', bytes);
        return createImageBitmap(new Blob([bytes])).then(function(img) {
          if (img.width > maxWidth || img.height > maxHeight) {
            img.close && img.close();
            throw {failure: 5, why: 'the picture is ' + img.width + ' x ' + img.height + ', larger than ' + maxWidth + ' x ' + maxHeight};
          }
          var c = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(img.width, img.height) : document.createElement('canvas');
          c.width = img.width;
          c.height = img.height;
          var x = c.getContext('2d');
          x.drawImage(img, 0, 0);
          var px = x.getImageData(0, 0, img.width, img.height).data;
          answer(0, status, '', new Uint8Array(px.buffer, px.byteOffset, px.length), img.width, img.height);
        }, function() { throw {failure: 5, why: 'the answer is not a picture the browser can read'}; });
      })
      .catch(function(e) {
        if (e && e.failure) return answer(e.failure, status, e.why);
        if (abort && abort.signal.aborted) return answer(4, status, 'no whole answer within ' + timeoutMs + ' ms');
        if (typeof navigator === 'object' && navigator.onLine === false) return answer(1, 0, 'no network');
        answer(6, status, 'the browser could not fetch it (no connection, or another site that does not let this page read it)');
      })
      .then(function() { clearTimeout(timer); });
  },
});
