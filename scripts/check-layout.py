#!/usr/bin/env python3
"""Which folder may include which: the README's Layout rules, checked over the tree.

Reads every quoted #include under src/, tools/, web/, bench/ and fuzz/ of ROOT (the clone by
default) and prints each edge the rules forbid as `file:line: "include" — why`; exits 1 if there
is one. The rules live here, in RULES; the README's Layout section says the same in words.
"""

import os
import re
import sys

# The folders of src/ by layer.
ENGINE = {"platform"}
GAME = {"player", "combat", "items", "timers", "world", "missions", "persistence", "shell"}
SCENE = {"scene"}
APP = {"app"}

# What a front end may call besides the engine layer: the scene's public face, and the names of
# the scene paths that a front end finds objects by.
PUBLIC_FACE = {"scene/MakeGame.h", "scene/PlayerControls.h", "scene/ScenePaths.h",
               "shell/GameIds.h", "shell/Lookups.h"}
FACE_WORDS = ", ".join(sorted(PUBLIC_FACE))

SCANNED = ["src", "tools", "web", "bench", "fuzz"]
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

EVERYTHING = {"engine", "game", "scene", "app", "tools", "web", "tests", "bench", "fuzz"}

# area: (areas it may include, single files it may include besides, why any other is refused)
RULES = {
    "engine": ({"engine"}, set(),
               "the engine layer includes nothing outside src/platform/"),
    "game": ({"engine", "game"}, set(),
             "a game folder includes only platform/ and the other game folders"),
    "scene": ({"engine", "game", "scene"}, set(),
              "the scene includes only the game folders and platform/"),
    "app": ({"engine", "app"}, PUBLIC_FACE,
            "a front end reaches the game only through the public face (" + FACE_WORDS + ")"),
    # The scenario runner checks what a step did by the components' public fields, as a test
    # does, and draws its screenshots with the desktop front end.
    "tools": ({"engine", "app", "game", "tools"}, PUBLIC_FACE,
              "the scenario runner reaches the scene only through its public face (" + FACE_WORDS
              + ")"),
    "web": ({"engine", "app", "web"}, PUBLIC_FACE,
            "a front end reaches the game only through the public face (" + FACE_WORDS + ")"),
    # Tests, benchmarks and fuzz targets try the game from outside: anything but a fuzz target,
    # which is a program of its own.
    "tests": (EVERYTHING - {"fuzz"}, set(), "nothing outside fuzz/ includes fuzz/"),
    "bench": (EVERYTHING - {"fuzz"}, set(), "nothing outside fuzz/ includes fuzz/"),
    "fuzz": (EVERYTHING, set(), ""),
}


def area_of(path):
    """The layer of a path relative to the root, or None for a file outside the project."""
    parts = path.split("/")
    top = parts[0]
    if top == "src" and len(parts) > 1:
        folder = parts[1]
        for name, folders in (("engine", ENGINE), ("game", GAME), ("scene", SCENE), ("app", APP)):
            if folder in folders:
                return name
        return "unnamed"
    if top == "web":
        return "tests" if len(parts) > 1 and parts[1] == "tests" else "web"
    if top in ("tools", "tests", "bench", "fuzz"):
        return top
    return None


def resolve(root, including, name):
    """The included file relative to the root, looked up as the compiler does: beside the
    including file, then in src/. A missing file named by a src/ folder counts as that one."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    in_src = os.path.normpath(os.path.join("src", name))
    for candidate in (beside, in_src):
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    if name.split("/")[0] in ENGINE | GAME | SCENE | APP:
        return in_src
    return beside


def refusal(root, including, name):
    """Why `including` may not include `name`, or None when it may."""
    source = area_of(including)
    target_path = resolve(root, including, name)
    target = area_of(target_path)
    if "unnamed" in (source, target):
        return "a folder of src/ that the layout rules do not name"
    if target is None:
        return None
    areas, files, why = RULES[source]
    if target in areas or target == source:
        return None
    if target_path.startswith("src/") and target_path[4:] in files:
        return None
    return why


def sources(root):
    for top in SCANNED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for file in sorted(files):
                if file.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, file), root)


def check(root):
    refused = []
    for path in sources(root):
        with open(os.path.join(root, path), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                why = refusal(root, path, match.group(1))
                if why:
                    refused.append(f'{path}:{number}: "{match.group(1)}" — {why}')
    return refused


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    refused = check(os.path.abspath(root))
    sys.stdout.reconfigure(encoding="utf-8")
    for line in refused:
        print(line)
    if refused:
        print(f"{len(refused)} include(s) that the layout rules forbid", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
