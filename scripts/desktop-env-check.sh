#!/usr/bin/env bash
# Runs built tests as if typed in a terminal inside a running desktop session, and checks that they neither take
# that session's variables as their own nor reach it:
#
#   bash scripts/desktop-env-check.sh [-d BUILD_DIR] [CTEST ARGS...]
#
# -d BUILD_DIR  an already built tree (default build/)
# CTEST ARGS    one ctest selection (e.g. -R viewer); default: `-L x11`, then
#               `-R 'portal|wayland|power|viewer|screengrab|toolprocess'`
#
# Round 1: a live session bus of this script's own (the standard configuration, which activates the machine's
# installed services), the variables of a GNOME Wayland terminal, and displays that do not exist.
# Round 2: the same with DISPLAY at a live X server of another program (an Xvfb started here); its windows are
# counted before and after, and any new one fails the check. HOME and the XDG_*_HOME folders point at an empty
# folder throughout; anything written there fails the check too.
set -uo pipefail
cd "$(dirname "$0")/.."

dir=build
if [ "${1:-}" = "-d" ]; then
  dir=$2
  shift 2
fi
[ -f "$dir/CTestTestfile.cmake" ] || { echo "desktop-env-check: $dir is not a built tree" >&2; exit 2; }
for tool in dbus-daemon Xvfb xwininfo; do
  command -v "$tool" >/dev/null || { echo "desktop-env-check: $tool is not installed" >&2; exit 2; }
done
selections=()
if [ $# -gt 0 ]; then
  selections=("$*")
else
  selections=("-L x11" "-R portal|wayland|power|viewer|screengrab|toolprocess")
fi

work=$(mktemp -d) || exit 1
bus_pid= xvfb=
trap '[ -n "$bus_pid" ] && kill "$bus_pid"; [ -n "$xvfb" ] && kill "$xvfb"; wait 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
mkdir -m 700 "$work/run" "$work/home"

# The desktop's session bus.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 --address="unix:path=$work/run/bus" \
  3>"$work/bus.pid") || { echo "desktop-env-check: dbus-daemon did not start" >&2; exit 1; }
bus_pid=$(head -n1 "$work/bus.pid")

export DBUS_SESSION_BUS_ADDRESS=$bus
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/run/system_bus_socket"
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome DESKTOP_SESSION=gnome
export WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/run/pulse/native"
export XAUTHORITY="$work/run/.mutter-Xwaylandauth" GNOME_SETUP_DISPLAY=:98 QT_QPA_PLATFORM=wayland
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_STATE_HOME="$work/home/.local/state"
export XDG_DATA_DIRS=/usr/share/gnome:/usr/local/share/:/usr/share/ XDG_CONFIG_DIRS=/etc/xdg/xdg-gnome:/etc/xdg

failed=0
run_round() {
  local sel
  for sel in "${selections[@]}"; do
    echo "== $1: ctest $sel"
    # shellcheck disable=SC2086
    (cd "$dir" && ctest $sel --output-on-failure -j "${PXG_TEST_JOBS:-8}") || failed=1
  done
}

export DISPLAY=:99
run_round "round 1 (DISPLAY=:99, no such server)"

Xvfb -displayfd 4 -nolisten tcp -screen 0 1280x1024x24 4>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "desktop-env-check: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
windows() { xwininfo -root -tree -display "$DISPLAY" | grep -c '^ *0x'; }
before=$(windows)
run_round "round 2 (DISPLAY=$DISPLAY, another program's server)"
after=$(windows)
echo "== windows on $DISPLAY: $before before, $after after"
[ "$after" -eq "$before" ] || { echo "desktop-env-check: tests drew on $DISPLAY" >&2; failed=1; }

written=$(find "$work/home" -mindepth 1 | head -n 20)
if [ -n "$written" ]; then
  echo "desktop-env-check: tests wrote into HOME or XDG_*_HOME:" >&2
  echo "$written" >&2
  failed=1
fi
[ "$failed" = 0 ] && echo "desktop-env-check: passed" || echo "desktop-env-check: FAILED" >&2
exit "$failed"
