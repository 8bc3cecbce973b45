// The page's side of the game, run before the module starts: the canvas fitted to a portrait
// screen, the loading bar, the data folder kept in the browser's storage (IndexedDB) and the
// automation driver as window.mergelings.command(line).
(function () {
  var dataFolder = "/data";
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  // When each step of the start is over (ms since the page's navigation began), for the browser
  // test's account of where a first visit's wait goes.
  var loadSteps = {};
  function stepDone(name) {
    loadSteps[name] = Math.round(performance.now());
  }

  // The game draws at most 1920 pixels along the screen's longer side, the size its art is made
  // for: a phone with three device pixels to a CSS pixel would otherwise have it fill 2.3 times
  // as many pixels each frame for no detail a player can see, which a mid-range phone's GPU
  // cannot do at 60 frames a second. The browser scales the canvas up to the screen.
  var kMostPixelsAlong = 1920;
  var screenPixelRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, "devicePixelRatio", {
    configurable: true,
    get: function () {
      var longer = Math.max(window.innerWidth, window.innerHeight, 1);
      return Math.min(screenPixelRatio, kMostPixelsAlong / longer);
    },
  });

  // Portrait: the whole screen on a phone, a 9:16 column in a wider window.
  function fitCanvas() {
    var height = window.innerHeight;
    var width = Math.min(window.innerWidth, Math.round(height * 9 / 16));
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    return [width, height];
  }
  var size = fitCanvas();
  window.addEventListener("resize", fitCanvas);

  // The screen's notch and bars, as the browser gives them, handed to the game's layout.
  var safeProbe = document.createElement("div");
  safeProbe.style.cssText = "position:fixed;visibility:hidden;padding:env(safe-area-inset-top) " +
    "env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
  document.body.appendChild(safeProbe);
  function passSafeArea() {
    var style = getComputedStyle(safeProbe);
    Module.ccall("mergelings_set_safe_area", null, ["number", "number", "number", "number"],
      [parseFloat(style.paddingLeft) || 0, parseFloat(style.paddingTop) || 0,
       parseFloat(style.paddingRight) || 0, parseFloat(style.paddingBottom) || 0]);
  }
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  document.addEventListener("touchmove", function (event) { event.preventDefault(); }, { passive: false });

  // The data folder outlives the page twice over. Changes are copied synchronously into
  // localStorage (a copy of the whole small folder) after the frame that made them, and at once
  // when the page is left or hidden, so a reload or a closed tab straight after a save loses
  // nothing; IndexedDB then gets them too, which takes longer than a page may live. At the next
  // start the localStorage copy, never older than IndexedDB's, is laid over it.
  var kFolderCopyKey = "mergelings-data-folder";
  // Larger files (only a broken file the game kept aside can be) stay with IndexedDB alone.
  var kLargestCopiedFile = 256 * 1024;

  function encode(bytes) {
    var text = "";
    for (var at = 0; at < bytes.length; at += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    }
    return btoa(text);
  }

  function decode(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var at = 0; at < binary.length; ++at) {
      bytes[at] = binary.charCodeAt(at);
    }
    return bytes;
  }

  // Every folder and file below the data folder by its relative name: folders as true, files
  // as their base64 content (null when too large to copy).
  function folderEntries(folder, prefix, entries) {
    FS.readdir(folder).forEach(function (name) {
      if (name === "." || name === "..") {
        return;
      }
      var path = folder + "/" + name;
      var mode = FS.lstat(path).mode;
      if (FS.isDir(mode)) {
        entries[prefix + name] = true;
        folderEntries(path, prefix + name + "/", entries);
      } else if (FS.isFile(mode)) {
        var bytes = FS.readFile(path);
        entries[prefix + name] = bytes.length > kLargestCopiedFile ? null : encode(bytes);
      }
    });
    return entries;
  }

  function copyFolderNow() {
    try {
      localStorage.setItem(kFolderCopyKey, JSON.stringify(folderEntries(dataFolder, "", {})));
    } catch (error) {
      // A copy that could not be made must not stand in for a newer IndexedDB one.
      try {
        localStorage.removeItem(kFolderCopyKey);
      } catch (ignored) {}
      console.error("mergelings: the saved data could not be copied in the browser: " + error);
    }
  }

  // The localStorage copy, each file decoded; null when there is none or it is not whole (then
  // IndexedDB's copy stands as it is).
  function readFolderCopy() {
    try {
      var entries = JSON.parse(localStorage.getItem(kFolderCopyKey) || "null");
      if (!entries || typeof entries !== "object") {
        return null;
      }
      var decoded = {};
      Object.keys(entries).forEach(function (name) {
        if (name === "" || name.split("/").some(function (part) { return part === "" || part === "." || part === ".."; })) {
          throw new Error("the copy names " + name);
        }
        var entry = entries[name];
        decoded[name] = typeof entry === "string" ? decode(entry) : entry === true ? true : null;
      });
      return decoded;
    } catch (error) {
      console.error("mergelings: the saved data's copy in the browser is not whole: " + error);
      return null;
    }
  }

  // Lays the localStorage copy over what IndexedDB gave: its files written, what it does not
  // list removed. Answers whether there was a copy.
  function restoreFolderCopy() {
    var entries = readFolderCopy();
    if (!entries) {
      return false;
    }
    var present = folderEntries(dataFolder, "", {});
    Object.keys(present).reverse().forEach(function (name) {
      if (!(name in entries)) {
        var path = dataFolder + "/" + name;
        present[name] === true ? FS.rmdir(path) : FS.unlink(path);
      }
    });
    Object.keys(entries).forEach(function (name) {
      var path = dataFolder + "/" + name;
      if (entries[name] === true) {
        if (!(name in present)) {
          FS.mkdir(path);
        }
      } else if (entries[name] !== null) {
        FS.writeFile(path, entries[name]);
      }
    });
    return true;
  }

  // Copies the data folder to IndexedDB; a change during a copy is copied right after it.
  // The copy starts once the game's current call has returned: a save asks for it between
  // writing its temporary file and renaming it, and a copy that listed the temporary file would
  // fail when reading it after the rename. The changes of one call are thus copied in one pass.
  var keeping = false;
  var starting = false;
  var again = false;
  var waiting = [];
  function syncToIndexedDB() {
    if (starting) {
      return;
    }
    if (keeping) {
      again = true;
      return;
    }
    keeping = true;
    starting = true;
    queueMicrotask(startSyncToIndexedDB);
  }

  function startSyncToIndexedDB() {
    starting = false;
    FS.syncfs(false, function (error) {
      keeping = false;
      if (error) {
        console.error("mergelings: the saved data could not be stored in the browser: " + error);
      }
      if (again) {
        again = false;
        syncToIndexedDB();
        return;
      }
      waiting.splice(0).forEach(function (resolve) { resolve(); });
    });
  }

  // The game writes a save after a frame that leaves time for it: one still waiting is written
  // before the folder is copied for a hidden or closed page, and after a driver's call.
  function writeFilesNow() {
    if (game.ready) {
      Module.ccall("mergelings_write_files_now", null, [], []);
    }
  }

  // Copies the data folder now, to localStorage and then to IndexedDB: on leaving the page, on
  // hiding it, and for changes that waited long enough.
  function keepFiles() {
    clearTimeout(changedFilesTimer);
    changedFilesTimer = 0;
    filesChanged = false;
    var start = performance.now();
    copyFolderNow();
    syncToIndexedDB();
    lastCopyMs = performance.now() - start;
  }

  // The game calls this after each file it writes and syncs, several times for one save. The
  // copy is made once, after a frame that leaves time for it, and at the latest kMostFramesWaited
  // frames or kLongestWaitMs later (a hidden page's or a call's save outside the frames): a copy
  // of the whole folder costs a slow phone several milliseconds, and a fight saves the score at
  // every kill. Until then the copies hold the state before the save, which is whole too.
  var kMostFramesWaited = 10;
  var kLongestWaitMs = 250;
  var kFrameBudgetMs = 1000 / 60 - 4;  // the browser's own share of a frame left out
  var filesChanged = false;
  var framesWaited = 0;
  var changedFilesTimer = 0;
  var lastCopyMs = 0;
  function filesWritten() {
    if (!filesChanged) {
      filesChanged = true;
      framesWaited = 0;
      changedFilesTimer = setTimeout(keepFiles, kLongestWaitMs);
    }
  }

  // After a frame's work of frameMs: the waiting copy, when the frame leaves time for it.
  function keepChangedFilesAfterFrame(frameMs) {
    if (!filesChanged) {
      return;
    }
    framesWaited += 1;
    if (frameMs + lastCopyMs <= kFrameBudgetMs || framesWaited >= kMostFramesWaited) {
      keepFiles();
    }
  }

  Module["canvas"] = canvas;
  Module["keepFiles"] = keepFiles;
  Module["filesWritten"] = filesWritten;
  Module["arguments"] = ["--data-dir", dataFolder, "--width", String(size[0]), "--height", String(size[1])];
  // Pushed, not set: the data file's loader has its own step there.
  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency("saved data");
    FS.syncfs(true, function (error) {
      if (error) {
        console.error("mergelings: the saved data could not be read from the browser: " + error);
      }
      try {
        if (restoreFolderCopy()) {
          syncToIndexedDB();
        }
      } catch (restoreError) {
        console.error("mergelings: the saved data's copy could not be laid over: " + restoreError);
      }
      stepDone("savedDataRead");
      removeRunDependency("saved data");
    });
  });
  // The loading bar: the wasm's bytes (their number written into the page when it is built) and
  // the data's, as each arrives.
  var loaded = { wasm: 0, data: 0 };
  var expected = { wasm: Number(document.getElementById("bar").dataset.wasmBytes) || 0, data: 0 };
  function showProgress() {
    var total = expected.wasm + expected.data;
    if (total > 0) {
      var share = Math.min(1, (loaded.wasm + loaded.data) / total);
      document.getElementById("fill").style.width = (100 * share) + "%";
    }
  }
  Module["setStatus"] = function (text) {
    var progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) {
      loaded.data = Number(progress[1]);
      expected.data = Number(progress[2]);
      showProgress();
    }
    document.getElementById("status").textContent = text ? "Loading" : "";
  };
  // The bytes of a download as they arrive, counted by each; done when it is over.
  function countedResponse(response, count, done) {
    var reader = response.body.getReader();
    var counted = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) {
            done();
            controller.close();
            return;
          }
          count(part.value.length);
          controller.enqueue(part.value);
        });
      },
    });
    return new Response(counted, { headers: { "Content-Type": "application/wasm" } });
  }

  // The wasm may come in two parts (the build splits it): the start, all a first visit runs up
  // to the board's first frames, and the rest, which is fetched in the background once the
  // start is down. Until the rest is installed, the start reaches each missing function through
  // a placeholder; installing the rest puts the real functions in their table places.
  var restFile = "index.rest.wasm";
  // Whether the rest is in, or never to come from the background (the wasm whole, or its
  // download failed).
  var restHere = false;
  var rest = { split: false, installed: false, primary: null, table: null, loaded: 0,
               expected: Number(document.getElementById("bar").dataset.restBytes) || 0 };

  function installRest(module) {
    if (rest.installed) {
      return;
    }
    new WebAssembly.Instance(module, { primary: rest.primary });
    rest.installed = true;
    stepDone("restInstalled");
    restArrived();
  }

  // A placeholder ran before the rest came (a path the build's recording of the start did not
  // take): the call cannot wait, so the rest is fetched and compiled synchronously, the page
  // standing still meanwhile.
  function installRestNow() {
    var request = new XMLHttpRequest();
    request.open("GET", restFile, false);
    request.overrideMimeType("text/plain; charset=x-user-defined");
    request.send();
    if (request.status !== 200) {
      throw new Error("the rest of the game could not be loaded: " + restFile + ": " + request.status);
    }
    var text = request.responseText;
    var bytes = new Uint8Array(text.length);
    for (var at = 0; at < text.length; ++at) {
      bytes[at] = text.charCodeAt(at) & 0xff;
    }
    stepDone("restLoadedAtOnce");
    installRest(new WebAssembly.Module(bytes));
  }

  var placeholders = new Proxy({}, {
    get: function (target, index) {
      return function () {
        if (!rest.installed) {
          installRestNow();
        }
        return rest.table.get(Number(index)).apply(null, arguments);
      };
    },
  });

  function fetchRest() {
    fetch(restFile, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) {
        throw new Error(restFile + ": " + response.status);
      }
      return WebAssembly.compileStreaming(countedResponse(response, function (bytes) {
        rest.loaded += bytes;
        showRestProgress();
      }, function () {
        stepDone("restDownloaded");
      }));
    }).then(installRest, function (error) {
      // A placeholder tries once more when the game needs the rest.
      console.error("mergelings: the rest of the game could not be fetched: " + error);
      restArrived();
    });
  }

  // The start is compiled while it downloads, as the loader would, with its bytes counted on
  // the way; the rest's download begins as soon as the start's is over.
  Module["instantiateWasm"] = function (imports, receive) {
    imports["placeholder"] = placeholders;
    fetch("index.wasm", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) {
        throw new Error("index.wasm: " + response.status);
      }
      return WebAssembly.instantiateStreaming(countedResponse(response, function (bytes) {
        loaded.wasm += bytes;
        showProgress();
      }, function () {
        stepDone("wasmDownloaded");
      }), imports);
    }).then(function (result) {
      stepDone("wasmCompiled");
      rest.split = WebAssembly.Module.imports(result.module).some(function (entry) {
        return entry.module === "placeholder";
      });
      rest.primary = result.instance.exports;
      rest.table = Object.keys(rest.primary).map(function (name) { return rest.primary[name]; })
          .find(function (value) { return value instanceof WebAssembly.Table; });
      if (rest.split) {
        fetchRest();
      } else {
        restArrived();
      }
      receive(result.instance, result.module);
    }, function (error) {
      console.error("mergelings: the game could not be loaded: " + error);
      Module["onAbort"]();
    });
    return {};
  };

  // Until the rest is here a touch, click or key would reach code that is not there yet: the
  // page holds them back, and shows the loading bar over the board when the player tries. A
  // gesture that began held back is held back to its end. (When the rest's download failed, input
  // goes through again and a placeholder tries once more.)
  var held = { gesture: false };
  function holdInput(event) {
    var starts = event.type === "touchstart" || event.type === "mousedown";
    if (restHere && !held.gesture) {
      return;
    }
    if (starts && !restHere) {
      held.gesture = true;
      document.getElementById("status").textContent = "Loading";
      showRestProgress();
      loading.classList.add("over");
      loading.style.display = "flex";
    }
    if (event.type === "mouseup" || ((event.type === "touchend" || event.type === "touchcancel") &&
                                     event.touches.length === 0)) {
      held.gesture = false;
    }
    event.preventDefault();
    event.stopImmediatePropagation();
  }
  ["touchstart", "touchmove", "touchend", "touchcancel", "mousedown", "mousemove", "mouseup",
   "wheel", "keydown", "keyup"].forEach(function (type) {
    window.addEventListener(type, holdInput, { capture: true, passive: false });
  });
  function showRestProgress() {
    if (rest.expected > 0 && loading.classList.contains("over")) {
      document.getElementById("fill").style.width =
        (100 * Math.min(1, rest.loaded / rest.expected)) + "%";
    }
  }

  // The rest installed (or the page whole from the start): the player's input goes through,
  // and the worker may fetch the build's files, none of them downloading twice now.
  function restArrived() {
    if (restHere) {
      return;
    }
    restHere = true;
    if (loading.classList.contains("over")) {
      loading.classList.remove("over");
      // Before the game starts the bar stays: it shows the start's download then.
      if (game.ready) {
        loading.style.display = "none";
      }
    }
    registerWorkerOnceDrawn();
  }
  Module["onAbort"] = function () {
    loading.classList.add("failed");
    loading.style.display = "flex";
    document.getElementById("status").textContent = "The game stopped. Reload the page to play again.";
  };

  // Every audio context the page makes, so a hidden page can silence them all.
  var audioContexts = [];
  ["AudioContext", "webkitAudioContext"].forEach(function (name) {
    var Original = window[name];
    if (typeof Original !== "function") {
      return;
    }
    window[name] = function (options) {
      var context = new Original(options);
      audioContexts.push(context);
      return context;
    };
    window[name].prototype = Original.prototype;
  });

  // A hidden page costs nothing: no frames, no sound, the save in the browser's storage. Shown
  // again, the game goes on from the frame it stopped at (a fight stays where it was).
  var hidden = false;
  function hide() {
    if (hidden) {
      return;
    }
    hidden = true;
    if (Module["pauseMainLoop"]) {
      Module["pauseMainLoop"]();
    }
    audioContexts.forEach(function (context) { context.suspend(); });
    if (game.ready) {
      writeFilesNow();
      keepFiles();
    }
  }
  function show() {
    if (!hidden) {
      return;
    }
    hidden = false;
    audioContexts.forEach(function (context) { context.resume(); });
    if (game.ready) {
      Module.ccall("mergelings_frames_resumed", null, [], []);
    }
    if (Module["resumeMainLoop"]) {
      Module["resumeMainLoop"]();
    }
  }
  document.addEventListener("visibilitychange", function () {
    document.visibilityState === "hidden" ? hide() : show();
  });
  window.addEventListener("pagehide", function () {
    if (game.ready) {
      writeFilesNow();
      keepFiles();
    }
  });

  // The page's own frame timing: how long each frame's work takes, and when frames begin.
  var frameStart = 0;
  Module["preMainLoop"] = function () {
    frameStart = performance.now();
  };
  Module["postMainLoop"] = function () {
    keepChangedFilesAfterFrame(performance.now() - frameStart);
    var end = performance.now();
    game.frames += 1;
    if (game.frameTimes.length < 100000) {
      game.frameTimes.push(end - frameStart);
      game.frameStarts.push(frameStart);
    }
  };

  var game = window.mergelings = {
    ready: false,
    firstFrameMs: null,
    frames: 0,
    frameTimes: [],
    frameStarts: [],
    // When each step of the start was over: the wasm downloaded and compiled, the saved data
    // read, the game started and its first frame drawn.
    loadSteps: loadSteps,
    // The state of every audio context the page made ("running", "suspended").
    audioStates: function () {
      return audioContexts.map(function (context) { return context.state; });
    },
    // Answers one command line exactly as the --script mode does.
    command: function (line) {
      var answer = Module.ccall("mergelings_command", "string", ["string"], [line]);
      writeFilesNow();
      return answer;
    },
    // Resolves once every change so far is stored in IndexedDB.
    filesKept: function () {
      writeFilesNow();
      if (filesChanged) {
        keepFiles();
      }
      return new Promise(function (resolve) {
        if (keeping) {
          waiting.push(resolve);
        } else {
          resolve();
        }
      });
    },
  };
  // Installable and offline: the worker keeps this build's files for the next visits. It is
  // registered after the first frame and the rest of the wasm, so its downloads never slow the
  // game's own.
  var workerWaits = 2;
  function registerWorkerOnceDrawn() {
    workerWaits -= 1;
    if (workerWaits === 0 && "serviceWorker" in navigator && window.isSecureContext) {
      navigator.serviceWorker.register("service_worker.js").catch(function (error) {
        console.error("mergelings: the page cannot work offline: " + error);
      });
    }
  }

  // The tab's icon is linked only now: on a slow network its download would share the line
  // with the wasm's.
  function showIcon() {
    document.getElementById("icon").href = "icon-192.png";
  }

  Module["postRun"] = Module["postRun"] || [];
  Module["postRun"].push(function () {
    stepDone("gameStarted");
    loading.style.display = "none";
    passSafeArea();
    window.addEventListener("resize", passSafeArea);
    game.ready = true;
    if (document.visibilityState === "hidden") {
      hidden = false;
      hide();
    }
    // The game's first frame is drawn in the next animation frame, before this one.
    requestAnimationFrame(function () {
      stepDone("firstFrame");
      game.firstFrameMs = loadSteps.firstFrame;
      window.dispatchEvent(new Event("mergelings-ready"));
      showIcon();
      registerWorkerOnceDrawn();
    });
  });
})();
