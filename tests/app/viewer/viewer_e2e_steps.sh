#!/usr/bin/env bash
# The steps of viewer_e2e.sh on the private X server (DISPLAY set). Positions are those of a 1920 x 1080 screen:
# the dial (300 x 300) rests at (100, 680) beside the side menu. Every step waits for the state it needs, each
# within a bound a loaded two-core machine needs; a state not reached fails the test by name, with a screenshot.
set -u
shot() { import -window root "$OUT/$1.png"; }
fail() {
    echo "e2e: $*" >&2
    shot failure
    windows > "$OUT/failure-windows.txt"
    kill -TERM "$vpid" 2>/dev/null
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
    echo "e2e: $state after $((SECONDS - start)) s"
}
# Mean colour of a screen area as "r g b" (0-255), from a fresh grab, or from a saved shot.
mean_now() { import -window root -crop "$1" +repage -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null; }
# A signature of the pixels of a screen area.
pixels_now() { import -window root -crop "$1" +repage -format '%#' info: 2>/dev/null; }
# The viewer's visible windows as WxH+X+Y, one a line.
windows() {
    local w
    for w in $(xdotool search --onlyvisible --classname '^PixmoorGlint$' 2>/dev/null); do
        xdotool getwindowgeometry --shell "$w" 2>/dev/null | tr '\n' ' ' |
            sed -n 's/.*X=\([-0-9]*\) Y=\([-0-9]*\) WIDTH=\([0-9]*\) HEIGHT=\([0-9]*\).*/\3x\4+\1+\2/p'
        echo
    done
}
has_window() { windows | grep -qx "$1"; }
# An area has changed from the colour given, and two grabs in a row agree (an animation has ended).
settled_from() {
    local area=$1 from=$2 a b
    a=$(pixels_now "$area")
    [ -n "$a" ] && [ "$a" != "$from" ] || return 1
    sleep 0.2
    b=$(pixels_now "$area")
    [ "$a" = "$b" ]
}
DIAL=300x300+100+680
# A click on the dial (a point of it) that changes what the dial shows.
# A click that lands while the dial still settles from the step before is lost: it is pressed again after 5 s
# with no change.
dial() {
    dial_before=$(pixels_now $DIAL) dial_x=$((100 + $1)) dial_y=$((680 + $2)) dial_polls=0
    xdotool mousemove $dial_x $dial_y click 1
    wait_for 30 "the dial answers the click at $1,$2 ($3)" dial_answered
}
dial_answered() {
    settled_from $DIAL "$dial_before" && return 0
    dial_polls=$((dial_polls + 1))
    [ $((dial_polls % 25)) -ne 0 ] || xdotool mousemove $dial_x $dial_y click 1
    return 1
}
dial_open() { dial 150 150 "open"; }

content="$HOME/TAVO Orvane Suite"
touch "$WORK/started"
"$VIEWER" > "$OUT/viewer-stdout.txt" 2>&1 &
vpid=$!

# Windows shown: the drawing window over the screen and the dial; then the side and bottom menus in place.
started() { has_window 1920x1081+0+0 && has_window 300x300+100+680; }
wait_for 120 "drawing window and dial shown" started
menus_placed() { has_window 92x1080+0+0 && has_window 231x82+87+998; }
wait_for 120 "side menu and bottom menu in place" menus_placed
wait_for 30 "the dial at rest" settled_from $DIAL "none"
shot 01-started

# Camera mode: with no camera up the drawing view opens the camera list.
dial_open
dial 66 149 "mode menu"
xdotool mousemove 324 720 click 1
# The list shows the camera's row once discovery has found it: its first row is no longer blank.
row_shown() { [ "$(mean_now 600x60+580+370 | awk '{print ($1+$2+$3 < 745)}')" = 1 ]; }
wait_for 90 "the camera's row in the camera list" row_shown
wait_for 30 "the camera list at rest" settled_from 840x300+540+340 "none"
shot 02-camera-list
# A press on the row connects the camera and closes the list. The list takes a press only once it has finished
# loading, which it does not show: the row is pressed again, every 5 s, while the list stays open.
LIST=870x450+525+315
pressed_at=-100
list_closed() {
    has_window $LIST || return 0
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
shot 03-camera-picture

# A pen stroke on the picture: the stroke's band changes.
before=$(mean_now 400x60+700+870)
xdotool mousemove 700 900 mousedown 1
for x in $(seq 720 40 1100); do xdotool mousemove "$x" 900; done
xdotool mouseup 1
stroke_drawn() { [ "$(mean_now 400x60+700+870)" != "$before" ]; }
wait_for 30 "the pen stroke on the picture" stroke_drawn
shot 04-pen-stroke

# A capture of the whole screen.
dial_open
xdotool mousemove 191 771 click 1
capture_written() { [ -n "$(find "$content" -name '*.jpg' -newer "$WORK/started" 2>/dev/null | head -n1)" ]; }
wait_for 60 "the capture file" capture_written
shot 05-captured

# A recording of 10 s from its file's start, then SIGTERM while it runs: the file must be finished.
wait_for 30 "the dial at rest after the capture" settled_from $DIAL "none"
dial_open
xdotool mousemove 191 887 click 1
avi=
recording_file() { avi=$(find "$content" -name '*.avi' 2>/dev/null | head -n1); [ -n "$avi" ] && [ -s "$avi" ]; }
wait_for 60 "the recording file" recording_file
shot 06-recording
# At least ten seconds of pictures in the file (300 "00db" chunks, 10 s at 30 a second, 20 s at 15): the
# recording's own clock, not ours.
pictures_recorded() { [ "$(grep -ao '00db' "$avi" | wc -l)" -ge 300 ]; }
wait_for 120 "ten seconds of pictures in the recording" pictures_recorded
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
}
end_viewer "the viewer ends after SIGTERM"
ffprobe -v error -show_entries stream=codec_type,codec_name -show_entries format=duration -of default=nw=1 "$avi" \
    > "$OUT/ffprobe.txt" 2>&1 || fail "ffprobe cannot read $avi"
grep -q 'codec_type=video' "$OUT/ffprobe.txt" || fail "no video stream"
grep -q 'codec_type=audio' "$OUT/ffprobe.txt" || fail "no sound stream"
duration=$(sed -n 's/^duration=//p' "$OUT/ffprobe.txt" | cut -d. -f1)
[ "${duration:-0}" -ge 8 ] || fail "recording of ${duration:-?} s"
# The viewer keeps its single-instance key until it ends, and neither an end nor a kill takes the key away with
# it: the next start must run all the same, after an end and after a kill alike.
windows_gone() {
    local end=$((SECONDS + 60))
    until ! has_window 300x300+100+680 && ! has_window 1920x1081+0+0; do
        [ $SECONDS -lt $end ] || fail "not reached within 60 s: the ended viewer's windows gone"
        sleep 0.2
    done
}
start_again() {
    windows_gone
    "$VIEWER" >> "$OUT/viewer-stdout.txt" 2>&1 &
    vpid=$!
    wait_for 120 "$1" started
    wait_for 120 "side menu and bottom menu in place again" menus_placed
    wait_for 30 "the dial at rest again" settled_from $DIAL "none"
}
start_again "the viewer starts again after its end"
shot 07-started-after-end
kill -KILL "$vpid"
wait "$vpid" 2>/dev/null
start_again "the viewer starts again after it was killed"
shot 08-started-after-kill
end_viewer "the viewer started after a kill ends after SIGTERM"
# The whiteboard page raised no error on the way.
if grep -h 'Uncaught' "$OUT/viewer-stdout.txt" "$TMPDIR"/ovs_log*.txt 2>/dev/null; then
    echo "e2e: the page raised the errors above" >&2
    exit 1
fi
echo "e2e: passed ($avi, ${duration} s)"
