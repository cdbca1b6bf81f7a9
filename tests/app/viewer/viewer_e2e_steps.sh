#!/usr/bin/env bash
# The steps of viewer_e2e.sh on the private X server (DISPLAY set). Positions are those of a 1920 x 1080 screen:
# the dial (300 x 300) rests at (100, 680) beside the side menu. Every step waits for the state it needs, each
# within a bound a loaded two-core machine needs; a state not reached fails the test by name, with a screenshot.
set -u
TEST_NAME=e2e
. "$(dirname "$0")/viewer_lib.sh"

content="$HOME/TAVO Orvane Suite"
touch "$WORK/started"
: > "$OUT/viewer-stdout.txt"
# Windows shown: the drawing window over the screen and the dial; then the side and bottom menus in place.
start_viewer
shot 01-started

connect_network_camera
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
open_dial "before the capture"
press_dial 91 91
capture_written() { [ -n "$(find "$content" -name '*.jpg' -newer "$WORK/started" 2>/dev/null | head -n1)" ]; }
wait_for 60 "the capture file" capture_written
shot 05-captured

# A recording of 10 s from its file's start, then SIGTERM while it runs: the file must be finished.
open_dial "after the capture"
press_dial 91 207
avi=
recording_file() { avi=$(find "$content" -name '*.avi' 2>/dev/null | head -n1); [ -n "$avi" ] && [ -s "$avi" ]; }
wait_for 60 "the recording file" recording_file
shot 06-recording
# At least ten seconds of pictures in the file (300 "00db" chunks, 10 s at 30 a second, 20 s at 15): the
# recording's own clock, not ours.
pictures_recorded() { [ "$(grep -ao '00db' "$avi" | wc -l)" -ge 300 ]; }
wait_for 120 "ten seconds of pictures in the recording" pictures_recorded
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
    until window_gone $DIAL_GEOMETRY && window_gone 1920x1080+0+0; do
        [ $SECONDS -lt $end ] || fail "not reached within 60 s: the ended viewer's windows gone"
        sleep 0.2
    done
}
start_again() {
    windows_gone
    start_viewer "$1"
}
start_again "the viewer starts again after its end"
shot 07-started-after-end
kill -KILL "$vpid"
wait "$vpid" 2>/dev/null
start_again "the viewer starts again after it was killed"
shot 08-started-after-kill
end_viewer "the viewer started after a kill ends after SIGTERM"
# The whiteboard page raised no error on the way.
no_page_errors
echo "e2e: passed ($avi, ${duration} s)"
