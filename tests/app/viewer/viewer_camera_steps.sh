#!/usr/bin/env bash
# A network camera as the teacher sees it, run by viewer_e2e.sh in its set-up (STEPS viewer_camera_steps.sh), on a
# 1920 x 1080 screen: the camera, at zoom 5, connected through the dial and the camera list; the bar's first
# zoom-in sends 6; the camera-setting panel, opened from the side menu once the camera is up, sends Gray,
# Black-and-White and Normal to the camera. Then the camera's link goes down (its end of the pair, in its
# namespace): within 10 s the picture is marked, the bar shows its notice, the panel says the camera is
# disconnected and the camera list shows its row not connected; the link comes back and one press on the row
# brings the picture back, the bar's presses reaching the camera. Screenshots in OUT.
set -u
TEST_NAME=camera
. "$(dirname "$0")/viewer_lib.sh"
: > "$OUT/viewer-stdout.txt"
touch "$WORK/started"

link() { ip -n "$PXG_NETNS_CAMERA" link set "$PXG_NETNS_CAMERA_LINK" "$1"; }
answered() { [ "$(requests)" -ge "$1" ]; }
# The requests the viewer sent to the camera's zoom, as its log tells them.
zoom_requests() { cat "$TMPDIR"/ovs_log*.txt 2>/dev/null | grep -c '"method": "ZOOM"'; }

rpc "set ZOOM.CURRENT 5" > /dev/null
start_viewer
connect_network_camera
shot 03-camera-picture
find_bar

# The bar has asked the camera where it stands (zoom, brightness): the first zoom-in goes on from zoom 5.
wait_for 30 "the bar's values read from the camera" answered 2
before=$(requests)
press_bar 440
reached() { [ "$(requests)" -gt "$before" ]; }
wait_for 15 "the first zoom-in reaching the camera" reached
[ "$(cam_value ZOOM.CURRENT)" = 6 ] || fail "the first zoom-in from zoom 5 sent $(cam_value ZOOM.CURRENT)"
shot 04-first-zoom-in

# The camera-setting panel from the side menu: 720 x 680 beside it, its colour modes at the left.
show_side_menu "for the camera-setting panel"
before=$(requests)
xdotool mousemove 51 578 click 1
panel_shown() { window_list | awk '$2 ~ /^720x680\+/ { found = 1 } END { exit !found }'; }
wait_for 30 "the camera-setting panel" panel_shown
read -r px py < <(window_list | awk '$2 ~ /^720x680\+/ { split($2, g, "+"); print g[2], g[3]; exit }')
# Its resolutions, the current one and the frame rate.
wait_for 30 "the panel's values read from the camera" answered $((before + 3))
wait_for 30 "the panel at rest" at_rest "720x680+$px+$py"
# The header's red words: the camera cannot be reached.
panel_says_lost() { [ "$(mean_now 220x22+$((px + 205))+$((py + 15)) | awk '{print ($1 - $2 > 20)}')" = 1 ]; }
panel_says_lost && fail "the panel says the camera is disconnected while it works"
shot 05-panel
while read -r y mode; do
    xdotool mousemove $((px + 35)) $((py + y)) click 1
    chosen() { [ "$(cam_value MODESET.COLOR)" = "$mode" ]; }
    wait_for 15 "$mode reaching the camera" chosen
done <<'MODES'
358 Gray
426 Black-and-White
323 Normal
MODES
shot 06-panel-choices

# The link goes down: nothing closes, nothing answers. The viewer finds the camera lost within 10 s (its log's
# clock against ours), and the picture, the bar and the panel show it (their looks are read one after the other,
# each read a second or so on a busy machine).
seconds_of() { echo "$1" | awk -F: '{ printf "%.3f", $1 * 3600 + $2 * 60 + $3 }'; }
link down
down_at=$(seconds_of "$(date +%T.%N)")
lost_line() { cat "$TMPDIR"/ovs_log*.txt 2>/dev/null | grep 'KeepAlive fail' | tail -n1; }
wait_for 30 "the camera found lost" eval '[ -n "$(lost_line)" ]'
lost_after=$(awk -v a="$(seconds_of "$(lost_line | cut -d' ' -f1)")" -v b="$down_at" 'BEGIN { printf "%.1f", a - b }')
echo "camera: found lost $lost_after s after its link went down"
awk -v t="$lost_after" 'BEGIN { exit !(t <= 10) }' || fail "found lost $lost_after s after the link went down"
shown_lost() { picture_marked && bar_notice_shown && panel_says_lost; }
wait_for 15 "the picture marked, the bar's notice and the panel's words" shown_lost
shot 07-lost
# A press on the bar sends nothing into the dead link: the rotate button beside it shows the press was taken.
zooms=$(zoom_requests)
rotate_button=$(mean_now 40x40+$((bx + 10))+$((by + 20)))
press_bar 440
press_bar 30
rotate_pressed() { [ "$(mean_now 40x40+$((bx + 10))+$((by + 20)))" != "$rotate_button" ]; }
wait_for 30 "the rotate button pressed after the zoom-in on the notice" rotate_pressed
[ "$(zoom_requests)" = "$zooms" ] || fail "a zoom-in was sent to a camera shown lost"
press_bar 30

# The camera list from the side menu: the camera's row without the check of a connected camera (beside the row's
# start) and without the word "Disconnect" that a connected camera's name has.
LIST=870x450+525+315
show_side_menu "for the camera list"
xdotool mousemove 51 655 click 1
list_shown() { has_window $LIST; }
wait_for 30 "the camera list" list_shown
wait_for 30 "the camera list at rest" settled_from 840x300+540+340 none
unchecked() { [ "$(mean_now 30x30+567+381 | awk '{print ($1 > 240 && $2 > 240 && $3 > 240)}')" = 1 ]; }
row_named() { [ "$(mean_now 600x60+580+370 | awk '{print ($1+$2+$3 < 745)}')" = 1 ]; }
no_disconnect_word() { [ "$(mean_now 80x20+885+385 | awk '{print ($1 > 240 && $2 > 240 && $3 > 240)}')" = 1 ]; }
wait_for 10 "the camera's row, not connected" eval 'row_named && unchecked && no_disconnect_word'
shot 08-list-lost

# The link comes back: one press on the row takes the camera again.
link up
ip -n "$PXG_NETNS_CAMERA" route replace 239.0.0.0/8 dev "$PXG_NETNS_CAMERA_LINK"
before=$(requests)
xdotool mousemove 880 400 click 1
wait_for 30 "the camera list closed by one press on the row" window_gone $LIST
picture_back() { [ "$(bars_now)" = "$BARS" ] && ! picture_marked; }
wait_for 60 "the camera's picture again" picture_back
notice_gone() { ! bar_notice_shown; }
wait_for 30 "the bar's notice gone" notice_gone
wait_for 30 "the bar's values read from the camera again" answered $((before + 2))
before=$(requests)
press_bar 880
wait_for 15 "a press on the bar reaching the camera again" reached
shot 09-taken-again
end_viewer "the viewer ends after SIGTERM"
no_page_errors
echo "camera: passed"
