# `make run` and `make test` each do the whole set-up on a fresh Debian machine.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps configure build run test bench install clean format format-check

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

clean:
	rm -rf $(BUILD)
