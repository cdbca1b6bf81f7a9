#!/bin/sh
# Runs menu_gallery on the current X display with openbox and xcompmgr, as the viewer runs.
#   gallery.sh <menu_gallery> <lang> <out.png> [--check]
# Without a display: xvfb-run -a -s "-screen 0 1920x1080x24" gallery.sh ...
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
xcompmgr >/dev/null 2>&1 &
comp=$!
sleep 1
runtime=$(mktemp -d)
XDG_RUNTIME_DIR=$runtime "$@"
rc=$?
kill "$comp" "$wm" 2>/dev/null
wait "$comp" "$wm" 2>/dev/null
rm -rf "$runtime"
exit $rc
