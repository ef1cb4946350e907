#!/usr/bin/env bash
# desktop-walk.sh [BUILD_DIR] — the desktop build's figures beside the browser test's: the
# start to the first frame, and the frames while the player walks (two taps on the ground, far
# apart, over WALK seconds, 2) with the processor time each costs. The game runs in a 450 x 800 window on a
# private Xvfb with SDL's software renderer (what a machine without a graphics driver draws
# with) and an empty data folder, in English. Needs Xvfb, xdotool and a C compiler.
set -euo pipefail

BUILD=${1:-build}
WALK=${WALK:-2}
GAME=$(cd "$BUILD" && pwd)/brivell
[ -x "$GAME" ] || { echo "desktop-walk: no game at $GAME" >&2; exit 1; }
for tool in Xvfb xdotool cc; do
    command -v "$tool" >/dev/null || { echo "desktop-walk: needs $tool" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/brivell-walk.XXXXXX)
XVFB=
GAME_PID=
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Appends the moment of every SDL_RenderPresent (seconds, monotonic) to PRESENTS_FILE.
cat >"$WORK/presents.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    static FILE* out;
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (!out) out = fopen(getenv("PRESENTS_FILE"), "w");
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (out) fprintf(out, "%.6f\n", now.tv_sec + now.tv_nsec / 1e9), fflush(out);
}
EOF
cc -O2 -shared -fPIC -o "$WORK/presents.so" "$WORK/presents.c" -ldl

for n in $(seq 150 250); do
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; break; }
done
[ -n "${DISPLAY:-}" ] || { echo "desktop-walk: cannot start Xvfb" >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { awk '{ print $1 }' /proc/uptime; }

mkdir -p "$WORK/data"
SDL_AUDIODRIVER=dummy LD_PRELOAD="$WORK/presents.so" PRESENTS_FILE="$WORK/presents" \
    "$GAME" --data-dir "$WORK/data" --lang en --renderer software --verbose \
    >/dev/null 2>"$WORK/stderr" &
GAME_PID=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --pid "$GAME_PID" --onlyvisible 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "desktop-walk: no window" >&2; exit 1; }
sleep 2
# The notifications notice goes with its button (the canvas is 450 x 800 here: 0.625 of it).
xdotool mousemove --window "$window" 225 480 click 1
sleep 1
first=$(grep -o 'first frame [0-9.]* ms' "$WORK/stderr" || echo "first frame ? ms")
before_ticks=$(ticks "$GAME_PID")
before_frames=$(wc -l <"$WORK/presents")
# Straight up, then down past the start: the window's 450 x 800 pixels show the canvas at 0.625.
xdotool mousemove --window "$window" 225 140 click 1
sleep "$(awk -v w="$WALK" 'BEGIN { print w / 2 }')"
xdotool mousemove --window "$window" 225 585 click 1
sleep "$(awk -v w="$WALK" 'BEGIN { print w / 2 }')"
after_ticks=$(ticks "$GAME_PID")
tail -n +"$((before_frames + 1))" "$WORK/presents" >"$WORK/walk"
frames=$(wc -l <"$WORK/walk")
# The gaps between frames that follow each other (a pause is not a frame's time), in ms.
awk 'NR > 1 && $1 - last < 0.1 { printf "%.3f\n", ($1 - last) * 1000 } { last = $1 }' \
    "$WORK/walk" | sort -n >"$WORK/gaps"
awk -v first="$first" -v frames="$frames" -v t=$((after_ticks - before_ticks)) \
    -v hz="$(getconf CLK_TCK)" '
    { gap[NR] = $1; span += $1 }
    END {
        printf "{\"%s\", \"walkFrames\": %d, \"walkFramesPerSecond\": %d, ", first, frames,
            NR ? 1000 * NR / span : 0
        printf "\"frameIntervalMsMedian\": %.1f, \"cpuMsPerFrame\": %.2f}\n",
            NR ? gap[int((NR + 1) / 2)] : 0, frames ? t / hz * 1000 / frames : 0
    }' "$WORK/gaps" | sed 's/{"first frame \([0-9.?]*\) ms"/{"firstFrameMs": \1/'
