#!/usr/bin/env bash
# The steps of viewer_e2e.sh on the private X server (DISPLAY set). Positions are those of a 1920 x 1080 screen:
# the dial (300 x 300) rests at (100, 680) beside the side menu.
set -u
shot() { import -window root "$OUT/$1.png"; }
fail() { echo "e2e: $*" >&2; shot failure; kill -TERM "$vpid" 2>/dev/null; exit 1; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
dial() { click $((100 + $1)) $((680 + $2)) "${3:-1}"; } # a point of the dial
# Mean colour of a screen area as "r g b" (0-255).
mean() { convert "$OUT/$1.png" -crop "$2" -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }
dial_open() { dial 150 150; }

content="$HOME/TAVO Orvane Suite"
"$VIEWER" > "$OUT/viewer-stdout.txt" 2>&1 &
vpid=$!
sleep 6
shot 01-started

# Camera mode: with no camera up the drawing view opens the camera list.
dial_open
dial 66 149
dial 224 40 2
for _ in $(seq 20); do
    shot 02-camera-list
    # The list shows the camera's row once discovery has found it: the area under the title is no longer empty.
    [ "$(mean 02-camera-list 840x300+540+400 | awk '{print ($1+$2+$3 < 760)}')" = 1 ] && break
    sleep 1
done
click 880 400 6
shot 03-camera-picture
read -r r g b <<<"$(mean 03-camera-picture 800x400+560+340)"
[ $((r + g + b)) -lt 700 ] || fail "no camera picture in the drawing view ($r $g $b)"

# A pen stroke on the picture.
before=$(mean 03-camera-picture 400x60+700+870)
xdotool mousemove 700 900 mousedown 1
for x in $(seq 720 40 1100); do xdotool mousemove "$x" 900; sleep 0.03; done
xdotool mouseup 1
sleep 1
shot 04-pen-stroke
[ "$(mean 04-pen-stroke 400x60+700+870)" != "$before" ] || fail "the pen stroke left no trace"

# A capture of the whole screen.
dial_open
dial 91 91 3
shot 05-captured
[ -n "$(find "$content" -name '*.jpg' -newer "$OUT/01-started.png" | head -n1)" ] || fail "no capture file"

# A 10 s recording, then SIGTERM while it runs: the file must be finished.
dial_open
dial 91 207 2
shot 06-recording
sleep 10
kill -TERM "$vpid"
for _ in $(seq 300); do kill -0 "$vpid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$vpid" 2>/dev/null && fail "the viewer did not end after SIGTERM"
wait "$vpid"
code=$?
[ "$code" = 0 ] || fail "exit code $code"
avi=$(find "$content" -name '*.avi' | head -n1)
[ -n "$avi" ] || fail "no recording"
ffprobe -v error -show_entries stream=codec_type,codec_name -show_entries format=duration -of default=nw=1 "$avi" \
    > "$OUT/ffprobe.txt" 2>&1 || fail "ffprobe cannot read $avi"
grep -q 'codec_type=video' "$OUT/ffprobe.txt" || fail "no video stream"
grep -q 'codec_type=audio' "$OUT/ffprobe.txt" || fail "no sound stream"
duration=$(sed -n 's/^duration=//p' "$OUT/ffprobe.txt" | cut -d. -f1)
[ "${duration:-0}" -ge 8 ] || fail "recording of ${duration:-?} s"
echo "e2e: passed ($avi, ${duration} s)"
