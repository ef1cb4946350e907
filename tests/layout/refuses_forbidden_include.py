#!/usr/bin/env python3
"""The layout check over a small tree whose forbidden includes are marked `// refused`: it must
fail and name exactly those lines, each with a reason, and pass every other include."""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "scripts", "check-layout.py")
FIXTURE = os.path.join(HERE, "fixture")


def marked_lines():
    marked = set()
    for folder, _, files in os.walk(FIXTURE):
        for file in files:
            path = os.path.join(folder, file)
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    if "// refused" in line:
                        marked.add(f"{os.path.relpath(path, FIXTURE)}:{number}")
    return marked


def main():
    run = subprocess.run([sys.executable, CHECKER, FIXTURE], capture_output=True, text=True,
                         encoding="utf-8")
    print(run.stdout, end="")
    faults = []
    if run.returncode != 1:
        faults.append(f"the check ended with {run.returncode}, not 1")
    named = set()
    for line in run.stdout.splitlines():
        match = re.match(r'(.+?:\d+): "[^"]+" — \S', line)
        if match:
            named.add(match.group(1))
        else:
            faults.append(f"not a file, line, include and reason: {line}")
    expected = marked_lines()
    faults += [f"not refused: {place}" for place in sorted(expected - named)]
    faults += [f"refused but allowed: {place}" for place in sorted(named - expected)]
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
