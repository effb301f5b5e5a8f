#!/usr/bin/env bash
# The game program as the system and a user's command line meet it:
#   - a bundle whose balloon template is broken stops start-up with one
#     clear line and exit code 1;
#   - SIGTERM, SIGINT and SIGHUP take the quitting path: one save in the
#     --data folder, exit code 0;
#   - numbers out of range are refused with the usage line (exit code 2);
#   - a display whose connection breaks (its Xvfb killed) leaves the save
#     quitting leaves, and exit code 1 within seconds, also when the
#     display dies while the game is writing to it.
#
#   app_quit_test.sh GAME BUNDLE SAVE_CHECK [HOLD_WRITE]
#
# HOLD_WRITE: the library (hold_write.cpp) that holds the game's write.
set -uo pipefail
game=$1 bundle=$2 check=$3 hold_write=${4:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/brimblow-app-XXXXXX")
pids=()
trap 'for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; ((++failures)); }

# Waits up to $2 seconds for the file $1 to hold the line $3.
wait_for_line() {
  for ((i = 0; i < $2 * 10; ++i)); do
    grep -qF -- "$3" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# A broken balloon template.
cp -r "$bundle" "$work/bundle"
echo '{"name": "Balloon"' > "$work/bundle/Prefabs/Balloon.json"
"$game" --headless --bundle "$work/bundle" --frames 600 > "$work/broken.log" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "a broken balloon template exits with $code, not 1"
grep -qF 'ERROR: Brimblow cannot start: the balloon template "Prefabs/Balloon" cannot be used' \
  "$work/broken.log" || fail "no clear line for the broken template: $(cat "$work/broken.log")"
lines=$(wc -l < "$work/broken.log")
[ "$lines" -le 5 ] || fail "a broken template logs $lines lines"

# Quitting signals: each saves once and exits normally.
for signal in TERM INT HUP; do
  data=$work/data-$signal
  "$game" --headless --data "$data" > "$work/$signal.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  if ! wait_for_line "$work/$signal.log" 60 "Game flow: kMenu / kWaiting"; then
    fail "SIG$signal: the menu never came"
    continue
  fi
  kill -"$signal" "$pid"
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "SIG$signal: exit code $code"
  grep -qF "Game flow: kQuittingGame" "$work/$signal.log" || fail "SIG$signal: not the quitting path"
  result=$("$check" check "$data") || fail "SIG$signal: the save does not read: $result"
  [ "$result" != none ] || fail "SIG$signal: nothing was saved"
done

# Numbers out of range.
for args in "--simulate 2147483648" "--seed 4294967299 --simulate 1" "--frames -1" \
            "--seed 2147483647 --simulate 2"; do
  # shellcheck disable=SC2086
  "$game" --headless $args > "$work/args.log" 2>&1
  code=$?
  [ "$code" -eq 2 ] || fail "\"$args\" exits with $code, not 2"
  grep -q "^usage: brimblow" "$work/args.log" || fail "\"$args\" prints no usage line"
done

# A display that is named but refuses the window (no server holds the
# number): one line and exit code 1 at once, never a game running on unseen.
unseen=4711
while [ -e "/tmp/.X11-unix/X$unseen" ]; do unseen=$((unseen + 1)); done
DISPLAY=":$unseen" WAYLAND_DISPLAY= timeout 60 "$game" --data "$work/unseen" \
  > "$work/unseen.log" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "a display that refuses the window exits with $code, not 1"
grep -q "^ERROR: Brimblow: the window could not open" "$work/unseen.log" ||
  fail "a display that refuses the window says nothing: $(grep -v ^ALSA "$work/unseen.log" | tail -3)"

# The display goes away under the window: the game writes what quitting
# writes, says so in one line and exits with code 1 at once. The test's own
# Xvfb takes a number no other server holds (-displayfd), and the game must
# have opened its window there: a game that reached some other display, or
# fell back to running headless, would never notice the kill and run on.
if command -v Xvfb >/dev/null; then
  # Starts an Xvfb of our own; sets $display and $xvfb.
  start_display() {
    : > "$work/displayfd"
    Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3> "$work/displayfd" \
      > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    for ((i = 0; i < 100; ++i)); do
      display=$(head -n 1 "$work/displayfd")
      [ -n "$display" ] && return 0
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    return 1
  }
  # Kills it as a crash would, then removes the socket file it leaves (the
  # very file, should another server have taken the number since).
  kill_display() {
    [ -n "$xvfb" ] || return 0
    local socket=/tmp/.X11-unix/X$display
    local inode
    inode=$(stat -c %i "$socket" 2>/dev/null)
    kill -KILL "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=
    [ -n "$inode" ] && [ "$(stat -c %i "$socket" 2>/dev/null)" = "$inode" ] && rm -f "$socket"
  }
  # Waits up to $2 seconds for the game $1 to end and sets $code; past the
  # deadline it prints where the game is and kills it (code 137).
  wait_game() {
    (
      for ((i = 0; i < $2 * 20; ++i)); do kill -0 "$1" 2>/dev/null || exit 0; sleep 0.05; done
      echo "the game did not stop within $2 s; where it is:"
      if command -v gdb >/dev/null; then
        timeout 30 gdb -p "$1" -batch -ex "thread apply all bt 15" 2>/dev/null | grep -E '^(Thread|#)'
      else
        for task in /proc/"$1"/task/*; do echo "$(cat "$task/comm"): $(cat "$task/wchan")"; done
      fi
      kill -KILL "$1"
    ) &
    local watchdog=$!
    wait "$1"
    code=$?
    wait "$watchdog"
  }
  # Starts the game in a window on our display with its save in $1 and sets
  # $pid; false (the reason in $why) unless the window opened there and
  # reached the menu. $game_env: more of the game's environment.
  game_env=()
  start_game() {
    env "${game_env[@]}" DISPLAY=":$display" "$game" --data "$1" > "$1.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    if ! wait_for_line "$1.log" 90 "Game flow: kMenu / kWaiting"; then
      why="the window never reached its menu: $(tail -3 "$1.log")"
    elif ! grep -qF "Brimblow: desktop window" "$1.log"; then
      why="the game did not open its window on :$display: $(grep -v ^ALSA "$1.log" | head -5)"
    else
      return 0
    fi
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    return 1
  }
  # What the game $pid, its save in $2, leaves once its display was killed at
  # $3 (date +%s%N): exit code 1 at once, one line, and the save quitting
  # writes. $1 names the case.
  check_lost() {
    local name=$1 data=$2 begin=$3
    wait_game "$pid" 10
    echo "$name: exit code $code after $((($(date +%s%N) - begin) / 1000000)) ms"
    [ "$code" -eq 1 ] || fail "$name: exit code $code, not 1"
    lines=$(grep -cF "Desktop: the connection to the display was lost; saving and stopping" \
      "$data.log")
    [ "$lines" -eq 1 ] || fail "$name: $lines lines for the lost display: $(tail -5 "$data.log")"
    result=$("$check" check-desktop "$data") || fail "$name: the save does not read: $result"
    [ "$result" != none ] || fail "$name: nothing was saved"
    cmp -s "$quit/puffdrift.txt" "$data/puffdrift.txt" ||
      fail "$name: the save differs from what quitting writes"
  }

  quit=$work/data-quit
  if ! start_display; then
    fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
  else
    # What quitting writes, from the same start: SIGTERM in a window.
    if start_game "$quit"; then
      kill -TERM "$pid"
      wait_game "$pid" 10
      [ "$code" -eq 0 ] || fail "SIGTERM in a window: exit code $code"
      result=$("$check" check-desktop "$quit") || fail "SIGTERM in a window: the save does not read: $result"
      [ "$result" != none ] || fail "SIGTERM in a window: nothing was saved"
    else
      fail "$why"
    fi
    lost=$work/data-lost
    if start_game "$lost"; then
      [ ! -e "$lost/puffdrift.txt" ] || fail "a save was there before the display went away"
      begin=$(date +%s%N)
      kill_display
      check_lost "a lost display" "$lost" "$begin"
    else
      fail "$why"
    fi
    kill_display
  fi

  # The display dies while the game's write to it waits (a frame being
  # shown): the write fails, which must not end the game unsaved.
  if [ -n "$hold_write" ]; then
    held=$work/data-held
    mkdir "$work/hold"
    game_env=(LD_PRELOAD="$hold_write" BRIMBLOW_HOLD_WRITE="$work/hold"
              ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
    if ! start_display; then
      fail "Xvfb did not start: $(tail -3 "$work/xvfb.log")"
    elif start_game "$held"; then
      [ ! -e "$held/puffdrift.txt" ] || fail "a save was there before the display went away"
      touch "$work/hold/hold"
      for ((i = 0; i < 100; ++i)); do [ -e "$work/hold/held" ] && break; sleep 0.1; done
      if [ -e "$work/hold/held" ]; then
        begin=$(date +%s%N)
        kill_display
        rm "$work/hold/hold"
        check_lost "a lost display under a write" "$held" "$begin"
      else
        fail "a held write: the game wrote nothing to its display"
      fi
    else
      fail "$why"
    fi
    kill_display
  fi
fi

[ "$failures" -eq 0 ] && echo "app quit test: all passed"
[ "$failures" -eq 0 ]
