#!/usr/bin/env bash
# install_test.sh prefix|deb <build dir> <app id>
#
# prefix: installs the build into a temporary prefix, checks the installed
#   files (menu entry, icons, AppStream metadata, licence texts, the bundle
#   with its scene) and starts the installed game from an unrelated folder,
#   headless and, under a display, in its window, with the data folder in a
#   temporary XDG_DATA_HOME.
# deb: builds the Debian package with CPack and checks its fields and files.
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
app_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The width and height of a PNG, from its IHDR chunk.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

# Checks the tree under $1 (a prefix such as /usr); $2 names it in messages.
check_tree() {
  local root=$1 share=$1/share
  [[ -x $root/bin/brimblow ]] || fail "$2: bin/brimblow is missing"
  for f in scenes/main.json layout/hud.json Prefabs/Balloon.json Atlas/AtlasBalloon.png \
           Languages/LocalizationText.xml; do
    [[ -s $share/brimblow/bundle/$f ]] || fail "$2: the bundle lacks $f"
  done
  [[ -s $share/applications/$app_id.desktop ]] || fail "$2: no desktop entry"
  [[ -s $share/metainfo/$app_id.metainfo.xml ]] || fail "$2: no AppStream metadata"
  [[ -s $share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "$2: no scalable icon"
  for size in 16 24 32 48 64 128 256 512; do
    local icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [[ -s $icon ]] || fail "$2: no ${size}x${size} icon"
    [[ $(png_size "$icon") == "${size}x${size}" ]] ||
      fail "$2: the ${size}x${size} icon is $(png_size "$icon")"
  done
  local doc=$share/doc/brimblow
  [[ -s $doc/copyright && -s $doc/screenshot.png ]] || fail "$2: no copyright or screenshot"
  for package in nlohmann-json3-dev librapidxml-dev libstb-dev libglfw3-dev libopenal-dev \
                 nettle-dev libgles-dev; do
    grep -qi "copyright\|licen[cs]e" "$doc/licenses/libraries/$package.txt" ||
      fail "$2: no licence text for $package"
  done
  local fonts
  fonts=$(find "$doc/licenses/fonts" -name '*.txt' -size +0 | wc -l)
  [[ $fonts -ge 10 ]] || fail "$2: only $fonts font licences"
}

case $mode in
prefix)
  prefix=$work/prefix
  cmake --install "$build" --prefix "$prefix" > "$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install"; }
  check_tree "$prefix" "install"
  command -v desktop-file-validate > /dev/null || fail "desktop-file-validate is not installed"
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not validate"
  command -v appstreamcli > /dev/null || fail "appstreamcli is not installed"
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "the AppStream metadata does not validate"
  # The AppStream screenshot is the README's.
  grep -q '<image type="source" width="540" height="960">' \
    "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "no screenshot in the metadata"

  # Run from an unrelated folder, with the build tree out of reach of the
  # default paths: the game must find its bundle beside itself.
  mkdir -p "$work/elsewhere" "$work/data"
  cd "$work/elsewhere"
  export XDG_DATA_HOME=$work/data
  "$prefix/bin/brimblow" --headless --frames 240 > "$work/headless.log" 2>&1 ||
    { cat "$work/headless.log"; fail "the installed game failed headless"; }
  grep -qx "Brimblow: bundle $prefix/share/brimblow/bundle" "$work/headless.log" ||
    { cat "$work/headless.log"; fail "the installed game did not load its installed bundle"; }
  grep -q "Brimblow: stopped after 240 frames" "$work/headless.log" ||
    { cat "$work/headless.log"; fail "the headless run did not reach 240 frames"; }
  if grep -q "^ERROR\|^Error: \|^WARNING: " "$work/headless.log"; then
    cat "$work/headless.log"
    fail "the installed game logged a problem"
  fi
  if [[ -n ${DISPLAY:-} ]]; then
    "$prefix/bin/brimblow" --frames 240 > "$work/window.log" 2>&1 ||
      { cat "$work/window.log"; fail "the installed game failed in its window"; }
    grep -q "Brimblow: desktop window" "$work/window.log" ||
      { cat "$work/window.log"; fail "the installed game opened no window"; }
    # The window's device keeps the save under the XDG data folder, which it
    # makes when the game loads its save at start-up.
    [[ -d $XDG_DATA_HOME/brimblow ]] || fail "no data folder under XDG_DATA_HOME"
  fi
  echo "installed and ran from $prefix"
  ;;
deb)
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
  deb=$(find "$work/package" -maxdepth 1 -name 'brimblow_*.deb' | head -n 1)
  [[ -n $deb ]] || { cat "$work/cpack.log"; fail "cpack wrote no brimblow_*.deb"; }
  dpkg-deb --field "$deb" Package | grep -qx brimblow || fail "the package is not named brimblow"
  dpkg-deb --field "$deb" Section | grep -qx games || fail "the package is not in games"
  dpkg-deb --field "$deb" Description | grep -q ";" && fail "the description shows list separators"
  # dpkg-shlibdeps found the linked libraries.
  depends=$(dpkg-deb --field "$deb" Depends)
  for lib in libglfw3 libopenal1 libnettle8; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
  done
  dpkg-deb -x "$deb" "$work/root"
  check_tree "$work/root/usr" "package"
  echo "$(basename "$deb"): $(du -h "$deb" | cut -f1)"
  ;;
*)
  fail "mode is prefix or deb"
  ;;
esac
