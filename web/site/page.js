"use strict";

// The page around the game: checks that the browser can run it, has the loader (loader.js) start
// the program, and gives it the back key, the
// full screen, sound at the first tap and the browser's Back. window.brivell holds what the
// program told: the first frame's moment, and for each drawn frame when it was shown and how long
// its step and drawing took on the page's thread; brivell.inspect
// asks it what the canvas shows (web/src/PageProbe.h).
(function () {
  const canvas = document.getElementById("canvas");
  const game = document.getElementById("game");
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
    upright: "Obróć telefon pionowo",
    otherTab: "Brivell jest otwarty w innej karcie.",
    playHere: "Graj tutaj",
    tookOver: "Gra toczy się teraz w innej karcie; tutaj została zapisana i zatrzymana.",
    copied: "Zapis gry jest w schowku.",
    notCopied: "Schowek niedostępny: przytrzymaj pole, by skopiować zapis.",
    share: "Udostępnij",
    saveFile: "Zapisz plik",
    openFile: "Otwórz plik",
    fileSaved: "Zapis gry pobrany jako plik.",
    fileRead: "Plik wczytany: dotknij Importuj.",
    fileTooLarge: "Ten plik nie jest zapisem gry: jest za duży.",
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
    upright: "Turn your phone upright",
    otherTab: "Brivell is open in another tab.",
    playHere: "Play here",
    tookOver: "The game is now played in another tab; here it was saved and stopped.",
    copied: "The saved game is on the clipboard.",
    notCopied: "No clipboard here: hold the field to copy the saved game.",
    share: "Share",
    saveFile: "Save file",
    openFile: "Open file",
    fileSaved: "The saved game was downloaded as a file.",
    fileRead: "File read: tap Import.",
    fileTooLarge: "This file is not a saved game: it is too large.",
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

  // The message's button reloads the page unless another action is given.
  // A message takes the game's place: the page's field over the game's goes with it (placeField).
  let messageAction = () => location.reload();
  function show(text, button, action) {
    messageText.textContent = text;
    messageButton.hidden = !button;
    if (button) messageButton.textContent = button;
    messageAction = action || (() => location.reload());
    message.hidden = false;
    placeField();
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

  // While its screen stands still the program asks for no animation frames (web/src/WebMain.cpp):
  // it rests until its next step is due, or until input or the page shown again wakes it.
  let wakeTimer = null;
  function wake() {
    clearTimeout(wakeTimer);
    wakeTimer = null;
    call("brivell_wake");
  }
  function restFor(ms) {
    clearTimeout(wakeTimer);
    wakeTimer = setTimeout(wake, ms);
  }
  for (const kind of ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart",
    "touchmove", "touchend", "mousedown", "mouseup", "mousemove", "wheel", "keydown", "keyup"]) {
    document.addEventListener(kind, wake, { capture: true, passive: true });
  }
  window.addEventListener("resize", wake);
  window.addEventListener("focus", wake);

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
    wake();
    backEntry = false;
    keepBackEntry();
  });
  backButton.addEventListener("click", () => {
    call("brivell_back");
    wake();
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
    else wake();
  });
  window.addEventListener("pagehide", () => call("brivell_save"));

  messageButton.addEventListener("click", () => messageAction());
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());


  // Upright only: a touch screen turned on its side covers the game, which runs on beneath.
  const upright = document.createElement("div");
  upright.id = "upright";
  upright.setAttribute("role", "status");
  upright.textContent = texts.upright;
  game.appendChild(upright);

  // ---- The page's text field over the game's input field (web/src/PageField.h) ------------
  // A phone opens its keyboard, and offers to paste, only for a text field of the page; the
  // game's field is drawn on the canvas. The page's field lies over it, shows its text wrapped,
  // and gives the game what is typed there; Enter or the keyboard's done ends it.
  const field = document.createElement("div");
  field.id = "field";
  field.hidden = true;
  const fieldText = document.createElement("textarea");
  fieldText.id = "field-text";
  for (const [name, value] of [["autocomplete", "off"], ["autocorrect", "off"],
    ["autocapitalize", "off"], ["spellcheck", "false"], ["enterkeyhint", "done"]]) {
    fieldText.setAttribute(name, value);
  }
  const tools = document.createElement("div");
  tools.id = "field-tools";
  function tool(id, label) {
    const button = document.createElement("button");
    button.type = "button";
    button.id = id;
    button.textContent = label;
    tools.appendChild(button);
    return button;
  }
  const shareButton = tool("field-share", texts.share);
  const saveButton = tool("field-save", texts.saveFile);
  const openButton = tool("field-open", texts.openFile);
  shareButton.hidden = typeof navigator.share !== "function";
  const fieldNote = document.createElement("p");
  fieldNote.id = "field-note";
  fieldNote.setAttribute("role", "status");
  const picker = document.createElement("input");
  picker.type = "file";
  picker.accept = ".txt,text/plain";
  picker.hidden = true;
  const fieldBar = document.createElement("div");
  fieldBar.id = "field-bar";
  fieldBar.append(tools, fieldNote, picker);
  field.append(fieldText, fieldBar);
  game.appendChild(field);

  // The game's canvas is 720 wide and as tall as the place says (1280 to 1680), scaled whole into
  // the canvas element and centred in it, as SDL draws it.
  function canvasBox(height) {
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / 720, box.height / height);
    return { left: (box.width - 720 * scale) / 2, top: (box.height - height * scale) / 2, scale };
  }
  function putAt(element, area, box) {
    element.style.left = `${box.left + area.x * box.scale}px`;
    element.style.top = `${box.top + area.y * box.scale}px`;
    element.style.width = `${area.w * box.scale}px`;
    element.style.height = `${area.h * box.scale}px`;
  }
  // The text lies exactly over the game's field. The tools stand in the place of the desktop's
  // file buttons, under Export and Import, which the page's Save file and Open file stand for.
  const kToolsPath = "Canvas/SaveTransfer/Files";
  let fieldPlace = null;
  function placeField() {
    if (!fieldPlace || !fieldPlace.shown || !message.hidden) {
      if (document.activeElement === fieldText) fieldText.blur();
      field.hidden = true;
      return;
    }
    const box = canvasBox(fieldPlace.canvasHeight);
    putAt(fieldText, fieldPlace, box);
    const row = brivell.inspect(kToolsPath);
    fieldBar.hidden = !row.found;
    if (row.found) putAt(fieldBar, row, box);
    field.hidden = false;
  }
  window.addEventListener("resize", placeField);

  function tellField(text) {
    fieldNote.textContent = text;
  }
  function typed() {
    if (window.Module && window.Module.ccall) {
      window.Module.ccall("brivell_field_text", null, ["string"], [fieldText.value]);
    }
    saveButton.disabled = shareButton.disabled = fieldText.value === "";
    wake();
  }
  // A text the game wrote (the export's record) goes to the clipboard at once: the tap on Export
  // still counts as the player's, which the clipboard asks for.
  function gameWrote(text) {
    fieldText.value = text;
    saveButton.disabled = shareButton.disabled = text === "";
    tellField("");
    if (text === "") return;
    brivell.exported = text;
    const clipboard = navigator.clipboard;
    if (!clipboard || !clipboard.writeText) {
      tellField(texts.notCopied);
      return;
    }
    clipboard.writeText(text).then(() => tellField(texts.copied),
      () => tellField(texts.notCopied));
  }
  function onField(what, detail) {
    if (what === "place") {
      fieldPlace = detail;
      placeField();
    } else if (what === "text" && document.activeElement !== fieldText) {
      gameWrote(detail.text);
    }
  }
  fieldText.addEventListener("focus", () => {
    call("brivell_field_focus");
    wake();
  });
  fieldText.addEventListener("blur", () => {
    call("brivell_field_done");
    wake();
  });
  fieldText.addEventListener("input", typed);
  // The game's own keys (walking, the back key) do not see what is typed here.
  for (const kind of ["keydown", "keyup", "keypress"]) {
    fieldText.addEventListener(kind, (event) => {
      event.stopPropagation();
      if (kind === "keydown" && event.key === "Enter") {
        event.preventDefault();
        fieldText.blur();
      }
    });
  }

  shareButton.addEventListener("click", () => {
    navigator.share({ title: "Brivell", text: fieldText.value }).catch(() => {});
  });
  // The file's name is the page's own, by date, never taken from the record.
  saveButton.addEventListener("click", () => {
    const blob = new Blob([fieldText.value], { type: "text/plain" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = `brivell-${new Date().toISOString().slice(0, 10)}.txt`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    tellField(texts.fileSaved);
  });
  // A file read goes into the field like pasted text; Import then checks it whole.
  const kLargestRecord = 64 * 1024;
  openButton.addEventListener("click", () => picker.click());
  picker.addEventListener("change", () => {
    const file = picker.files && picker.files[0];
    picker.value = "";
    if (!file) return;
    if (file.size > kLargestRecord) {
      tellField(texts.fileTooLarge);
      return;
    }
    file.text().then((text) => {
      fieldText.value = text.trim();
      call("brivell_field_focus");
      typed();
      call("brivell_field_done");
      tellField(texts.fileRead);
    });
  });

  // ---- One owner of the save ----------------------------------------------------------------
  // Every tab of the game shares one save, so only one tab plays: the first holds a lock
  // (navigator.locks), another says so and offers "Play here", which asks the owner to save and
  // stop and then takes the lock. Where the page has no locks (plain http to a network address)
  // a lease in localStorage, renewed by its owner, does the same.
  const tabId = Math.random().toString(36).slice(2) + Date.now().toString(36);
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("brivell") : null;
  let started = false;
  let stopped = false;
  let askedToTakeOver = false;  // by this tab's own "Play here" before a reload

  // Another tab has the game now: this one stops (saving first, unless the save is no longer its
  // to write) and says so.
  function stopHere(saved = true) {
    if (stopped) return;
    stopped = true;
    if (started) call(saved ? "brivell_stop" : "brivell_stop_unsaved");
    show(texts.tookOver, texts.playHere, playHere);
  }
  // A tab that stopped starts its game afresh from the save: it reloads and takes over then.
  function playHere() {
    if (started) {
      try {
        sessionStorage.setItem("brivell.takeOver", "1");
      } catch (e) {
        // storage turned off: the reload asks again
      }
      location.reload();
      return;
    }
    message.hidden = true;
    takeOver();
  }

  const locks = navigator.locks;
  let releaseLock = null;
  function holdLock() {
    startHere();
    return new Promise((resolve) => { releaseLock = resolve; });
  }
  // A lock not free at once may be a tab just closed or reloaded, whose lock goes a moment later:
  // the request waits, and only if it still waits after a while is the other tab told of.
  const kOtherTabAfterMs = 1500;
  function ownWithLock() {
    let granted = false;
    locks.request("brivell-save", (lock) => {
      granted = true;
      message.hidden = true;
      brivell.elsewhere = false;
      return holdLock(lock);
    });
    setTimeout(() => {
      if (granted) return;
      brivell.elsewhere = true;
      show(texts.otherTab, texts.playHere, playHere);
    }, kOtherTabAfterMs);
  }

  const kLeaseKey = "brivell.owner";
  const kTakeKey = "brivell.takeOver";
  const kLeaseMs = 10000;
  let leaseTimer = null;
  function lease() {
    try {
      return JSON.parse(localStorage.getItem(kLeaseKey)) || null;
    } catch (e) {
      return null;
    }
  }
  function writeLease(owner) {
    try {
      localStorage.setItem(kLeaseKey, JSON.stringify({ id: owner, until: Date.now() + kLeaseMs }));
    } catch (e) {
      // storage turned off: each tab is alone, and keeps nothing anyway
    }
  }
  function ownLease() {
    writeLease(tabId);
    leaseTimer = setInterval(() => writeLease(tabId), kLeaseMs / 3);
    startHere();
  }
  function ownWithLease() {
    const held = lease();
    if (held && held.id !== tabId && held.until > Date.now()) {
      brivell.elsewhere = true;
      show(texts.otherTab, texts.playHere, playHere);
      return;
    }
    ownLease();
  }
  function ownsLease() {
    const held = lease();
    return held && held.id === tabId;
  }
  window.addEventListener("storage", (event) => {
    if (locks) return;
    if (event.key === kTakeKey && event.newValue && leaseTimer !== null) {
      // Asked to hand over: save, stop, and give the lease to the tab that asked.
      clearInterval(leaseTimer);
      leaseTimer = null;
      stopHere();
      try {
        localStorage.setItem(kLeaseKey, JSON.stringify({ id: JSON.parse(event.newValue).id,
          until: Date.now() + kLeaseMs }));
      } catch (e) {
        // nothing kept
      }
    } else if (event.key === kLeaseKey && leaseTimer === null && !started && ownsLease()) {
      message.hidden = true;
      brivell.elsewhere = false;
      ownLease();
    }
  });
  // A tab out of sight may have been too slow to renew its lease: once seen again it plays on
  // only if the lease is still its own.
  document.addEventListener("visibilitychange", () => {
    if (locks || leaseTimer === null || document.visibilityState !== "visible") return;
    if (ownsLease()) return;
    clearInterval(leaseTimer);
    leaseTimer = null;
    stopHere(false);
  });
  window.addEventListener("pagehide", () => {
    if (!locks && leaseTimer !== null && ownsLease()) {
      try {
        localStorage.removeItem(kLeaseKey);
      } catch (e) {
        // nothing kept
      }
    }
  });

  function takeOver() {
    if (locks) {
      if (channel) channel.postMessage({ takeOver: tabId });
      if (!askedToTakeOver) return;  // this tab's request already waits for the lock
      locks.request("brivell-save", holdLock);
      return;
    }
    try {
      localStorage.setItem(kTakeKey, JSON.stringify({ id: tabId, at: Date.now() }));
    } catch (e) {
      // nothing kept
    }
    // An owner gone without a word lets its lease run out.
    setTimeout(() => { if (!started) ownWithLease(); }, kLeaseMs + 500);
  }
  if (channel) {
    channel.addEventListener("message", (event) => {
      if (event.data && event.data.takeOver && releaseLock) {
        stopHere();
        releaseLock();
        releaseLock = null;
      }
    });
  }

  // ---- Storage that stays ---------------------------------------------------------------------
  // A browser may drop a site's storage under pressure; at the game's first write the page asks
  // for it to be kept.
  function keepStorage() {
    if (brivell.persistAsked) return;
    brivell.persistAsked = true;
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((kept) => { brivell.persisted = kept; },
        () => { brivell.persisted = false; });
    }
  }

  const missing = missingFeature();
  if (missing) {
    show(missing);
    return;
  }
  window.addEventListener("error", (event) => fail(event.message));
  function startHere() {
    if (started) return;
    started = true;
    window.brivellLoader.start({
      canvas,
      onBrivell: onProgramEvent,
      onBrivellField: onField,
      onBrivellRest: restFor,
      onBrivellStored: keepStorage,
      print: (line) => console.log(line),
      printErr: (line) => console.error(line),
      onAbort: (what) => fail(what),
    }, fail);
  }
  try {
    askedToTakeOver = sessionStorage.getItem("brivell.takeOver") !== null;
    sessionStorage.removeItem("brivell.takeOver");
  } catch (e) {
    // storage turned off
  }
  if (askedToTakeOver) {
    takeOver();
  } else if (locks) {
    ownWithLock();
  } else {
    ownWithLease();
  }
})();
