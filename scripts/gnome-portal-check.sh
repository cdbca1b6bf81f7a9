#!/usr/bin/env bash
# Opt-in check of the Wayland grabs on Debian 12's own desktop: headless GNOME Shell 43 on Wayland with
# xdg-desktop-portal-gnome and PipeWire. Not in the test command: GNOME needs about 110 packages. They go into a
# throwaway Debian 12 root (mmdebstrap, cached under ${XDG_CACHE_HOME:-~/.cache}/pxg-gnome-check), so nothing is
# installed on this machine. Needs root (mmdebstrap, namespaces) and a built tree.
#
#   sudo bash scripts/gnome-portal-check.sh [BUILD_DIR]
#
# In the root, as an unprivileged user: a private session bus, PipeWire and WirePlumber, then
# `gnome-shell --headless --wayland --unsafe-mode --virtual-monitor 1920x1080`. The viewer's grabs run in
# build/tests/app/drawing/pxg-gnome-portal-check on GNOME's XWayland, the way the viewer runs there, in phases:
# the screenshot question answered Deny; a new run, asked again and answered Allow; the question left unanswered
# past GNOME's and the viewer's bounds; a capture and recording frames with the picker answered; the picker left
# up for 40 s, then record pressed again (GNOME's back end must live on). Then the installed viewer itself: its
# dial above the board at the start, after a fold and after a recording's picker, pressed with the shell's pointer,
# and the pen's dots on the board where it was pressed; and, in a phase "focus", started through the desktop's
# launcher while a terminal has the focus: the board in front, over the whole monitor, the dial above it, and the
# start and exit filmed in the shell (no window moved once shown, the board painted throughout, gone last). The
# questions are answered as a user would, with the shell's own virtual keyboard (org.gnome.Shell.Eval, which
# --unsafe-mode allows), and are never raised or focused from outside: each must come in front by itself. The probe
# and the session print PASS or FAIL per step; the logs and the screenshots land in $cache/last-run.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
probe=$build/tests/app/drawing/pxg-gnome-portal-check
[ "$(id -u)" = 0 ] || { echo "gnome-portal-check: run as root" >&2; exit 2; }
[ -x "$probe" ] || { echo "gnome-portal-check: build $probe first" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "gnome-portal-check: mmdebstrap is not installed" >&2; exit 2; }

cache=${XDG_CACHE_HOME:-$HOME/.cache}/pxg-gnome-check
mkdir -p "$cache"
base=$cache/bookworm-gnome.tar
work=$(mktemp -d)
trap 'umount -R "$work/root" 2>/dev/null || true; rm -rf "$work"' EXIT

# The viewer's package, for the phase that drives the whole viewer; what it depends on goes into the root.
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/deb/tavo-orvane-suite_*_amd64.deb)
viewer_deps=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/ //g' | grep . | sort -u | tr '\n' ',')

# The probe's libraries, by package, so that it runs in the root as it does here.
libs=$(for l in $(ldd "$probe" | awk '/=>/ {print $3}'); do
    p=$(dpkg -S "$l" 2>/dev/null || dpkg -S "${l#/usr}" 2>/dev/null || dpkg -S "/usr$l" 2>/dev/null || true)
    [ -n "$p" ] && echo "${p%%:*}"
done | sort -u | tr '\n' ',')
pkgs="gnome-shell,xwayland,xdg-desktop-portal,xdg-desktop-portal-gnome,pipewire,wireplumber,dbus,libglib2.0-bin,foot"
pkgs="$pkgs,fonts-liberation2,${libs%,},${viewer_deps%,}"
stamp=$(echo "$pkgs" | md5sum | cut -c1-12)
if [ ! -s "$base" ] || [ "$(cat "$base.pkgs" 2>/dev/null)" != "$stamp" ]; then
    echo "== making the Debian 12 root with GNOME (once; cached)"
    sources=$(bash "$src/scripts/apt-sources.sh")
    mmdebstrap --variant=apt --mode=root --include="$pkgs" --format=tar bookworm "$base.part" "$sources" \
        >"$cache/mmdebstrap.log" 2>&1 || { tail -20 "$cache/mmdebstrap.log"; rm -f "$base.part"; exit 1; }
    mv "$base.part" "$base"
    echo "$stamp" >"$base.pkgs"
fi

root=$work/root
mkdir "$root"
tar -C "$root" -xf "$base"
mkdir -p "$root/check"
cp "$probe" "$root/check/"
cp "$src/scripts/gnome-portal-check-session.sh" "$root/check/"
cp "$deb" "$root/check/viewer.deb"
chroot "$root" dpkg -i /check/viewer.deb >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
chroot "$root" useradd --create-home --shell /bin/bash pxggnome 2>/dev/null || true

echo "== in the root"
rm -rf "$cache/last-run"
mkdir -p "$cache/last-run" "$root/logs"
chmod 777 "$cache/last-run"
rc=0
unshare --mount --pid --fork --propagation private bash -euc '
    r=$1 logs=$2
    mount -t proc proc "$r/proc"
    mount -t sysfs sysfs "$r/sys"
    mount --rbind /dev "$r/dev"
    for d in tmp run; do mount -t tmpfs tmpfs "$r/$d"; done
    chmod 1777 "$r/tmp"
    mkdir -m 1777 "$r/tmp/.X11-unix"
    # WirePlumber watches the seats of logind and ends when it cannot.
    mkdir -p "$r/run/systemd/seats" "$r/run/systemd/sessions" "$r/run/systemd/users"
    mount --bind "$logs" "$r/logs"
    exec chroot "$r" setpriv --reuid=pxggnome --regid=pxggnome --init-groups \
        env -i HOME=/home/pxggnome USER=pxggnome PATH=/usr/bin:/bin PXG_GNOME_KEYS="$3" PXG_PROBE_ANIMATE="$4" \
        PXG_GNOME_PHASES="$5" bash /check/gnome-portal-check-session.sh
' bash "$root" "$cache/last-run" "${PXG_GNOME_KEYS:-}" "${PXG_PROBE_ANIMATE:-}" "${PXG_GNOME_PHASES:-}" || rc=$?
echo "== logs in $cache/last-run"
exit $rc
