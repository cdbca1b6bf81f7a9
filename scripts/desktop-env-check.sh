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
# folder throughout; anything written there fails the check too. Throughout, a monitor on the session bus sees
# every client that connects to it: any test's client fails the check.
set -uo pipefail
cd "$(dirname "$0")/.."

dir=build
if [ "${1:-}" = "-d" ]; then
  dir=$2
  shift 2
fi
[ -f "$dir/CTestTestfile.cmake" ] || { echo "desktop-env-check: $dir is not a built tree" >&2; exit 2; }
for tool in dbus-daemon dbus-monitor dbus-send Xvfb xwininfo; do
  command -v "$tool" >/dev/null || { echo "desktop-env-check: $tool is not installed" >&2; exit 2; }
done
selections=()
if [ $# -gt 0 ]; then
  selections=("$*")
else
  selections=("-L x11" "-R portal|wayland|power|viewer|screengrab|toolprocess")
fi

work=$(mktemp -d) || exit 1
bus_pid= xvfb= monitor=
trap '[ -n "$monitor" ] && kill "$monitor"; [ -n "$bus_pid" ] && kill "$bus_pid"; [ -n "$xvfb" ] && kill "$xvfb"
      wait 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
mkdir -m 700 "$work/run" "$work/home"

# The desktop's session bus.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 --address="unix:path=$work/run/bus" \
  3>"$work/bus.pid") || { echo "desktop-env-check: dbus-daemon did not start" >&2; exit 1; }
bus_pid=$(head -n1 "$work/bus.pid")

# Each client that connects to the desktop's bus gets a name, announced by the bus. The monitor is watching once
# a client of this script's own has been seen.
dbus-monitor --address "$bus" "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged'" \
  >"$work/bus-clients.txt" 2>&1 &
monitor=$!
clients() { grep -c 'member=NameOwnerChanged' "$work/bus-clients.txt"; }
for _ in $(seq 100); do
  dbus-send --bus="$bus" --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId
  [ "$(clients)" -gt 0 ] && break
  sleep 0.1
done
[ "$(clients)" -gt 0 ] || { echo "desktop-env-check: the bus monitor saw nothing" >&2; exit 1; }
# Each look is two changes, its connection and its end: wait for the last look's end.
for _ in $(seq 100); do [ $(($(clients) % 2)) = 0 ] && break; sleep 0.1; done
clients_before=$(clients)
lines_before=$(wc -l <"$work/bus-clients.txt")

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
    # Split at blanks only: a pattern like 'a|b*' stays as it is.
    local args
    read -r -a args <<<"$sel"
    (cd "$dir" && ctest "${args[@]}" --output-on-failure -j "${PXG_TEST_JOBS:-8}") || failed=1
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

clients_after=$(clients)
echo "== clients of the desktop's bus: $((clients_after - clients_before)) name changes during the tests"
if [ "$clients_after" -ne "$clients_before" ]; then
  echo "desktop-env-check: tests reached the desktop's session bus:" >&2
  tail -n +$((lines_before + 1)) "$work/bus-clients.txt" | head -n 20 >&2
  failed=1
fi

written=$(find "$work/home" -mindepth 1 | head -n 20)
if [ -n "$written" ]; then
  echo "desktop-env-check: tests wrote into HOME or XDG_*_HOME:" >&2
  echo "$written" >&2
  failed=1
fi
[ "$failed" = 0 ] && echo "desktop-env-check: passed" || echo "desktop-env-check: FAILED" >&2
exit "$failed"
