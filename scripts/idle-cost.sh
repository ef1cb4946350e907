#!/usr/bin/env bash
# idle-cost.sh [BUILD_DIR] — what the game costs while its first screen stands still.
#
# Starts the game from BUILD_DIR (default: build) on a private Xvfb with an empty data folder,
# lets it settle for SETTLE seconds (3), then counts over IDLE seconds (10) the frames it
# presents and the processor time it uses, as a percentage of one core. Runs it once with SDL's
# software renderer and once with the renderer the game chooses itself (RENDERERS to change).
# Needs Xvfb (xvfb) and a C compiler for the small present counter it preloads.
set -euo pipefail

BUILD=${1:-build}
SETTLE=${SETTLE:-3}
IDLE=${IDLE:-10}
RENDERERS=${RENDERERS:-"software auto"}
GAME=$(cd "$BUILD" && pwd)/brivell
[ -x "$GAME" ] || { echo "idle-cost: no game at $GAME" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "idle-cost: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

WORK=$(mktemp -d /tmp/brivell-idle.XXXXXX)
XVFB=
cleanup() {
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Counts SDL_RenderPresent calls into the file named by PRESENTS_FILE.
cat >"$WORK/presents.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
static unsigned long presents;
void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    const char* path = getenv("PRESENTS_FILE");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (f) { fprintf(f, "%lu\n", ++presents); fclose(f); }
}
EOF
cc -O2 -shared -fPIC -o "$WORK/presents.so" "$WORK/presents.c" -ldl

for n in $(seq 150 250); do
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    [ -e "/tmp/.X11-unix/X$n" ] && { DISPLAY_NUM=$n; break; }
done
[ -n "${DISPLAY_NUM:-}" ] || { echo "idle-cost: cannot start Xvfb" >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
presents() { cat "$WORK/presents" 2>/dev/null || echo 0; }
HZ=$(getconf CLK_TCK)

printf '| renderer | frames drawn in %s s idle | CPU, %% of a core | resident MB |\n|---|---|---|---|\n' "$IDLE"
for renderer in $RENDERERS; do
    rm -rf "$WORK/data" "$WORK/presents"
    mkdir -p "$WORK/data"
    env DISPLAY=":$DISPLAY_NUM" SDL_AUDIODRIVER=dummy LD_PRELOAD="$WORK/presents.so" \
        PRESENTS_FILE="$WORK/presents" "$GAME" --data-dir "$WORK/data" --renderer "$renderer" \
        >/dev/null 2>&1 &
    pid=$!
    sleep "$SETTLE"
    before_ticks=$(ticks "$pid")
    before_frames=$(presents)
    sleep "$IDLE"
    after_ticks=$(ticks "$pid")
    after_frames=$(presents)
    rss=$(awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v r="$renderer" -v f=$((after_frames - before_frames)) -v t=$((after_ticks - before_ticks)) \
        -v hz="$HZ" -v s="$IDLE" -v m="$rss" \
        'BEGIN { printf "| %s | %d | %.2f | %s |\n", r, f, t / hz / s * 100, m }'
done
