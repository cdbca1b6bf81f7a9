#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb 1920 x 1080) with the openbox window manager and the xcompmgr
# compositor, then stops all three: x11-session.sh COMMAND [ARGS...]
set -u
cleanup() {
    kill ${comp:-} ${wm:-} 2>/dev/null
    kill ${xvfb:-} 2>/dev/null
}
trap cleanup EXIT
trap 'exit 143' TERM INT
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$displayfile")"
rm -f "$displayfile"
openbox >/dev/null 2>&1 &
wm=$!
xcompmgr >/dev/null 2>&1 &
comp=$!
sleep 0.5
"$@"
exit $?
