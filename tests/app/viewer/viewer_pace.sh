#!/usr/bin/env bash
# A teacher's pace on the whole viewer, on a private X server with openbox and xcompmgr (run by pxg-x11 --wm):
#   viewer_pace.sh VIEWER OVSROOT OUTDIR
# A capture, then after a pause of 0.2, 0.5 or 1 s a press on the dial's centre, and a second later a press on its
# record button: the dial opens at the first press and stays open, and the recording starts. Neither press is
# repeated: the point is that the first one works. The same after an area capture, a mode change and a menu's
# close. Each recording is stopped before the next row. Last, Esc after a recording asks the exit question.
set -u
TEST_NAME=pace
. "$(dirname "$0")/viewer_lib.sh"
viewer_script_start "$@"

content="$HOME/TAVO Orvane Suite"
count() { find "$content" -name "*.$1" 2>/dev/null | wc -l; }
has_count() { [ "$(count "$1")" -ge "$2" ]; }
newest() { ls -t "$content"/rec/*."$1" 2>/dev/null | head -n1; }
# A closed AVI file ends with its index: "idx1", its size, then the entries.
closed_avi() {
    python3 - "$1" <<'PY'
import os, struct, sys
data = open(sys.argv[1], 'rb').read()
i = data.rfind(b'idx1')
sys.exit(0 if i >= 0 and i + 8 + struct.unpack('<I', data[i + 4:i + 8])[0] == len(data) else 1)
PY
}

# What the teacher does before the press, each a step that ends the moment its last press is made. After a
# capture, an area capture or a menu's close the dial is folded and the press is on its centre; after a mode
# change it stays open and the next press is the record button.
do_capture() {
    open_dial "before the capture"
    jpgs=$(count jpg)
    press_dial 91 91
    expect_jpg=1
}
do_area_capture() {
    show_side_menu
    jpgs=$(count jpg)
    xdotool mousemove 45 501 click 1
    xdotool mousemove 800 300 mousedown 1 mousemove 900 350 mousemove 1000 450 mouseup 1
    expect_jpg=1
}
do_mode_change() {
    open_dial "before the mode change"
    press_dial 66 150
    wait_for 30 "the mode choices shown" at_rest $DIAL
    press_dial 262 200
    expect_jpg=0
}
# The recording settings open and close by the side menu's button; the pointer rests on it, with its tooltip.
do_menu_close() {
    show_side_menu
    local before
    before=$(window_list | cut -d' ' -f1 | tr '\n' ' ')
    xdotool mousemove 45 270 click 1
    rec_shown() { rec=$(new_large_window "$before"); [ -n "$rec" ]; }
    wait_for 30 "the recording settings shown" rec_shown
    xdotool mousemove 45 270 click 1
    rec_closed() { ! window_list | grep -q "^$rec "; }
    wait_for 30 "the recording settings closed" rec_closed
    expect_jpg=0
}

start_viewer
n=0
gap=1
while read -r action pace centre; do
    n=$((n + 1))
    "do_$action"
    sleep "$pace"
    [ "$centre" = centre ] && press_dial 150 150
    [ "$expect_jpg" = 0 ] || wait_for 60 "capture $n written" has_count jpg $((jpgs + 1))
    wait_for 30 "the dial open and at rest $pace s after the $action ($n)" dial_open_at_rest
    shot "$n-$action-$pace-open"
    sleep "$gap"
    dial_is_open || fail "the dial folded by itself after the $action ($n)"
    avis=$(count avi)
    press_dial 91 207
    wait_for 60 "the recording started by the record press $pace s after the $action ($n)" has_count avi $((avis + 1))
    avi=$(newest avi)
    open_dial "to stop recording $n"
    press_dial 91 207
    wait_for 60 "recording $n closed" closed_avi "$avi"
done <<'ROWS'
capture 0.2 centre
capture 0.5 centre
capture 1 centre
area_capture 0.2 centre
mode_change 0.2 -
menu_close 0.2 centre
ROWS

# Esc after a recording: while it records, another program's window takes the focus and goes away. Once the
# recording has stopped, Esc asks the exit question without a click on the board first.
dialog_shown() {
    local w
    for w in $(x_search --onlyvisible --classname '^PixmoorGlint$'); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && return 0
    done
    return 1
}
no_dialog() { ! dialog_shown; }
focus_on_other() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(x_search --classname '^pace-other$' | head -n1)" ]; }
open_dial "before the last recording"
avis=$(count avi)
press_dial 91 207
wait_for 60 "the last recording started" has_count avi $((avis + 1))
avi=$(newest avi)
xmessage -name pace-other "another program" &
other=$!
wait_for 30 "another program's window focused during the recording" focus_on_other
kill "$other"
wait "$other" 2>/dev/null
open_dial "to stop the last recording"
press_dial 91 207
wait_for 60 "the last recording closed" closed_avi "$avi"
xdotool key Escape
wait_for 30 "the exit question asked by Esc after the recording" dialog_shown
shot esc-after-recording
xdotool key Escape
wait_for 30 "the exit question withdrawn by Esc" no_dialog
end_viewer "the viewer ends after SIGTERM"
no_page_errors
echo "pace: passed"
