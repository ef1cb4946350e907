#!/usr/bin/env bash
# check-package.sh CHECK BUILD SOURCE: one check of the Debian package and its files, as a CTest
# case. Exits 77 (skipped) when a tool it needs is not installed
# (scripts/install-package-tools.sh installs them).
#   appstream  the metainfo file passes appstreamcli validate --no-net
#   desktop    the desktop entry passes desktop-file-validate
#   manual     the manual page names every option the program's usage names
#   build      cpack makes build/package/brivell_*.deb (the other package checks use it)
#   lintian    lintian finds no error in the package
#   unpacked   the package unpacked into a temporary root starts headless, plays a few frames,
#              finds its content without options and exits 0
set -uo pipefail

check=$1 build=$2 source=$3
need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
  done
}
package() {
  local deb
  deb=$(ls "$build"/package/brivell_*.deb 2>/dev/null | head -n1)
  # package.build makes it, or was skipped for want of its tools (a failed one runs no check).
  [ -n "$deb" ] || { echo "skipped: no package in $build/package" >&2; exit 77; }
  echo "$deb"
}

case $check in
  appstream)
    need appstreamcli
    appstreamcli validate --no-net "$source/data/brivell.metainfo.xml" ;;
  desktop)
    need desktop-file-validate
    desktop-file-validate "$source/data/brivell.desktop" ;;
  manual)
    # The usage comes with the refusal of an option that does not exist.
    options=$("$build/brivell" --no-such-option 2>&1 | tail -n +2 | grep -o -- '--[a-z-]*' | sort -u)
    [ -n "$options" ] || { echo "the program printed no usage"; exit 1; }
    page=$(sed 's/\\-/-/g' "$source/data/brivell.6")
    missing=0
    for option in $options; do
      grep -q -- "$option" <<<"$page" || { echo "brivell.6 lacks $option"; missing=1; }
    done
    exit $missing ;;
  build)
    need cpack dpkg-deb dpkg-shlibdeps
    rm -rf "$build/package"
    (cd "$build" && cpack -G DEB --config CPackConfig.cmake) || exit 1
    deb=$(package) || exit $?
    dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
    dpkg-deb --contents "$deb" ;;
  lintian)
    need lintian
    deb=$(package) || exit $?
    lintian --fail-on error --info "$deb" ;;
  unpacked)
    need dpkg-deb
    deb=$(package) || exit $?
    root=$(mktemp -d /tmp/brivell-unpacked.XXXXXX)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root/fs" || exit 1
    mkdir "$root/data"
    SDL_AUDIODRIVER=dummy "$root/fs/usr/games/brivell" --headless \
      --frames 5 --data-dir "$root/data" --verbose 2>&1 | tee "$root/log"
    status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] || { echo "the unpacked program exited $status"; exit 1; }
    grep -qF "content: $root/fs/usr/share/games/brivell/content" "$root/log" ||
      { echo "the unpacked program did not play its own content"; exit 1; }
    [ -s "$root/data/prefs.sqlite" ] || { echo "the unpacked program kept no save"; exit 1; } ;;
  *)
    echo "unknown check: $check" >&2; exit 2 ;;
esac
