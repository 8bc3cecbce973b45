// The page's side of the game, run before the module starts: the canvas fitted to a portrait
// screen, the loading bar, the data folder kept in the browser's storage (IndexedDB) and the
// automation driver as window.mergelings.command(line).
(function () {
  var dataFolder = "/data";
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");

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

  // Copies the data folder to IndexedDB; a change during a copy is copied right after it.
  var keeping = false;
  var again = false;
  var waiting = [];
  function keepFiles() {
    if (keeping) {
      again = true;
      return;
    }
    keeping = true;
    FS.syncfs(false, function (error) {
      keeping = false;
      if (error) {
        console.error("mergelings: the saved data could not be stored in the browser: " + error);
      }
      if (again) {
        again = false;
        keepFiles();
        return;
      }
      waiting.splice(0).forEach(function (resolve) { resolve(); });
    });
  }

  Module["canvas"] = canvas;
  Module["keepFiles"] = keepFiles;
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
      removeRunDependency("saved data");
    });
  });
  Module["setStatus"] = function (text) {
    var progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) {
      document.getElementById("fill").style.width = (100 * progress[1] / progress[2]) + "%";
    }
    document.getElementById("status").textContent = text ? "Loading" : "";
  };
  Module["onAbort"] = function () {
    loading.classList.add("failed");
    loading.style.display = "flex";
    document.getElementById("status").textContent = "The game stopped. Reload the page to play again.";
  };

  var game = window.mergelings = {
    ready: false,
    firstFrameMs: null,
    // Answers one command line exactly as the --script mode does.
    command: function (line) {
      return Module.ccall("mergelings_command", "string", ["string"], [line]);
    },
    // Resolves once every change so far is stored in IndexedDB.
    filesKept: function () {
      return new Promise(function (resolve) {
        if (keeping) {
          waiting.push(resolve);
        } else {
          resolve();
        }
      });
    },
  };
  Module["postRun"] = Module["postRun"] || [];
  Module["postRun"].push(function () {
    loading.style.display = "none";
    passSafeArea();
    window.addEventListener("resize", passSafeArea);
    game.ready = true;
    // The game's first frame is drawn in the next animation frame, before this one.
    requestAnimationFrame(function () {
      game.firstFrameMs = Math.round(performance.now());
      window.dispatchEvent(new Event("mergelings-ready"));
    });
  });
})();
