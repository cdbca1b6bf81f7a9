#!/usr/bin/env bash
# A lesson with the network camera, run by viewer_e2e.sh in its set-up (STEPS viewer_session_steps.sh): the camera
# connected through the dial and the camera list, then for SESSION_SECONDS (default 300) its controls in the
# camera-control bar pressed at the start and again after each time the camera's RTSP server closed the idle probe
# connection (about every minute) and the viewer made it again (zoom in and out, autofocus, brightness up and
# down, a click on the middle of the brightness track), each press awaited at the simulated camera: the viewer
# must keep the camera and log no loss. Then the RTSP server is ended: the last picture gets its mark and the bar
# its notice. Screenshots and "session.txt" in OUT.
set -u
TEST_NAME=session
. "$(dirname "$0")/viewer_lib.sh"

session=${SESSION_SECONDS:-300}
report="$OUT/session.txt"
: > "$report"
: > "$OUT/viewer-stdout.txt"
touch "$WORK/started"
say() { echo "session: $*" | tee -a "$report"; }
viewer_log() { cat "$TMPDIR"/ovs_log*.txt "$OUT/viewer-stdout.txt" 2>/dev/null; }

start_viewer
connect_network_camera
shot 03-camera-picture
connected_at=$SECONDS

# The camera-control bar: 920 x 80 at this screen's scale.
find_bar

# A press and the camera's request count going up within 15 s; the camera's value after it.
total_presses=0
press_and_wait() {
    local what=$1 x=$2 key=$3 before
    before=$(requests)
    press_bar "$x"
    reached() { [ "$(requests)" -gt "$before" ]; }
    wait_for 15 "$what reaching the camera ($((SECONDS - connected_at)) s after connecting)" reached
    total_presses=$((total_presses + 1))
    [ -n "$key" ] && say "$what at $((SECONDS - connected_at)) s: $(rpc "get $key" | cut -d' ' -f4-)"
    return 0
}
# Zoom out 140, the zoom track 200-410, zoom in 440, autofocus 525, darker 610, brightness track 640-850,
# brighter 880.
round=0
while [ $((SECONDS - connected_at)) -lt "$session" ]; do
    round=$((round + 1))
    press_and_wait "zoom in" 440 ZOOM.CURRENT
    press_and_wait "zoom in again" 440 ZOOM.CURRENT
    press_and_wait "autofocus" 525 FOCUS.ACTION
    press_and_wait "brighter" 880 BRIGHTNESS.CURRENT
    press_and_wait "darker" 610 BRIGHTNESS.CURRENT
    press_and_wait "zoom out" 140 ZOOM.CURRENT
    if [ $((round % 3)) = 1 ]; then
        # The middle of the track is 6 of 0..12: from anywhere else.
        [ "$(rpc "get BRIGHTNESS.CURRENT" | cut -d' ' -f4)" = 6 ] && press_and_wait "darker" 610 BRIGHTNESS.CURRENT
        press_and_wait "a click on the middle of the brightness track" 745 BRIGHTNESS.CURRENT
        [ "$(rpc "get BRIGHTNESS.CURRENT" | cut -d' ' -f4)" = 6 ] || fail "the middle of the brightness track is not 6"
    fi
    viewer_log | grep -q 'KeepAlive fail' && fail "a false loss: $(viewer_log | grep 'KeepAlive fail' | head -n1)"
    [ $round = 1 ] && shot 04-controls-pressed
    # The next round once the camera has closed the idle probe again and the viewer has made it again.
    seen=$(viewer_log | grep -c 'Probe connection closed')
    made_again() { [ "$(viewer_log | grep -c 'Probe connection closed')" -gt "$seen" ]; }
    wait_for 90 "the idle probe closed by the camera and made again (after round $round)" made_again
done
closes=$(viewer_log | grep -c 'Probe connection closed')
say "$total_presses presses in $((SECONDS - connected_at)) s, every one reaching the camera"
say "probe connection closed by the camera and made again: $closes times; keep-alive losses: $(viewer_log | grep -c 'KeepAlive fail')"

# The camera's RTSP server ends: the picture stops, is marked, and the bar says the camera cannot be reached.
for p in $(ip netns pids "$PXG_NETNS_CAMERA"); do
    grep -q pxg-simrtsp "/proc/$p/cmdline" 2>/dev/null && kill -TERM "$p"
done
ended_at=$SECONDS
# The stream's own time-out, or the probe finding the camera gone first, which ends the stream.
stream_ended() { viewer_log | grep -q 'rtsp error!!!\|rtsp camera lost'; }
wait_for 30 "the stream's end seen by the viewer" stream_ended
# The mark is a dark red band across the top of the picture.
mark_shown() { [ "$(mean_now 1920x80+0+5 | awk '{print ($1 > 110 && $2 < 60 && $3 < 60)}')" = 1 ]; }
wait_for 30 "the mark on the last picture" mark_shown
say "the mark shown $((SECONDS - ended_at)) s after the RTSP server ended"
shot 05-stream-ended-mark
camera_lost() { viewer_log | grep -q 'KeepAlive fail'; }
wait_for 30 "the keep-alive finding the camera gone" camera_lost
wait_for 30 "the camera-control bar's notice" bar_notice_shown
say "the bar's notice shown $((SECONDS - ended_at)) s after the RTSP server ended"
shot 06-camera-lost
# Zoom in and autofocus on the notice, then the rotate button beside it: once the rotate button shows it was
# pressed, the two presses before it have been handled, and neither may have reached the camera.
before=$(requests)
rotate_button=$(mean_now 40x40+$((bx + 10))+$((by + 20)))
press_bar 440
press_bar 525
press_bar 30
rotate_pressed() { [ "$(mean_now 40x40+$((bx + 10))+$((by + 20)))" != "$rotate_button" ]; }
wait_for 30 "the rotate button pressed after zoom and autofocus on the notice" rotate_pressed
[ "$(requests)" = "$before" ] || fail "a press reached a camera that was lost"
shot 07-lost-pressed
end_viewer "the viewer ends after SIGTERM"
no_page_errors
say "passed"
