#!/usr/bin/env bash
# Installs what the browser build needs and that is missing, and does nothing when all is there:
# Debian's emscripten, and SDL2, freetype and SDL2_ttf built with it from Debian's own source
# packages. The sources are fetched once (apt-get source, with a private sources list and
# private apt state, so /etc/apt is never changed) and built once into a cache outside the
# clone, which every clone then reuses: $BRIVELL_WEB_CACHE, else $XDG_CACHE_HOME/brivell-web,
# else ~/.cache/brivell-web. Prints the cache's prefix on the last line of stdout.
#
# The site is assembled with Debian's librsvg2-bin (the icons), brotli and gzip, and Workbox's
# workbox-build from npm (into web/assemble/node_modules, from its package-lock.json).
#
# --browser also installs what the browser test needs: Debian's chromium and playwright-core
# from npm (into web/test/node_modules, from its package-lock.json; no browser download).
set -euo pipefail
cd "$(dirname "$0")/.."

browser=0
[ "${1:-}" = "--browser" ] && browser=1

cache="${BRIVELL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brivell-web}"
prefix="$cache/prefix"
sources=(libsdl2 freetype libsdl2-ttf)
mkdir -p "$cache/src"

log() { echo "install-web-deps: $*" >&2; }

root_runner() {
    if [ "$(id -u)" -eq 0 ]; then
        runner=()
    elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
        runner=(sudo)
    else
        return 1
    fi
}

install_packages() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing missing packages: ${missing[*]}"
    if ! root_runner; then
        echo "Cannot install packages without root. Run this, then try again:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! "${runner[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >&2; then
        "${runner[@]}" apt-get update >&2
        "${runner[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >&2
    fi
}

# The machine's Debian sources (deb822 stanzas and one-line entries), as source entries.
# Entries of other archives (a vendor's repository) are left out: they carry no sources.
write_source_list() {
    local out="$1"
    : >"$out"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$out"
    done
    local lists=()
    [ -e /etc/apt/sources.list ] && lists+=(/etc/apt/sources.list)
    for f in /etc/apt/sources.list.d/*.list; do [ -e "$f" ] && lists+=("$f"); done
    [ ${#lists[@]} -eq 0 ] && return 0
    local oneline="${out%.sources}.list"
    grep -hE '^[[:space:]]*deb[[:space:]].*debian' "${lists[@]}" |
        sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >"$oneline" || true
}

fetch_sources() {
    local apt="$cache/apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" \
        "$cache/src"
    rm -f "$apt/sources.list.d/"*
    write_source_list "$apt/sources.list.d/debian-src.sources"
    local options=(-o Dir::Etc::SourceList=/dev/null
        -o Dir::Etc::SourceParts="$apt/sources.list.d"
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
        -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
    log "fetching the Debian sources of ${sources[*]} into $cache/src"
    apt-get "${options[@]}" update >&2
    (cd "$cache/src" && apt-get "${options[@]}" source "${sources[@]}" >&2)
}

source_dir() {
    find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1
}

# One CMake project of the sources, built with emscripten and installed into the prefix.
build_one() {
    local name="$1" dir
    shift
    dir="$(source_dir "$name")"
    [ -n "$dir" ] || { log "no source folder for $name in $cache/src"; exit 1; }
    log "building $(basename "$dir") with emscripten"
    rm -rf "$cache/build/$name"
    emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
    cmake --build "$cache/build/$name" -j"$(nproc)" >&2
    cmake --install "$cache/build/$name" >&2
}

build_libraries() {
    build_one freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    build_one libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
    build_one libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_INSTALL=ON
}

install_packages emscripten dpkg-dev cmake make nodejs nlohmann-json3-dev libgtest-dev \
    fonts-dejavu-core librsvg2-bin brotli gzip
command -v npm >/dev/null 2>&1 || install_packages npm
stamp="$prefix/.brivell-web-libraries"
if [ ! -e "$stamp" ]; then
    [ -n "$(source_dir libsdl2)" ] && [ -n "$(source_dir freetype)" ] &&
        [ -n "$(source_dir libsdl2-ttf)" ] || fetch_sources
    build_libraries
    touch "$stamp"
fi

if [ ! -d web/assemble/node_modules/workbox-build ]; then
    log "installing workbox-build from npm"
    (cd web/assemble && npm ci --no-audit --no-fund >&2)
fi

if [ "$browser" -eq 1 ]; then
    install_packages chromium
    if [ ! -d web/test/node_modules/playwright-core ]; then
        log "installing playwright-core from npm (no browser download)"
        (cd web/test && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >&2)
    fi
fi
echo "$prefix"
