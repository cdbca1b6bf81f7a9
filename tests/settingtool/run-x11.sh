#!/bin/sh
# Runs one test program on a private X server (Xvfb, 1920 x 1080) with openbox managing its windows and
# xcompmgr compositing them, then stops them again. Usage: run-x11.sh program [arguments]
set -u
work=$(mktemp -d)
xvfb= wm= comp= prog=
trap 'kill $prog $comp $wm $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 143' INT TERM

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$work/display" ]; do
  i=$((i + 1))
  if [ $i -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
    echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
xcompmgr >/dev/null 2>&1 &
comp=$!
# openbox has taken the screen when the root window names its check window.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "openbox did not start" >&2; exit 1; }
  sleep 0.1
done

"$@" &
prog=$!
wait $prog
rc=$?
prog=
exit $rc
