#!/usr/bin/env bash
# The whole viewer against the simulated network camera, run by pxg-netns (viewer and camera namespaces):
#   viewer_e2e.sh VIEWER SIMNETCAM SIMRTSP X11RUNNER OVSROOT OUTDIR [STEPS]
# The camera namespace serves discovery, JSON-RPC and an RTSP stream on 554; the viewer runs on a private X
# server with openbox and xcompmgr and a private sound server. Steps, each with a screenshot in OUTDIR:
# camera mode opens the camera list, a click connects the camera, its picture shows, a pen stroke, a capture,
# a 10 s recording, and SIGTERM during the recording leaves a finished file (ffprobe: video and sound).
# Then the viewer starts again after its end and after a kill. STEPS names another steps script of this folder
# to run in the same set-up (viewer_session_steps.sh: a lesson with the camera's controls).
set -u
if ! command -v pulseaudio >/dev/null 2>&1; then
    echo "e2e: skipped, pulseaudio is not installed (PipeWire serves this desktop's sound)" >&2
    exit 77
fi
viewer=$1 simnetcam=$2 simrtsp=$3 x11runner=$4 ovsroot=$5 out=$6 steps=${7:-viewer_e2e_steps.sh}
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

cam() { ip netns exec "$PXG_NETNS_CAMERA" "$@"; }
wait_line() { # file text seconds
    for _ in $(seq $(( $3 * 10 ))); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
    echo "e2e: no '$2' in $1" >&2; return 1
}

# Both simulators end at the end of their input: it stays open.
(sleep $((600 + ${SESSION_SECONDS:-0})) | cam "$simrtsp" --port 554 --size 1280x720 --fps 15 > "$work/rtsp.txt" 2>&1) &
pids+=($!)
wait_line "$work/rtsp.txt" ready 60 || exit 1
# The probe answers on another port: the viewer's connect to 554 reaches the RTSP server.
# It ends at "quit" on its input, and a crash or a sanitizer's report at its end fails the test.
mkfifo "$work/netcam.in"
cam "$simnetcam" --probe-port 5554 < "$work/netcam.in" > "$work/netcam.txt" 2>&1 &
netcam=$!
pids+=($netcam)
exec 7> "$work/netcam.in"
wait_line "$work/netcam.txt" ready 60 || exit 1

export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" TMPDIR="$work/tmp"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-native-protocol-unix \
    -L "module-null-sink sink_name=out" -L "module-sine-source source_name=sine" > "$work/pulse.txt" 2>&1 &
pids+=($!)
wait_socket() {
    for _ in $(seq 300); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && return 0; sleep 0.1; done
    echo "e2e: the sound server did not start" >&2; cat "$work/pulse.txt" >&2; return 1
}
wait_socket || exit 1
export TAVO_OVS_ROOT="$ovsroot" QTWEBENGINE_DISABLE_SANDBOX=1 OUT="$out" VIEWER="$viewer" WORK="$work"
export PXG_ENVWATCH_LOG="$work/envwatch.txt" PXG_ENVWATCH_PROGRAM="$(basename "$viewer")"
"$x11runner" --wm -- bash "$(dirname "$0")/$steps"
rc=$?
cp "$TMPDIR"/ovs_log*.txt "$out/" 2>/dev/null
echo quit >&7
exec 7>&-
wait "$netcam"
cam_rc=$?
cp "$work/netcam.txt" "$out/"
if [ "$cam_rc" != 0 ]; then
    echo "e2e: the simulated camera ended with status $cam_rc (its output: $out/netcam.txt)" >&2
    [ "$rc" = 0 ] && rc=1
fi
exit $rc
