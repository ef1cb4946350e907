"use strict";

// The page around the game: checks that the browser can run it, has the loader (loader.js) start
// the program, and gives it the back key, the
// full screen, sound at the first tap and the browser's Back. window.brivell holds what the
// program told: the first frame's moment, and for each drawn frame when it was shown and how long
// its step and drawing took on the page's thread; brivell.inspect
// asks it what the canvas shows (web/src/PageProbe.h).
(function () {
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");
  const messageText = document.getElementById("message-text");
  const messageButton = document.getElementById("message-button");
  const backButton = document.getElementById("back");
  const fullscreenButton = document.getElementById("fullscreen");

  const polish = window.brivellLoader.polish;
  const texts = polish ? {
    noWasm: "Ta przeglądarka nie uruchamia WebAssembly, więc nie uruchomi gry. " +
      "Otwórz stronę w nowszej przeglądarce.",
    noWebgl: "Ta przeglądarka nie rysuje grafiki WebGL (może być wyłączona w ustawieniach), " +
      "więc nie pokaże gry. Włącz WebGL albo otwórz stronę w innej przeglądarce.",
    failed: "Gra nie może działać dalej: ",
    closed: "Gra została zamknięta.",
    again: "Zagraj znowu",
    back: "Wstecz",
    fullscreen: "Pełny ekran",
  } : {
    noWasm: "This browser does not run WebAssembly, so it cannot run the game. " +
      "Open the page in a newer browser.",
    noWebgl: "This browser does not draw WebGL graphics (it may be turned off in its settings), " +
      "so it cannot show the game. Turn WebGL on or open the page in another browser.",
    failed: "The game cannot go on: ",
    closed: "The game has closed.",
    again: "Play again",
    back: "Back",
    fullscreen: "Full screen",
  };
  backButton.title = backButton.ariaLabel = texts.back;
  fullscreenButton.title = fullscreenButton.ariaLabel = texts.fullscreen;

  const brivell = window.brivell = {
    firstFrameAt: null,
    frameMs: [],
    frameAt: [],
    closed: false,
    error: null,
    inspect: (query) =>
      JSON.parse(window.Module.ccall("brivell_inspect", "string", ["string"], [query])),
  };

  function show(text, button) {
    messageText.textContent = text;
    messageButton.hidden = !button;
    if (button) messageButton.textContent = button;
    message.hidden = false;
  }

  function missingFeature() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      return texts.noWasm;
    }
    const probe = document.createElement("canvas");
    const gl = probe.getContext("webgl") || probe.getContext("experimental-webgl");
    if (!gl) return texts.noWebgl;
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return null;
  }

  function fail(what) {
    brivell.error = String(what);
    show(texts.failed + what, texts.again);
  }

  function onProgramEvent(name, value, text) {
    if (name === "firstFrame") {
      brivell.firstFrameAt = performance.now();
      message.hidden = true;
    }
    if (name === "firstFrame" || name === "frame") {
      if (brivell.frameMs.length < 100000) {
        brivell.frameMs.push(value);
        brivell.frameAt.push(performance.now());
      }
    } else if (name === "error") {
      fail(text);
    } else if (name === "closed") {
      brivell.closed = true;
      show(texts.closed, texts.again);
    }
  }

  // Calls the program once it runs.
  function call(name) {
    const exported = window.Module && window.Module["_" + name];
    if (exported && !brivell.closed) exported();
  }

  // SDL's sound starts suspended, as browsers ask; a tap (touchend, not touchstart, counts as
  // one) or a key lets it play.
  function unlockSound() {
    const sdl = window.Module && window.Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  for (const kind of ["touchend", "pointerup", "mousedown", "keydown"]) {
    document.addEventListener(kind, unlockSound, { capture: true, passive: true });
  }

  // The browser's Back is the game's back key: it closes the open pop-up first. The entry it
  // goes back over is put there at the first tap (browsers skip entries made without one).
  let backEntry = false;
  function keepBackEntry() {
    if (backEntry) return;
    backEntry = true;
    history.pushState({ brivell: true }, "");
  }
  document.addEventListener("pointerdown", keepBackEntry, { capture: true, passive: true });
  document.addEventListener("keydown", keepBackEntry, { capture: true, passive: true });
  window.addEventListener("popstate", () => {
    call("brivell_back");
    backEntry = false;
    keepBackEntry();
  });
  backButton.addEventListener("click", () => {
    call("brivell_back");
    canvas.focus();
  });

  const root = document.documentElement;
  if (!root.requestFullscreen) fullscreenButton.hidden = true;
  fullscreenButton.addEventListener("click", () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    root.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock("portrait").catch(() => {});
      }
    }).catch(() => {});
  });

  // A tab closed or put away stores the game at once.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") call("brivell_save");
  });
  window.addEventListener("pagehide", () => call("brivell_save"));

  messageButton.addEventListener("click", () => location.reload());
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  const missing = missingFeature();
  if (missing) {
    show(missing);
    return;
  }
  window.addEventListener("error", (event) => fail(event.message));
  window.brivellLoader.start({
    canvas,
    onBrivell: onProgramEvent,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    onAbort: (what) => fail(what),
  }, fail);
})();
