#!/usr/bin/env bash
# Installs what is missing, builds, lays the install root out in build/ovsroot and starts the viewer PixmoorGlint
# on the current X display. Arguments go to the viewer.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
    echo "run.sh: no X display (DISPLAY is not set). Run this from a desktop session, or over 'ssh -X'." >&2
    exit 2
fi

bash scripts/install-deps.sh
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cmake --install build --prefix "$PWD/build/ovsroot" >/dev/null
export TAVO_OVS_ROOT="$PWD/build/ovsroot"
# The web view's sandbox needs user namespaces, which root does not get; as root it has to be off.
if [ "$(id -u)" = 0 ] && [ -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]; then
    echo "run.sh: running as root: the web view's sandbox is turned off for this run." >&2
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec build/ovsroot/PixmoorGlint "$@"
