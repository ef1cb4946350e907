// The page's localStorage for the web services' tests under node: a map of texts, and a switch
// that makes every write throw as a full quota does.
Module.fakeStorage = { items: new Map(), full: false };
globalThis.localStorage = {
  getItem: (key) => (Module.fakeStorage.items.has(key) ? Module.fakeStorage.items.get(key) : null),
  setItem: (key, value) => {
    if (Module.fakeStorage.full) throw new Error("QuotaExceededError");
    Module.fakeStorage.items.set(key, String(value));
  },
};
