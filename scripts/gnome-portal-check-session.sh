#!/bin/bash
# Inside the root of gnome-portal-check.sh, as an unprivileged user: a private GNOME session, then the probe.
set -u
logs=/logs
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d /tmp/run.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"

pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    for p in $pids; do wait "$p" 2>/dev/null; done
}
trap cleanup EXIT

# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_for() {
    local n=0
    until eval "$1" >/dev/null 2>&1; do
        n=$((n + 1))
        if [ "$n" -gt "$2" ]; then
            echo "gnome-portal-check: timed out waiting for: $1" >&2
            return 1
        fi
        sleep 0.1
    done
}

has_name() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true
}

dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >"$logs/dbus.log" 2>&1 &
pids="$! $pids"
# The shell reads a few system services (power, accounts); an empty bus of their own stands for the system's.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/system_bus"
dbus-daemon --session --nofork --nopidfile --address="$DBUS_SYSTEM_BUS_ADDRESS" >"$logs/dbus-system.log" 2>&1 &
pids="$! $pids"
wait_for "test -S $XDG_RUNTIME_DIR/bus && test -S $XDG_RUNTIME_DIR/system_bus" 100 || exit 1
pipewire >"$logs/pipewire.log" 2>&1 &
pids="$! $pids"
wait_for "test -S $XDG_RUNTIME_DIR/pipewire-0" 100 || exit 1
wireplumber >"$logs/wireplumber.log" 2>&1 &
pids="$! $pids"

gnome-shell --headless --wayland --unsafe-mode --virtual-monitor 1920x1080 >"$logs/gnome-shell.log" 2>&1 &
pids="$! $pids"
wait_for "has_name org.gnome.Shell" 600 || { tail -30 "$logs/gnome-shell.log" >&2; exit 1; }
wait_for "ls $XDG_RUNTIME_DIR/wayland-* | grep -qv lock" 100 || exit 1
# XWayland: the public display the shell names, and the key it made for its clients.
wait_for "grep -q 'Using public X11 display' $logs/gnome-shell.log && ls $XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" 300 \
    || { tail -30 "$logs/gnome-shell.log" >&2; exit 1; }
export WAYLAND_DISPLAY DISPLAY XAUTHORITY
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v '\.lock$' | head -n 1)")
DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$logs/gnome-shell.log" | head -n 1)
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n 1)
dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    XDG_SESSION_DESKTOP
echo "session: WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=$DISPLAY"

# The shell starts in the overview; the desktop is what the teacher sees.
sleep 2
gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
    'imports.ui.main.overview.hide(); imports.ui.main.overview.visible' >"$logs/overview.log" 2>&1

# The screenshot question, answered once and for all as the permission store keeps it.
[ -n "${PXG_GNOME_ASK_SCREENSHOT:-}" ] || gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
    --object-path /org/freedesktop/impl/portal/PermissionStore \
    --method org.freedesktop.impl.portal.PermissionStore.SetPermission screenshot true screenshot '' "['yes']" \
    >"$logs/permission.log" 2>&1

# The screen-share dialog, answered with the shell's virtual keyboard; a screenshot of it before each key.
# The first round only brings the dialog to the front: a key sent before it has the focus is lost.
keys=${PXG_GNOME_KEYS:-none,Tab,Return,Tab,Tab,Return}
read -r -d '' find <<'JS'
const portal = global.get_window_actors().map(a => a.meta_window)
    .filter(w => (w.get_wm_class() || '').startsWith('xdg-desktop-portal'));
portal.length ? portal.map(w => { w.activate(global.get_current_time()); return w.get_title(); }).join(';') : '';
JS
# One virtual keyboard for the whole run (the first events of a device just made can be lost).
press() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "
const {Clutter, GLib} = imports.gi;
if (!global._pxgKeyboard)
    global._pxgKeyboard = Clutter.get_default_backend().get_default_seat()
        .create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
const t = GLib.get_monotonic_time();
global._pxgKeyboard.notify_keyval(t, Clutter.KEY_$1, Clutter.KeyState.PRESSED);
global._pxgKeyboard.notify_keyval(t + 20000, Clutter.KEY_$1, Clutter.KeyState.RELEASED);
'$1'" >/dev/null
}
shoot() {
    gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
        --method org.gnome.Shell.Screenshot.Screenshot false false "$logs/$1.png" >/dev/null 2>&1
}
answer_dialogs() {
    local n=0
    while kill -0 "$1" 2>/dev/null; do
        out=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.gnome.Shell.Eval "$find" 2>&1)
        case "$out" in
        *"(true, '\"\"')"*) ;;
        *)
            n=$((n + 1))
            shoot "dialog-$n"
            key=$(echo "$keys" | cut -d, -f"$n")
            echo "$(date +%T) $out; key ${key:-none}" >>"$logs/answers.log"
            [ -n "$key" ] && [ "$key" != none ] && press "$key"
            ;;
        esac
        sleep 1
    done
}

ps -eo pid,stat,args >"$logs/processes-before.log"
# The keyboard made before the dialog comes.
press Shift_L
PXG_PROBE_ANIMATE=${PXG_PROBE_ANIMATE:-} QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software /check/pxg-gnome-portal-check 2>"$logs/probe.log" &
probe=$!
answer_dialogs "$probe" &
answerer=$!
wait "$probe"
rc=$?
kill "$answerer" 2>/dev/null
wait "$answerer" 2>/dev/null
# A question the probe withdrew leaves no dialog behind.
left=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "$find" 2>&1)
echo "$(date +%T) after the probe: ${left}" >>"$logs/answers.log"
ps -eo pid,stat,args >"$logs/processes-after.log"
echo "---- probe log (tail)"
tail -n 20 "$logs/probe.log"
exit $rc
