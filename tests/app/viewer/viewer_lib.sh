# Steps shared by the tests that drive the whole viewer on a private X server (DISPLAY set), sourced by them.
# Positions are those of a 1920 x 1080 screen: the dial (300 x 300) rests at (100, 680) beside the side menu.
# The caller sets OUT (screenshots), starts the viewer with start_viewer and may define on_fail.

shot() { import -window root "$OUT/$1.png"; }
# The start of a script that runs the whole viewer with the arguments VIEWER OVSROOT OUTDIR: its screenshots'
# folder emptied, and a home, temporary and runtime folder of its own, removed with the viewer at the end.
viewer_script_start() {
    VIEWER=$1 OUT=$3
    export TAVO_OVS_ROOT=$2
    mkdir -p "$OUT"
    rm -f "$OUT"/*.png
    work=$(mktemp -d)
    trap 'kill -KILL $vpid 2>/dev/null; rm -rf "$work"' EXIT
    export HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run"
    mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # With PXG_ENVWATCH_LIB (tests/fixtures/envwatch), what adds or removes an environment variable of the viewer
    # while its threads run is noted here: end_viewer fails on it.
    export PXG_ENVWATCH_LOG="$work/envwatch.txt" PXG_ENVWATCH_PROGRAM="$(basename "$VIEWER")"
    vpid=
}
fail() {
    echo "${TEST_NAME:-viewer}: $*" >&2
    shot failure
    windows > "$OUT/failure-windows.txt"
    xwininfo -root -tree > "$OUT/failure-tree.txt" 2>&1
    kill -TERM "$vpid" 2>/dev/null
    # What explains the failure goes into the test's own output too: the next run replaces $OUT.
    {
        echo "---- the viewer's windows (failure-windows.txt)"
        cat "$OUT/failure-windows.txt"
        local log
        for log in "$TMPDIR"/ovs_log*.txt "$OUT/viewer-stdout.txt" "${PXG_ENVWATCH_LOG-}"; do
            [ -s "$log" ] || continue
            echo "---- the last lines of $(basename "$log")"
            tail -n 60 "$log"
        done
    } >&2
    exit 1
}
# wait_for SECONDS STATE COMMAND...: polls COMMAND until it succeeds.
wait_for() {
    local bound=$1 state=$2
    shift 2
    local start=$SECONDS end=$((SECONDS + bound))
    until "$@"; do
        [ $SECONDS -lt $end ] || fail "not reached within $bound s: $state"
        kill -0 "$vpid" 2>/dev/null || fail "the viewer ended before: $state"
        sleep 0.2
    done
    echo "${TEST_NAME:-viewer}: $state after $((SECONDS - start)) s"
}
# Mean colour of a screen area as "r g b" (0-255), from a fresh grab.
mean_now() { import -window root -crop "$1" +repage -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null; }
# A signature of the pixels of a screen area.
pixels_now() { import -window root -crop "$1" +repage -format '%#' info: 2>/dev/null; }
# xdotool search ARGS...: the ids it finds. A window that goes away while the search walks the tree (a tooltip, a
# menu) stops it with an X error and no ids, which reads as "no such window": such a search is made again.
x_search() {
    local out try
    for try in $(seq 20); do
        out=$(xdotool search "$@" 2>&1)
        case $out in *"X Error"*) continue ;; esac
        grep -E '^[0-9]+$' <<<"$out"
        return
    done
    return 1
}
# The viewer's visible windows as "ID WxH+X+Y", one a line.
window_list() {
    local w
    for w in $(x_search --onlyvisible --classname '^PixmoorGlint$'); do
        xdotool getwindowgeometry --shell "$w" 2>/dev/null | tr '\n' ' ' |
            sed -n "s/.*X=\([-0-9]*\) Y=\([-0-9]*\) WIDTH=\([0-9]*\) HEIGHT=\([0-9]*\).*/$w \3x\4+\1+\2\n/p" | grep .
    done
}
windows() { window_list | cut -d' ' -f2; }
# The id of a window of the viewer 100 pixels wide or more that the ids listed in $1 do not name (no tooltip).
new_large_window() {
    window_list | awk -v old=" $1 " 'index(old, " " $1 " ") == 0 && $2 ~ /^[0-9][0-9][0-9]+x/ { print $1; exit }'
}
has_window() { windows | grep -qx "$1"; }
# A window no longer listed, in two listings in a row: one listing can miss a window that is there.
window_gone() { ! has_window "$1" && sleep 0.2 && ! has_window "$1"; }
# An area has changed from the signature given, and two grabs in a row agree (an animation has ended).
settled_from() {
    local area=$1 from=$2 a b
    a=$(pixels_now "$area")
    [ -n "$a" ] && [ "$a" != "$from" ] || return 1
    sleep 0.2
    b=$(pixels_now "$area")
    [ "$a" = "$b" ]
}
at_rest() { settled_from "$1" none; }

DIAL_GEOMETRY=300x300+100+680
DIAL=$DIAL_GEOMETRY
# The dial's window mask: its whole face (300x300+0+0) when open, the centre icon alone when folded.
dial_mask() {
    local id
    id=$(window_list | awk -v g=$DIAL_GEOMETRY '$2 == g { print $1; exit }')
    [ -n "$id" ] && xwininfo -id "$id" -shape 2>/dev/null | sed -n 's/.*Window shape extents: *//p'
}
# The dial stays above the board, which covers the screen in its full-screen state: the window manager stacks it
# over the board, whose transient it is, also when it read a showing's state as gone (a withdrawn window's).
dial_above_board() {
    local dial board order
    dial=$(window_list | awk -v g=$DIAL_GEOMETRY '$2 == g { print $1; exit }')
    board=$(window_list | awk '$2 == "1920x1080+0+0" { print $1; exit }')
    [ -n "$dial" ] && [ -n "$board" ] || return 1
    xprop -id "$board" _NET_WM_STATE | grep -q '_NET_WM_STATE_FULLSCREEN' || return 1
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n')
    dial=$(echo "$order" | grep -nxF "$(printf '0x%x' "$dial")" | cut -d: -f1)
    board=$(echo "$order" | grep -nxF "$(printf '0x%x' "$board")" | cut -d: -f1)
    [ -n "$dial" ] && [ -n "$board" ] && [ "$dial" -gt "$board" ]
}
dial_is_open() { [ "$(dial_mask)" = 300x300+0+0 ]; }
dial_is_folded() { local m; m=$(dial_mask); [ -n "$m" ] && [ "$m" != 300x300+0+0 ]; }
dial_open_at_rest() { dial_is_open && at_rest $DIAL; }
dial_folded_at_rest() { dial_is_folded && at_rest $DIAL; }
# A press on a point of the dial (relative to its corner).
press_dial() { xdotool mousemove $((100 + $1)) $((680 + $2)) click 1; }
# Opens the dial, when folded, with a press on its centre and waits for its open face at rest. A press lost to a
# dial still settling is pressed again after 5 s, and only while the dial is still folded: a second press on an
# open dial would fold it.
open_dial() {
    wait_for 30 "the dial at rest ($1)" at_rest $DIAL
    dial_is_open && return 0
    press_dial 150 150
    open_pressed_at=$SECONDS
    wait_for 30 "the dial open and at rest ($1)" dial_opened_or_pressed_again
}
dial_opened_or_pressed_again() {
    dial_open_at_rest && return 0
    if [ $((SECONDS - open_pressed_at)) -ge 5 ] && dial_is_folded; then
        press_dial 150 150
        open_pressed_at=$SECONDS
    fi
    return 1
}

# Starts the viewer ($VIEWER), its output appended to $OUT/viewer-stdout.txt, and waits for its windows: the
# drawing window over the screen and the dial, then the side and bottom menus in place, the dial at rest.
start_viewer() {
    local preload=${LD_PRELOAD-}
    [ -z "${PXG_ENVWATCH_LIB-}" ] || preload=$PXG_ENVWATCH_LIB${preload:+:$preload}
    LD_PRELOAD=$preload "$VIEWER" >> "$OUT/viewer-stdout.txt" 2>&1 &
    vpid=$!
    wait_for 120 "drawing window and dial shown${1:+ ($1)}" viewer_windows_shown
    wait_for 120 "side menu and bottom menu in place${1:+ ($1)}" menus_placed
    wait_for 30 "the dial at rest${1:+ ($1)}" at_rest $DIAL
}
viewer_windows_shown() { has_window 1920x1080+0+0 && has_window $DIAL_GEOMETRY; }
menus_placed() { has_window 92x1080+0+0 && has_window 231x82+87+998; }
# SIGTERM ends the viewer within 60 s, with code 0.
end_viewer() {
    kill -TERM "$vpid"
    local end=$((SECONDS + 60))
    while kill -0 "$vpid" 2>/dev/null; do
        [ $SECONDS -lt $end ] || fail "not reached within 60 s: $1"
        sleep 0.2
    done
    wait "$vpid"
    local code=$?
    [ "$code" = 0 ] || fail "exit code $code: $1"
    # glibc moves the environment's array when a variable comes or goes, under any thread reading it.
    [ ! -s "${PXG_ENVWATCH_LOG-}" ] || fail "the viewer changed its environment while its threads ran"
}
# Fails on an uncaught error of the whiteboard page in the viewer's output or log.
no_page_errors() {
    if grep -h 'Uncaught' "$OUT/viewer-stdout.txt" "$TMPDIR"/ovs_log*.txt 2>/dev/null; then
        echo "${TEST_NAME:-viewer}: the page raised the errors above" >&2
        exit 1
    fi
}

# Camera mode, the camera list, a press on the simulated network camera's row, and its picture (colour bars) over
# the screen. Shots 02-camera-list on the way.
connect_network_camera() {
    # Camera mode: with no camera up the drawing view opens the camera list. The mode button shows the modes in the
    # dial's outer band; the camera mode is its top right.
    open_dial "before the mode menu"
    ring=$(pixels_now $DIAL)
    press_dial 66 150
    mode_choices_shown() { dial_is_open && settled_from $DIAL "$ring"; }
    wait_for 30 "the mode choices shown in the open dial" mode_choices_shown
    press_dial 224 40
    # The list shows the camera's row once discovery has found it: the row's camera icon, at its left, where the
    # list's "not detected" line, centred and drawn until then, does not reach.
    row_shown() { [ "$(mean_now 100x60+580+370 | awk '{print ($1+$2+$3 < 745)}')" = 1 ]; }
    wait_for 90 "the camera's row in the camera list" row_shown
    wait_for 30 "the camera list at rest" settled_from 840x300+540+340 "none"
    shot 02-camera-list
    # A press on the row connects the camera and closes the list. The list takes a press only once it has finished
    # loading, which it does not show: the row is pressed again, every 5 s, while the list stays open.
    LIST=870x450+525+315
    pressed_at=-100
    list_closed() {
        window_gone $LIST && return 0
        if [ $((SECONDS - pressed_at)) -ge 5 ]; then
            xdotool mousemove 880 400 click 1
            pressed_at=$SECONDS
        fi
        return 1
    }
    wait_for 90 "the camera list closed by a press on the camera's row" list_closed
    # The camera's picture is its colour bars over the whole screen: the yellow, cyan, magenta and blue bars, each
    # channel clearly high (H) or low (L). Until the stream's first picture the drawing window is transparent and
    # shows the desktop behind it, which is neither white nor the picture.
    BARS="HHL LHH HLH LLH"
    bars_now() {
        import -window root "$WORK/now.png" 2>/dev/null || return 1
        local x
        for x in 411 685 1234 1783; do
            convert "$WORK/now.png" -crop 80x200+$((x - 40))+260 +repage -resize 1x1\! \
                -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n' info: 2>/dev/null
        done | awk '{ s = ""; for (i = 1; i <= 3; ++i) s = s ($i > 160 ? "H" : $i < 90 ? "L" : "-")
                      printf "%s%s", sep, s; sep = " " }'
    }
    picture_shown() { [ "$(bars_now)" = "$BARS" ]; }
    wait_for 90 "the camera picture in the drawing view" picture_shown
}

# The side menu slides in from the screen's edge when the pointer comes to it.
side_menu_shown() { windows | grep -q '^92x1080+[0-9]*+0$'; }
show_side_menu() {
    xdotool mousemove 600 500 mousemove 2 500
    wait_for 30 "the side menu shown${1:+ ($1)}" side_menu_shown
    wait_for 30 "the side menu at rest${1:+ ($1)}" at_rest 100x1080+0+0
}

# In the end-to-end set-up (viewer_e2e.sh): one command to the simulated camera, its answer line ("ok rpc ..."),
# and the number of requests it has answered.
rpc() {
    local seen
    seen=$(grep -c '^ok rpc' "$WORK/netcam.txt")
    echo "rpc $1" > "$WORK/netcam.in"
    local end=$((SECONDS + 10))
    until [ "$(grep -c '^ok rpc' "$WORK/netcam.txt")" -gt "$seen" ]; do
        [ $SECONDS -lt $end ] || fail "the simulated camera did not answer: rpc $1"
        sleep 0.1
    done
    grep '^ok rpc' "$WORK/netcam.txt" | tail -n1
}
requests() { rpc count | sed -n 's/.*requests=\([0-9]*\).*/\1/p'; }
# A setting's value at the camera.
cam_value() { rpc "get $1" | cut -d' ' -f4-; }

# The camera-control bar, 920 x 80 at a 1920 x 1080 screen's scale: its place (bx, by) and a press at x along it
# (zoom out 140, the zoom track 200-410, zoom in 440, autofocus 525, darker 610, brightness track 640-850,
# brighter 880).
find_bar() {
    bar_shown() { window_list | awk '$2 ~ /^920x80\+/ { found = 1 } END { exit !found }'; }
    wait_for 30 "the camera-control bar" bar_shown
    read -r bx by < <(window_list | awk '$2 ~ /^920x80\+/ { split($2, g, "+"); print g[2], g[3]; exit }')
}
press_bar() { xdotool mousemove $((bx + $1)) $((by + 40)) click 1; }
# The bar's notice: dark red across its camera controls.
bar_notice_shown() { [ "$(mean_now 600x40+$((bx + 200))+$((by + 20)) | awk '{print ($1 > 110 && $2 < 60 && $3 < 60)}')" = 1 ]; }
# The picture's mark: a dark red band across its top (right of its words and the panels at the left).
picture_marked() { [ "$(mean_now 600x30+1300+10 | awk '{print ($1 > 110 && $2 < 60 && $3 < 60)}')" = 1 ]; }
