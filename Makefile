# `make run` and `make test` each do the whole set-up on a fresh Debian machine.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps configure build run test bench install clean format format-check fuzz kill-test

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/brivell $(ARGS)

test: build format-check
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Every C++ file of the project is formatted with the root .clang-format.
SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)
format:
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run -Werror $(SOURCES)

bench: build
	$(BUILD)/brivell_bench

install: build
	cmake --install $(BUILD)

# The Debian package, in $(BUILD)/package.
.PHONY: deb
deb: build
	@scripts/install-package-tools.sh
	cd $(BUILD) && cpack -G DEB --config CPackConfig.cmake

clean:
	rm -rf $(BUILD)

# Fuzzing with clang's libFuzzer, address and undefined-behaviour sanitizers on: each target runs
# FUZZ_SECONDS with FUZZ_JOBS processes; FUZZ_TARGETS picks some (content, prefs, ...).
FUZZ_BUILD ?= build-fuzz-clang
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=
# clang 14 cannot emit the function check into coroutines that libFuzzer also instruments.
SANITIZE = -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined \
  -fno-omit-frame-pointer
fuzz:
	@scripts/install-fuzz-deps.sh
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVELL_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS="$(SANITIZE) -fsanitize=fuzzer-no-link" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_all
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# The kill test, long: KILLS kills of a game that saves, drawn from KILL_SEED.
KILLS ?= 10000
KILL_SEED ?= 1
kill-test: build
	$(BUILD)/brivell_kill_test --kills $(KILLS) --seed $(KILL_SEED)

# The balance table: the playthrough bot over seeds 1 to BALANCE_SEEDS, a row each; fails unless
# every seed beats the lord within the balance rule.
BALANCE_SEEDS ?= 30
.PHONY: balance
balance: build
	@scripts/balance.sh $(BUILD)/brivell_playthrough $(BALANCE_SEEDS) $(JOBS)

# ---- The browser build (web/) ---------------------------------------------------------------
# Emscripten, with SDL2, freetype and SDL2_ttf that scripts/install-web-deps.sh builds once into
# a cache outside the clone. The generated loader needs node's acorn from Debian's packages.
WEB_BUILD ?= build-web
WEB_TEST_BUILD ?= build-web-test
WEB_ENV = NODE_PATH=/usr/share/nodejs

WEB_PORT ?= 8018
WEB_HOST ?= 127.0.0.1

.PHONY: web web-serve web-test web-core-test

# build-web/site: the page, the program, the content and the font under versioned names, the
# icons, the web app manifest, the service worker, and each file's brotli and gzip forms.
web:
	@prefix=$$(scripts/install-web-deps.sh) && $(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD) \
	  -DBRIVELL_WEB_PREFIX="$$prefix" >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS) --target brivell_site -- --no-print-directory

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT) $(WEB_HOST)

# The core's tests and the web services' tests under node.
web-core-test:
	@prefix=$$(scripts/install-web-deps.sh) && $(WEB_ENV) emcmake cmake -S web \
	  -B $(WEB_TEST_BUILD) -DBRIVELL_WEB_PREFIX="$$prefix" >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_TEST_BUILD) -j$(JOBS) --target brivell_core_tests \
	  brivell_web_tests -- --no-print-directory
	node $(WEB_TEST_BUILD)/brivell_core_tests.js --gtest_brief=1
	node $(WEB_TEST_BUILD)/brivell_web_tests.js --gtest_brief=1

# Then the server's test, and the browser test: the site played in Chromium in a phone's view;
# its screenshots go to WEB_SHOTS (`make web-test WEB_SHOTS=docs` makes the README's).
WEB_SHOTS ?= $(WEB_BUILD)/shots
web-test: web-core-test web
	@scripts/install-web-deps.sh --browser >/dev/null
	node --test web/test/serve.test.mjs
	@mkdir -p $(WEB_SHOTS)
	node web/test/play.mjs $(WEB_BUILD)/site $(WEB_SHOTS)

# The soak, long: a random player plays SOAK_HOURS simulated hours from SOAK_SEED on the real
# store, checking the game after every step; a line per simulated hour on stderr.
SOAK_HOURS ?= 24
SOAK_SEED ?= 1
.PHONY: soak
soak: build
	$(BUILD)/brivell_soak --hours $(SOAK_HOURS) --seed $(SOAK_SEED) --verbose
