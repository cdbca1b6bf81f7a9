#!/usr/bin/env bash
# A press on the board while the dial is open, on the whole viewer on a private X server with openbox and
# xcompmgr (run by pxg-x11 --wm):
#   viewer_fold.sh VIEWER OVSROOT OUTDIR
# The press folds the dial and, as every press on the board, reaches the whiteboard page: with the pen, a dot.
# A row "menu" does the same with the recording settings open, which the press closes.
set -u
TEST_NAME=fold
. "$(dirname "$0")/viewer_lib.sh"
viewer_script_start "$@"

side_menu_shown() { windows | grep -q '^92x1080+[0-9]*+0$'; }
window_count() { windows | wc -l; }
has_windows() { [ "$(window_count)" -ge "$1" ]; }
has_no_more_windows() { [ "$(window_count)" -le "$1" ]; }
# A 40 x 40 square of the board around a point.
around() { echo "40x40+$(($1 - 20))+$(($2 - 20))"; }
dot_at() { [ "$(mean_now "$(around "$1" "$2")")" != "${board[$1,$2]}" ]; }
declare -A board

start_viewer
n=0
while read -r before x y; do
    n=$((n + 1))
    board[$x,$y]=$(mean_now "$(around "$x" "$y")")
    if [ "$before" = menu ]; then
        xdotool mousemove 600 500 mousemove 2 500
        wait_for 30 "the side menu shown ($n)" side_menu_shown
        wait_for 30 "the side menu at rest ($n)" at_rest 100x1080+0+0
        count=$(window_count)
        xdotool mousemove 45 270 click 1
        wait_for 30 "the recording settings shown ($n)" has_windows $((count + 1))
    fi
    open_dial "before press $n"
    xdotool mousemove "$x" "$y" click 1
    wait_for 30 "the dial folded by the press on the board ($n)" dial_folded_at_rest
    wait_for 30 "the folded dial above the board ($n)" dial_above_board
    [ "$before" = menu ] && wait_for 30 "the recording settings closed ($n)" has_no_more_windows "$count"
    wait_for 30 "the press drawn on the board ($n)" dot_at "$x" "$y"
    shot "$n-$before-folded"
done <<'ROWS'
dial 1000 400
menu 1200 600
ROWS
end_viewer "the viewer ends after SIGTERM"
no_page_errors
echo "fold: passed"
