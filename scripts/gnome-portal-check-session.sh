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

store() {
    gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
        --object-path /org/freedesktop/impl/portal/PermissionStore \
        --method "org.freedesktop.impl.portal.PermissionStore.$1" "${@:2}" >>"$logs/permission.log" 2>&1
}
# The screenshot question's stored answer for applications outside a sandbox: "yes", or none at all.
shot_permission() {
    echo "$(date +%T) screenshot permission: $1" >>"$logs/permission.log"
    if [ "$1" = yes ]; then
        store SetPermission screenshot true screenshot '' "['yes']"
    else
        store DeletePermission screenshot screenshot ''
    fi
}

# The portal's dialogs on the screen, as they are: nothing raises or focuses them. A window of the portal's back
# end is marked when it has the focus and when it stacks above every window of the viewer. The screenshot
# question of an application outside a sandbox is the shell's own system dialog (above every window); it is
# marked so when the shell holds the keyboard for it.
read -r -d '' find <<'JS'
const Main = imports.ui.main;
const wins = global.display.sort_windows_by_stacking(global.display.list_all_windows());
const viewer = Math.max(-1, ...wins.map((w, i) => (w.get_wm_class() || '').startsWith('pxg') ? i : -1));
const shown = wins.filter(w => (w.get_wm_class() || '').startsWith('xdg-desktop-portal'))
    .map(w => w.get_title() + (global.display.focus_window === w ? ' [focused]' : '')
        + (wins.indexOf(w) > viewer ? ' [top]' : ''));
Main.layoutManager.modalDialogGroup.get_children().filter(a => a.visible)
    .forEach(a => shown.push('system dialog ' + a.constructor.name + (Main.modalCount > 0 ? ' [focused] [top]' : '')));
shown.join(';');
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
dialogs() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "$find" 2>&1
}
# Once a second while process $1 runs and a portal dialog is up: a screenshot and the next of the keys $2
# ("none": no key that second).
answer_dialogs() {
    local n=0 out key
    while kill -0 "$1" 2>/dev/null; do
        out=$(dialogs)
        case "$out" in
        *"(true, '\"\"')"*) ;;
        *)
            n=$((n + 1))
            shoot "$phase-dialog-$n"
            key=$(echo "$2" | cut -d, -f"$n")
            echo "$(date +%T) $phase: $out; back end $(pidof xdg-desktop-portal-gnome); key ${key:-none}" \
                >>"$logs/answers.log"
            [ -n "$key" ] && [ "$key" != none ] && press "$key"
            ;;
        esac
        sleep 1
    done
}

say() {
    echo "$1 $2: $3"
    [ "$1" = PASS ] || rc=1
}

# One run of the probe with the steps $2, its dialogs answered with the keys $3.
phase_run() {
    phase=$1
    echo "== $phase"
    PXG_PROBE_STEPS=$2 PXG_PROBE_ANIMATE=${PXG_PROBE_ANIMATE:-} PXG_PROBE_SETTINGS=${settings:-} \
        QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software \
        /check/pxg-gnome-portal-check >"$logs/probe-$phase.out" 2>"$logs/probe-$phase.log" &
    local probe=$!
    answer_dialogs "$probe" "$3" &
    local answerer=$!
    wait "$probe" || rc=1
    kill "$answerer" 2>/dev/null
    wait "$answerer" 2>/dev/null
    cat "$logs/probe-$phase.out"
    # Every dialog came in front by itself, with the focus; none is left after the probe.
    local seen
    seen=$(grep -c "^.* $phase: ." "$logs/answers.log" 2>/dev/null)
    if [ "${seen:-0}" -gt 0 ]; then
        if grep " $phase: " "$logs/answers.log" | grep -v "\[focused\] \[top\]" | grep -q .; then
            say FAIL "$phase: dialog in front without raising it" "$(grep " $phase: " "$logs/answers.log" | head -3)"
        else
            say PASS "$phase: dialog in front without raising it" "$seen sightings, each focused and on top"
        fi
    fi
    local left
    left=$(dialogs)
    case "$left" in
    *"(true, '\"\"')"*) say PASS "$phase: no dialog left" "" ;;
    *) say FAIL "$phase: no dialog left" "$left" ;;
    esac
}

# The phases to run: PXG_GNOME_PHASES names some of "probe", "viewer", "focus", "panels" and "twice"; all when it
# is empty.
wanted() { [ -z "${PXG_GNOME_PHASES:-}" ] || echo " $PXG_GNOME_PHASES " | grep -q " $1 "; }

ps -eo pid,stat,args >"$logs/processes-before.log"
rc=0
: >"$logs/answers.log"
# The keyboard made before the dialog comes.
press Shift_L

# The screenshot question answered Deny: told, and told again without a question; the desktop keeps "no".
# The shell's question has "Deny" focused and "Allow" next to it.
if wanted probe; then
shot_permission unset
settings=$(mktemp -d /tmp/settings.XXXXXX)
phase_run refused refused "none,Return"
# A new run of the viewer, with the settings of the last: the kept "no" is taken back, so the question comes once
# more; Allow.
phase_run asked-again capture "none,Tab,Return"
settings=
# The question left unanswered past GNOME's 25 s and the viewer's 30 s, then answered (in vain) after 40 looks.
shot_permission unset
phase_run unanswered unanswered "$(printf 'none,%.0s' $(seq 40))Return"
# A capture and a recording, the picker answered with the keyboard.
shot_permission yes
phase_run share capture,cast "${PXG_GNOME_KEYS:-none,Tab,Return,Tab,Tab,Return}"
# The picker read for 40 s, then record pressed again: the picker goes, and GNOME's back end lives on while the
# viewer runs (looked at 3 s after the stop). Once the viewer quits, xdg-desktop-portal-gnome 43.1 ends as well
# (its Start never answered): noted, not checked.
(wait_for "grep -q STOPPED $logs/probe-stop.out" 600 && sleep 3 && pidof xdg-desktop-portal-gnome \
    >"$logs/backend-after-stop.log") &
watcher=$!
phase_run stop stop "none"
wait "$watcher"
before=$(grep " stop: " "$logs/answers.log" | grep "Screen Share" | tail -1 | sed -n 's/.*back end \([0-9]*\);.*/\1/p')
after=$(cat "$logs/backend-after-stop.log" 2>/dev/null)
if [ -n "$before" ] && [ "$before" = "$after" ]; then
    say PASS "stop: back end the same" "xdg-desktop-portal-gnome $before with the picker up and 3 s after the stop"
else
    say FAIL "stop: back end the same" "xdg-desktop-portal-gnome \"$before\" with the picker up, \"$after\" after"
fi
echo "note: xdg-desktop-portal-gnome after the probe quit: $(pidof xdg-desktop-portal-gnome || echo none)"
fi

# The installed viewer, pressed with the shell's own pointer. Its board covers the screen (its full-screen state
# hides the top bar), and its dial (300 x 300 at 100, 680) stays above the board: at the start, after a press on
# the board folds it (it is hidden and shown again), and after the picker of a recording, which GNOME attaches to
# the board and, once answered, hands the focus back to. Each press on the board, the fold's too, leaves the pen's
# dot where it was.
read -r -d '' viewer_state <<'JS'
const wins = global.display.sort_windows_by_stacking(global.display.list_all_windows())
    .filter(w => w.showing_on_its_workspace());
const mine = wins.filter(w => w.get_wm_class_instance() === 'PixmoorGlint');
const area = w => w.get_frame_rect().width * w.get_frame_rect().height;
const dial = mine.find(w => w.get_frame_rect().width === 300 && w.get_frame_rect().height === 300);
const board = mine.reduce((a, w) => (!a || area(w) > area(a) ? w : a), null);
const picker = wins.find(w => (w.get_wm_class() || '').startsWith('xdg-desktop-portal'));
const covered = p => wins.slice(wins.indexOf(p) + 1).some(w => mine.includes(w)
    && w.get_frame_rect().intersect(p.get_frame_rect())[0]);
const rect = r => `${r.width}x${r.height}+${r.x}+${r.y}`;
const covers = (r, a) => r.x <= a.x && r.y <= a.y && r.x + r.width >= a.x + a.width && r.y + r.height >= a.y + a.height;
[dial && board && wins.indexOf(dial) > wins.indexOf(board) ? 'dial above board'
    : 'dial under board' + (dial ? (dial.is_above() ? ' (above state)' : ' (no above state)') + ' ' + wins.indexOf(dial) + ' < ' + wins.indexOf(board) : ' (no dial)'),
 !board ? 'no board' : covers(board.get_frame_rect(), board.get_work_area_current_monitor())
     ? 'board covers the work area' : 'board ' + rect(board.get_frame_rect()),
 picker ? 'picker' + (global.display.focus_window === picker ? ' focused' : '') + (covered(picker) ? ' covered' : ' clear')
        : 'no picker'].join('; ');
JS
viewer_says() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
        "$viewer_state" 2>&1
}
# A press and release of the shell's pointer at $1, $2; with $3, $4 a stroke: moved there before the release.
point() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "
const {Clutter, GLib} = imports.gi;
if (!global._pxgPointer)
    global._pxgPointer = Clutter.get_default_backend().get_default_seat()
        .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
const t = GLib.get_monotonic_time();
global._pxgPointer.notify_absolute_motion(t, $1, $2);
global._pxgPointer.notify_button(t + 30000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
${3:+global._pxgPointer.notify_absolute_motion(t + 60000, $3, $4);}
global._pxgPointer.notify_button(t + 90000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
'$1,$2'" >/dev/null
}
# Waits up to $1 seconds until the viewer's state holds $2; the state last seen is in $seen.
viewer_until() {
    local n=0
    until seen=$(viewer_says) && echo "$seen" | grep -q "$2"; do
        n=$((n + 1))
        [ "$n" -le $(($1 * 5)) ] || return 1
        sleep 0.2
    done
}
# The same, with PASS or FAIL "viewer: $1" and a screenshot.
viewer_expect() {
    local verdict=PASS
    viewer_until "$2" "$3" || verdict=FAIL
    shoot "viewer-$(echo "$1" | tr -c 'a-z0-9\n' -)"
    say $verdict "viewer: $1" "$seen"
    [ $verdict = PASS ]
}
# The pen's ink (red) within 60 px of each point "x,y" of $2 in the screenshot $1, one entry a point joined with
# "; ": "x,y ink N at CX,CY" (N pixels, their centre) or "x,y no ink, P% white".
ink_near() {
    local points
    points=$(echo "$2" | sed 's/\([0-9]*,[0-9]*\)/[\1]/g; s/ /,/g')
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "
const picture = imports.gi.GdkPixbuf.Pixbuf.new_from_file('$1');
const bytes = picture.read_pixel_bytes();
const data = bytes.toArray ? bytes.toArray() : bytes.get_data();
const stride = picture.get_rowstride(), channels = picture.get_n_channels();
const reach = 60;
[$points].map(([x, y]) => {
    let ink = 0, sx = 0, sy = 0, white = 0, all = 0;
    for (let v = Math.max(0, y - reach); v <= Math.min(picture.get_height() - 1, y + reach); ++v) {
        for (let u = Math.max(0, x - reach); u <= Math.min(picture.get_width() - 1, x + reach); ++u) {
            const i = v * stride + u * channels, r = data[i], g = data[i + 1], b = data[i + 2];
            ++all;
            if (r > 200 && g < 100 && b < 100) { ++ink; sx += u; sy += v; }
            else if (r > 240 && g > 240 && b > 240) ++white;
        }
    }
    return ink ? x + ',' + y + ' ink ' + ink + ' at ' + (sx / ink).toFixed(1) + ',' + (sy / ink).toFixed(1)
        : x + ',' + y + ' no ink, ' + Math.round(100 * white / all) + '% white';
}).join('; ');" 2>&1 | sed -n "s/^(true, '\"\(.*\)\"')$/\1/p"
}
# Whether every point of $2 holds a dot of the pen at its centre (2 px off at most) in the screenshot $1; the
# points as ink_near saw them are in $seen.
ink_at_points() {
    seen=$(ink_near "$1" "$2")
    [ -n "$seen" ] && echo "$seen" | tr ';' '\n' | awk -v want="$(echo "$2" | wc -w)" '
        { split($1, p, ","); split($5, c, ",") }
        $2 == "ink" && $3 >= 20 && (c[1] - p[1]) ^ 2 <= 4 && (c[2] - p[2]) ^ 2 <= 4 { ++good }
        END { exit good != want }'
}
# Waits up to $1 seconds until the board is drawn (95% white or more) around every point of $2, in the
# screenshot "viewer-board-drawn".
board_drawn() {
    local end=$((SECONDS + $1))
    until shoot viewer-board-drawn && seen=$(ink_near "$logs/viewer-board-drawn.png" "$2") && [ -n "$seen" ] \
        && ! echo "$seen" | tr ';' '\n' | grep -v "no ink, \(9[5-9]\|100\)% white" | grep -q .; do
        [ $SECONDS -lt "$end" ] || return 1
        sleep 0.5
    done
}
# A press of the pen on the board at each point of $1 ("x,y ..."), drawn there: PASS or FAIL "viewer: press
# drawn where pressed" once the screenshot "viewer-press" shows a dot at every point, or after 30 s.
press_drawn() {
    local end=$((SECONDS + 30)) verdict=PASS
    until shoot viewer-press && ink_at_points "$logs/viewer-press.png" "$1"; do
        [ $SECONDS -lt "$end" ] || { verdict=FAIL; break; }
        sleep 0.5
    done
    say $verdict "viewer: press drawn where pressed" "$seen"
}
viewer_phase() {
    phase=viewer
    echo "== viewer"
    local home=/tmp/viewer-home
    mkdir -p -m 700 "$home" "$home/run"
    HOME=$home TMPDIR=$home XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
        QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 /opt/TAVO/OVS/PixmoorGlint >"$logs/viewer.out" 2>&1 &
    local viewer=$!
    wait_for "grep -q 'the dial is shown' $home/ovs_log*.txt" 1200 || { say FAIL "viewer: started" ""; return; }
    viewer_expect "board over the screen, dial above it, at the start" 15 "dial above board; board covers"
    # The page has drawn the board where the pen will press: the middle, and near the top and bottom right corners.
    local pressed="1000,450 1800,60 1800,1000"
    board_drawn 60 "$pressed" || say FAIL "viewer: board drawn" "$seen"
    # Opened with a press on its centre, folded by a press on the board, which the pen draws a dot at.
    point 250 830
    sleep 2
    point 1000 450
    viewer_expect "dial above the board after a fold" 15 "dial above board"
    point 1800 60
    point 1800 1000
    press_drawn "$pressed"
    # Opened again (a press the dial, still settling, missed is pressed again); its record button brings GNOME's
    # picker, answered with the keyboard.
    local try
    for try in 1 2 3 4; do
        point 250 830
        sleep 3
        point 191 888
        viewer_until 10 "; picker" && break
    done
    if viewer_expect "picker focused and clear of the viewer's windows" 30 "picker focused clear"; then
        local key
        for key in $(echo "${PXG_GNOME_KEYS:-none,Tab,Return,Tab,Tab,Return}" | tr ',' ' '); do
            viewer_says | grep -q "; picker" || break
            [ "$key" != none ] && press "$key"
            sleep 1
        done
        viewer_expect "picker answered" 15 "no picker"
        viewer_expect "dial above the board after the picker" 15 "dial above board"
    fi
    kill -TERM "$viewer" 2>/dev/null
    local code=0
    wait "$viewer" || code=$?
    say "$([ $code = 0 ] && echo PASS || echo FAIL)" "viewer: ends on SIGTERM" "exit code $code"
}
wanted viewer && viewer_phase

# Another program's window has the focus (a terminal the teacher typed in), and the installed viewer is started
# through the desktop's launcher, as the Activities search starts it, with a start-up id. The board comes in front
# with the focus, over the whole monitor with the top bar hidden, and the dial lies above it.
read -r -d '' focus_state <<'JS'
const Main = imports.ui.main;
const wins = global.display.sort_windows_by_stacking(global.display.list_all_windows())
    .filter(w => w.showing_on_its_workspace());
const mine = wins.filter(w => w.get_wm_class_instance() === 'PixmoorGlint');
const others = wins.filter(w => !mine.includes(w) && !w.is_override_redirect());
const area = w => w.get_frame_rect().width * w.get_frame_rect().height;
const board = mine.reduce((a, w) => (!a || area(w) > area(a) ? w : a), null);
const dial = mine.find(w => w.get_frame_rect().width === 300 && w.get_frame_rect().height === 300);
const rect = r => `${r.width}x${r.height}+${r.x}+${r.y}`;
const focus = global.display.focus_window;
const monitor = board ? global.display.get_monitor_geometry(board.get_monitor()) : null;
!board ? 'no board' : [
    focus === board && others.every(w => wins.indexOf(w) < wins.indexOf(board)) ? 'board in front'
        : 'board behind: focus ' + (focus === board ? 'on the board' : focus ? focus.get_wm_class() : 'none')
          + (board.demands_attention ? ', board demands attention' : '') + '; above it '
          + others.filter(w => wins.indexOf(w) > wins.indexOf(board)).map(w => w.get_wm_class() + ' '
              + rect(w.get_frame_rect()) + ' t' + w.get_window_type()).join(', '),
    rect(board.get_frame_rect()) === rect(monitor) ? 'board covers the screen'
        : 'board ' + rect(board.get_frame_rect()) + ' on ' + rect(monitor),
    dial && wins.indexOf(dial) > wins.indexOf(board) ? 'dial above the board' : 'dial under the board',
    Main.panel.visible && Main.layoutManager.panelBox.visible ? 'top bar shown' : 'top bar hidden',
    'startup id ' + (board.get_startup_id() || 'none'),
    'focus ' + (focus ? rect(focus.get_frame_rect()) + ' type ' + focus.get_window_type() : 'none'),
    'mine ' + mine.map(w => rect(w.get_frame_rect()) + (w.is_above() ? ' above' : '') + ' t' + w.get_window_type()).join(', ')].join('; ');
JS
focus_says() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
        "$focus_state" 2>&1
}
# The start and the exit filmed inside the shell, ten times a second from before the launch: each window of the
# viewer's first place on the screen and every later one, and the colour of the screen at places only the board
# covers (the top-left corner among them), from the board's first white picture on; at exit, whether a window of
# the viewer is still shown once the board has gone. film_says prints what it saw as JSON.
read -r -d '' film_start <<'JS'
const {GLib, Shell} = imports.gi;
if (global._pxgFilm)
    global._pxgFilm.stop = true;
const film = global._pxgFilm = {stop: false, places: {}, moves: [], painted: -1, unpainted: [], boardGone: -1,
    leftAfterBoard: [], ticks: 0, start: GLib.get_monotonic_time()};
const shooter = new Shell.Screenshot();
const mon = global.display.get_monitor_geometry(global.display.get_primary_monitor());
const probes = [[0.08, 0.12], [0.25, 0.2], [0.5, 0.35], [0.75, 0.2], [0.6, 0.6], [0.9, 0.5]]
    .map(([x, y]) => [mon.x + Math.floor(x * mon.width), mon.y + Math.floor(y * mon.height)]);
const ms = () => Math.round((GLib.get_monotonic_time() - film.start) / 1000);
const rect = r => `${r.width}x${r.height}+${r.x}+${r.y}`;
const pick = (i, colours, done) => {
    if (i === probes.length)
        return done(colours);
    shooter.pick_color(probes[i][0], probes[i][1], (o, res) => {
        let c = null;
        try {
            const r = shooter.pick_color_finish(res);
            c = Array.isArray(r) ? r[r.length - 1] : r;
        } catch (e) {}
        colours.push(c ? [c.red, c.green, c.blue] : null);
        pick(i + 1, colours, done);
    });
};
const tick = () => {
    if (film.stop)
        return;
    film.ticks++;
    const t = ms();
    const mine = global.display.list_all_windows().filter(w => w.get_wm_class_instance() === 'PixmoorGlint'
        && w.showing_on_its_workspace());
    const area = w => w.get_frame_rect().width * w.get_frame_rect().height;
    const board = mine.find(w => w.get_frame_rect().width >= mon.width && w.get_frame_rect().height >= mon.height);
    for (const w of mine) {
        const key = String(w.get_stable_sequence()), r = w.get_frame_rect();
        const was = film.places[key];
        if (!was) {
            film.places[key] = {first: rect(r), at: t, last: rect(r)};
        } else if (!was.last.endsWith(`+${r.x}+${r.y}`) && film.boardGone < 0) {
            film.moves.push(`${was.last} to ${rect(r)} at ${t} ms`);
            was.last = rect(r);
        }
    }
    if (film.painted >= 0 && !board && film.boardGone < 0) {
        film.boardGone = t;
        film.leftAfterBoard = mine.map(w => rect(w.get_frame_rect()));
    }
    pick(0, [], colours => {
        const white = colours.every(c => c && c.every(v => v >= 250));
        if (white && film.painted < 0)
            film.painted = t;
        else if (!white && film.painted >= 0 && board && film.unpainted.length < 10)
            film.unpainted.push(`${t} ms: ${JSON.stringify(colours)}`);
        GLib.timeout_add(GLib.PRIORITY_DEFAULT, 100, () => { tick(); return GLib.SOURCE_REMOVE; });
    });
};
tick();
'filming'
JS
film_says() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
        "const f = global._pxgFilm; JSON.stringify({ticks: f.ticks, painted: f.painted, moves: f.moves,
        unpainted: f.unpainted, boardGone: f.boardGone, leftAfterBoard: f.leftAfterBoard,
        places: f.places})" 2>&1 | tr -d '\\'
}
focus_phase() {
    phase=focus
    echo "== focus"
    # The desktop, not the overview.
    local desktop="imports.ui.main.overview.hide(); imports.ui.main.overview.visible || imports.ui.main.overview.animationInProgress"
    wait_for "gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method \
        org.gnome.Shell.Eval \"$desktop\" | grep -q \"'false'\"" 300 || { say FAIL "focus: the desktop shown" ""; return; }
    foot --title pxg-other --app-id pxg-other sh -c 'sleep 600' >"$logs/foot.log" 2>&1 &
    local other=$!
    local focused="global.display.focus_window && global.display.focus_window.get_wm_class() === 'pxg-other'"
    wait_for "gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method \
        org.gnome.Shell.Eval \"$focused\" | grep -q true" 300 || { say FAIL "focus: another window focused" ""; return; }
    # The teacher typed in it just now.
    press a
    sleep 1
    rm -f /tmp/ovs_log*.txt
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
        "$film_start" >"$logs/focus-film-start.log" 2>&1
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "
const app = imports.gi.Shell.AppSystem.get_default().lookup_app('tavo-pixmoorglint.desktop');
const context = global.create_app_launch_context(0, -1);
context.setenv('QTWEBENGINE_DISABLE_SANDBOX', '1');
app.get_app_info().launch([], context);
'launched'" >"$logs/focus-launch.log" 2>&1
    wait_for "grep -q 'the dial is shown' /tmp/ovs_log*.txt" 1200 || { say FAIL "focus: viewer started" ""; kill "$other"; return; }
    local n=0
    until seen=$(focus_says) && echo "$seen" | grep -q "board in front; board covers the screen; dial above the board"; do
        n=$((n + 1))
        [ "$n" -le 75 ] || break
        sleep 0.2
    done
    shoot focus-start
    # Still so once the menus are up, three seconds later, and the page has drawn the board.
    n=0
    until seen=$(focus_says) && echo "$seen" | grep -q "board in front; board covers the screen; dial above the board" \
        && [ "$(echo "$seen" | sed 's/.*; mine //' | tr ',' '\n' | grep -c above)" -ge 4 ]; do
        n=$((n + 1))
        [ "$n" -le 150 ] || break
        sleep 0.2
    done
    sleep 2
    seen=$(focus_says)
    shoot focus-menus
    echo "$seen" >"$logs/focus-state.log"
    local check
    for check in "board in front" "board covers the screen" "dial above the board"; do
        if echo "$seen" | grep -q "$check"; then say PASS "focus: $check" "$seen"; else say FAIL "focus: $check" "$seen"; fi
    done
    # Once the page has drawn the board: every window at its first place, the board white in every picture.
    wait_for "grep -q 'the whiteboard page is drawn' /tmp/ovs_log*.txt" 600 || say FAIL "focus: page drawn" ""
    sleep 2
    local film
    film=$(film_says)
    echo "$film" >"$logs/focus-film.log"
    if echo "$film" | grep -q '"painted":[0-9]' && echo "$film" | grep -q '"moves":\[\]' \
        && echo "$film" | grep -q '"unpainted":\[\]'; then
        say PASS "focus: start as one picture" "$film"
    else
        say FAIL "focus: start as one picture" "$film"
    fi
    local viewer
    viewer=$(pidof PixmoorGlint)
    [ -n "$viewer" ] && kill -TERM $viewer
    wait_for "! pidof PixmoorGlint" 600 || say FAIL "focus: viewer ends on SIGTERM" ""
    film=$(film_says)
    echo "$film" >>"$logs/focus-film.log"
    if echo "$film" | grep -q '"boardGone":[0-9]' && echo "$film" | grep -q '"leftAfterBoard":\[\]'; then
        say PASS "focus: board gone last at exit" "$film"
    else
        say FAIL "focus: board gone last at exit" "$film"
    fi
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
        "global._pxgFilm.stop = true" >/dev/null 2>&1
    kill "$other" 2>/dev/null
    wait "$other" 2>/dev/null
}
wanted focus && focus_phase

# The installed viewer's whiteboard bar and content browser. The bar, collapsed, shows its strip at the screen's
# bottom edge (826 x 60 of its 826 x 228 at 547, 1020; the rest below the edge, no frame of it to GNOME); a press on
# the strip opens it whole with its page tiles (826 x 228 at 547, 852), a press on its header collapses it again.
# Image mode, chosen on the dial (centre, the mode ring button, the image mode in the outer band), brings the
# content browser over the whole monitor in the full-screen state, the top bar hidden.
read -r -d '' panels_state <<'JS'
const Main = imports.ui.main;
const wins = global.display.sort_windows_by_stacking(global.display.list_all_windows())
    .filter(w => w.showing_on_its_workspace());
const mine = wins.filter(w => w.get_wm_class_instance() === 'PixmoorGlint');
const rect = r => `${r.width}x${r.height}+${r.x}+${r.y}`;
const bar = mine.find(w => w.get_buffer_rect().width === 826);
const browser = mine.find(w => w.get_title() === 'Contents Select');
[bar ? 'bar frame ' + rect(bar.get_frame_rect()) + ' window ' + rect(bar.get_buffer_rect()) : 'no bar',
 browser ? 'browser ' + rect(browser.get_frame_rect()) + (browser.is_fullscreen() ? ' full screen' : ' not full screen')
     : 'no browser',
 Main.panel.visible && Main.layoutManager.panelBox.visible ? 'top bar shown' : 'top bar hidden'].join('; ');
JS
panels_says() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
        "$panels_state" 2>&1
}
# Waits up to $1 seconds until the state holds $2; the state last seen is in $seen.
panels_until() {
    local n=0
    until seen=$(panels_says) && echo "$seen" | grep -q "$2"; do
        n=$((n + 1))
        [ "$n" -le $(($1 * 5)) ] || return 1
        sleep 0.2
    done
}
# The same, with PASS or FAIL "panels: $1" and a screenshot.
panels_expect() {
    local verdict=PASS
    panels_until "$2" "$3" || verdict=FAIL
    shoot "panels-$(echo "$1" | tr -c 'a-z0-9\n' -)"
    say $verdict "panels: $1" "$seen"
}
# The pen's ink (red) pixels in the rectangle $2 ("x,y,w,h") of the screenshot $1.
ink_count() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "
const picture = imports.gi.GdkPixbuf.Pixbuf.new_from_file('$1');
const bytes = picture.read_pixel_bytes();
const data = bytes.toArray ? bytes.toArray() : bytes.get_data();
const stride = picture.get_rowstride(), channels = picture.get_n_channels();
const [x, y, w, h] = [$2];
let ink = 0;
for (let v = y; v < y + h; ++v) {
    for (let u = x; u < x + w; ++u) {
        const i = v * stride + u * channels;
        if (data[i] > 200 && data[i + 1] < 100 && data[i + 2] < 100) ++ink;
    }
}
ink;" 2>&1 | sed -n "s/^(true, '\([0-9]*\)')$/\1/p"
}
# A block of the pen's ink on the board, 300 x 200 at (700, 300): strokes in rows closer than the pen's line. Drawn
# again (up to 4 times) until the screenshot "panels-ink" shows it; the ink pixels seen are in $board_ink.
panels_ink() {
    local try y end
    for try in 1 2 3 4; do
        for y in $(seq 300 6 500); do point 700 "$y" 1000 "$y"; done
        end=$((SECONDS + 10))
        until shoot panels-ink && board_ink=$(ink_count "$logs/panels-ink.png" 700,300,300,200) \
            && [ "${board_ink:-0}" -ge 30000 ]; do
            [ $SECONDS -lt $end ] || break
            sleep 0.5
        done
        [ "${board_ink:-0}" -ge 30000 ] && return 0
    done
    return 1
}
panels_phase() {
    phase=panels
    echo "== panels"
    local home=/tmp/panels-home
    mkdir -p -m 700 "$home" "$home/run"
    HOME=$home TMPDIR=$home XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
        QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 /opt/TAVO/OVS/PixmoorGlint >"$logs/panels.out" 2>&1 &
    local viewer=$!
    wait_for "grep -q 'the dial is shown' $home/ovs_log*.txt" 1200 || { say FAIL "panels: started" ""; return; }
    panels_expect "whiteboard bar collapsed" 30 "bar frame 826x60+547+1020 window 826x228+547+1020"
    panels_ink || say FAIL "panels: ink on the board" "${board_ink:-no} ink pixels of 60000"
    # The first presses of the shell's new pointer can be lost: each press is made again until it has acted.
    local open="bar frame 826x228+547+852 window 826x228+547+852" try
    for try in 1 2 3 4; do
        point 960 1050
        panels_until 5 "$open" && break
    done
    # The bar is moved before the frame with its tiles is drawn: the screenshot a moment later.
    sleep 1
    panels_expect "whiteboard bar opened whole with its tiles" 15 "$open"
    # Page 1's tile (194 x 150 at 557, 920) shows the page: the block of ink, scaled to about 30 x 28.
    local end=$((SECONDS + 10)) tile
    until shoot panels-tile && tile=$(ink_count "$logs/panels-tile.png" 557,920,194,150) && [ "${tile:-0}" -ge 300 ]; do
        [ $SECONDS -lt $end ] || break
        sleep 0.5
    done
    say "$([ "${tile:-0}" -ge 300 ] && echo PASS || echo FAIL)" "panels: tile shows the page" \
        "${tile:-no} ink pixels in tile 1, ${board_ink:-no} on the board"
    for try in 1 2 3 4; do
        point 960 866
        panels_until 5 "bar frame 826x60+" && break
    done
    panels_expect "whiteboard bar collapsed again" 15 "bar frame 826x60+547+1020 window 826x228+547+1020"
    for try in 1 2 3 4; do
        point 250 830
        sleep 2
        point 167 830
        sleep 2
        point 124 871
        panels_until 10 "; browser" && break
    done
    panels_expect "content browser over the whole screen" 30 "browser 1920x1080+0+0 full screen; top bar hidden"
    kill -TERM "$viewer" 2>/dev/null
    wait "$viewer" 2>/dev/null
}
wanted panels && panels_phase

# The viewer started twice through the desktop's launcher at once (a repeated Enter): the copy refused says so in
# a message box that is in front of the board, or ends; no window of it is left under the board. Looked at for
# 10 s once the running copy's dial is shown.
read -r -d '' twice_state <<'JS'
const wins = global.display.sort_windows_by_stacking(global.display.list_all_windows())
    .filter(w => w.showing_on_its_workspace());
const mine = wins.filter(w => w.get_wm_class_instance() === 'PixmoorGlint');
const area = w => w.get_frame_rect().width * w.get_frame_rect().height;
const board = mine.reduce((a, w) => (!a || area(w) > area(a) ? w : a), null);
const rect = r => `${r.width}x${r.height}+${r.x}+${r.y}`;
const second = board ? mine.filter(w => w.get_pid() !== board.get_pid()) : [];
!board ? 'no board' : second.length === 0 ? 'no window of a second copy'
    : second.map(w => (wins.indexOf(w) > wins.indexOf(board) ? 'second copy above the board '
        : 'second copy under the board ') + rect(w.get_frame_rect()) + ' "' + w.get_title() + '"').join('; ');
JS
twice_phase() {
    phase=twice
    echo "== twice"
    rm -f /tmp/ovs_log*.txt
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "
const app = imports.gi.Shell.AppSystem.get_default().lookup_app('tavo-pixmoorglint.desktop');
for (let i = 0; i < 2; ++i) {
    const context = global.create_app_launch_context(0, -1);
    context.setenv('QTWEBENGINE_DISABLE_SANDBOX', '1');
    app.get_app_info().launch([], context);
}
'launched'" >"$logs/twice-launch.log" 2>&1
    wait_for "grep -q 'the dial is shown' /tmp/ovs_log*.txt" 1200 || { say FAIL "twice: viewer started" ""; }
    local end=$((SECONDS + 10)) verdict=PASS states=""
    while [ $SECONDS -lt $end ]; do
        seen=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method \
            org.gnome.Shell.Eval "$twice_state" 2>&1)
        states="$states
$(date +%T) $seen"
        echo "$seen" | grep -q "under the board" && verdict=FAIL
        sleep 0.5
    done
    echo "$states" >"$logs/twice-states.log"
    shoot twice
    say $verdict "twice: no window of the refused copy under the board" "$(echo "$states" | tail -1)"
    # The refused copy's box answered, where it is up; then the running copy ended.
    if [ "$(pidof PixmoorGlint | wc -w)" -gt 1 ]; then
        press Return
        sleep 2
    fi
    for p in $(pidof PixmoorGlint); do kill -TERM "$p" 2>/dev/null; done
    wait_for "! pidof PixmoorGlint" 600 || say FAIL "twice: viewers end on SIGTERM" "$(pidof PixmoorGlint)"
}
wanted twice && twice_phase

ps -eo pid,stat,args >"$logs/processes-after.log"
echo "---- probe logs (tail)"
tail -n 5 "$logs"/probe-*.log
exit $rc
