"use strict";

// How the page fetches and starts the program: the program's three files (brivell.js,
// brivell.wasm, and brivell.data with the content and the font) are fetched at once, under
// versioned names that index.html's build script gives, with a bar that follows the bytes
// received; then the program starts on what arrived. After the first frame the service worker
// (sw.js) is registered, which keeps the whole build for the next visits and for play offline,
// and the player is told once when a new version runs or waits for the next start.
//
// window.brivellLoader holds the page's language, the build's id and what the bar did.
(function () {
  const build = JSON.parse(document.getElementById("build").textContent);
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const bar = document.getElementById("loading-bar");
  const step = document.getElementById("loading-step");
  const note = document.getElementById("version-note");

  function storedLanguage() {
    try {
      const prefs = JSON.parse(localStorage.getItem("brivell.prefs"));
      const values = prefs && prefs.values;
      if (values && values.languageChoosen === 1) return values.language === 1 ? "en" : "pl";
    } catch (e) {
      // no stored choice
    }
    return null;
  }

  // The game's own choice: the address's ?lang=, else the stored one, else the browser's.
  function language() {
    const asked = new URLSearchParams(location.search).get("lang");
    if (asked === "pl" || asked === "en") return asked;
    return storedLanguage() ||
      ((navigator.language || "").toLowerCase().startsWith("pl") ? "pl" : "en");
  }

  const polish = language() === "pl";
  document.documentElement.lang = polish ? "pl" : "en";
  const texts = polish ? {
    downloading: "Pobieranie gry…",
    starting: "Uruchamianie gry…",
    notFetched: "nie udało się pobrać ",
    updated: "Działa nowa wersja gry.",
    waiting: "Nowa wersja gry jest gotowa: uruchomi się, gdy zamkniesz wszystkie karty z grą " +
      "i otworzysz ją znowu.",
  } : {
    downloading: "Downloading the game…",
    starting: "Starting the game…",
    notFetched: "could not download ",
    updated: "A new version of the game is running.",
    waiting: "A new version of the game is ready: it starts when every tab of the game has " +
      "been closed and the game is opened again.",
  };

  const state = window.brivellLoader = {
    polish,
    build: build.id,
    // Each move of the bar: when (ms since the navigation) and how far (0 to 100).
    barMoves: [],
    start,
  };

  let shownPercent = -1;
  function showProgress(received, total) {
    const percent = Math.min(100, Math.floor(100 * received / total));
    if (percent === shownPercent) return;
    shownPercent = percent;
    fill.style.width = percent + "%";
    bar.setAttribute("aria-valuenow", String(percent));
    state.barMoves.push({ at: Math.round(performance.now()), percent });
  }

  function showStep(text) {
    step.textContent = text;
  }

  // The response's body as it arrives, each piece counted.
  async function counted(name, onBytes) {
    const response = await fetch(build.files[name]).catch(() => {
      throw new Error(texts.notFetched + name);
    });
    if (!response.ok) throw new Error(texts.notFetched + name + " (" + response.status + ")");
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        onBytes(value.length);
        controller.enqueue(value);
      },
    });
    return new Response(body, { headers: response.headers });
  }

  // The wasm file compiles while it arrives, where the browser can.
  function compile(response) {
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  }

  async function fetchProgram() {
    const total = build.sizes["brivell.js"] + build.sizes["brivell.wasm"] +
      build.sizes["brivell.data"];
    let received = 0;
    const onBytes = (count) => {
      received += count;
      showProgress(received, total);
    };
    showStep(texts.downloading);
    showProgress(0, total);
    const [script, wasm, data] = await Promise.all([
      counted("brivell.js", onBytes).then((response) => response.blob()),
      counted("brivell.wasm", onBytes).then(compile),
      counted("brivell.data", onBytes).then((response) => response.arrayBuffer()),
    ]);
    showStep(texts.starting);
    return { script, wasm, data };
  }

  // The program is given what was fetched: the compiled wasm, the content, the file names.
  function run(module, program, fail) {
    module.locateFile = (path) => build.files[path] || path;
    module.instantiateWasm = (imports, done) => {
      WebAssembly.instantiate(program.wasm, imports)
        .then((instance) => done(instance, program.wasm))
        .catch(fail);
      return {};
    };
    module.getPreloadedPackage = () => {
      const data = program.data;
      program.data = null;
      return data;
    };
    window.Module = module;
    const tag = document.createElement("script");
    tag.src = URL.createObjectURL(program.script);
    tag.onerror = () => fail("brivell.js could not be run");
    document.body.appendChild(tag);
  }

  function tell(text) {
    note.textContent = text;
    note.hidden = false;
    const hide = () => { note.hidden = true; };
    note.addEventListener("click", hide, { once: true });
    setTimeout(hide, 8000);
  }

  // Where storage is turned off the notes are told at most once a visit.
  function stored(key) {
    try {
      return localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }

  function store(key, value) {
    try {
      localStorage.setItem(key, value);
    } catch (e) {
      // not kept
    }
  }

  // A build that differs from the one that ran last time is told once.
  function tellNewVersion() {
    const last = stored("brivell.build");
    if (last && last !== build.id) tell(texts.updated);
    store("brivell.build", build.id);
  }

  // A new build installed beside the running one is told once, while this one runs.
  function watchUpdates(registration) {
    const waiting = () => {
      if (!navigator.serviceWorker.controller) return;  // the first install: nothing to tell
      if (stored("brivell.build.waiting") === build.id) return;
      store("brivell.build.waiting", build.id);
      tell(texts.waiting);
    };
    if (registration.waiting) waiting();
    registration.addEventListener("updatefound", () => {
      const installing = registration.installing;
      installing.addEventListener("statechange", () => {
        if (installing.state === "installed") waiting();
      });
    });
  }

  function registerWorker() {
    if (!("serviceWorker" in navigator)) return;  // plain http to another machine: no worker
    navigator.serviceWorker.register("sw.js").then(watchUpdates).catch((error) => {
      console.error("the service worker was not registered:", error);
    });
  }

  // Starts the program with the page's module (canvas, event handlers); fail shows an error.
  function start(module, fail) {
    const failed = (what) => {
      loading.hidden = true;
      fail(what);
    };
    const onBrivell = module.onBrivell;
    module.onBrivell = (name, ...rest) => {
      if (name === "firstFrame") {
        loading.hidden = true;
        tellNewVersion();
        registerWorker();
      }
      onBrivell(name, ...rest);
    };
    const onAbort = module.onAbort;
    module.onAbort = (what) => {
      loading.hidden = true;
      onAbort(what);
    };
    fetchProgram().then((program) => run(module, program, failed),
      (error) => failed(error.message));
  }
})();
