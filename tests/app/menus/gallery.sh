#!/bin/sh
# Runs menu_gallery on the current X display with its own runtime folder; the display has a window manager and a
# compositor, as the viewer's has:
#   tests/fixtures/x11/pxg-x11 --wm -- gallery.sh <menu_gallery> <lang> <out.png> [--check] [--panels]
set -u
runtime=$(mktemp -d)
XDG_RUNTIME_DIR=$runtime "$@"
rc=$?
rm -rf "$runtime"
exit $rc
