#!/usr/bin/env bash
# The tools `make deb` uses (dpkg-dev's dpkg-shlibdeps) and those that check the
# package and its files (lintian, appstream, desktop-file-utils), when missing. Optional for
# `make test`: its package checks are skipped where these are not installed.
set -euo pipefail
PACKAGES="dpkg-dev lintian appstream desktop-file-utils" \
  exec "$(dirname "$0")/install-deps.sh"
