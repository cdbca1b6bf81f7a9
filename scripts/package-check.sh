#!/usr/bin/env bash
# Checks the Debian package made from a build:
#  - cpack makes the package and its debug-symbol package;
#  - lintian reports no error or warning on either (the install root in /opt is overridden);
#  - every program and library is stripped, hardened (hardening-check) and has its symbols in the .ddeb;
#  - in a throwaway Debian 12 root: installed with apt-get and no udev, the viewer started under its own Xvfb
#    until its log says the dial is shown, removed and purged with nothing left; then again with udev running,
#    where the post-install reloads the rules and triggers only the maker's devices.
#
#   scripts/package-check.sh [build dir]      (as root; the build dir must be built)
#
# The base root (Debian 12 minbase and Xvfb, from this machine's apt sources) is cached as a tarball, and the
# packages apt downloads are kept, under ${XDG_CACHE_HOME:-~/.cache}/pxg-package-check; both are made from
# nothing when missing. Everything else lives in a temporary folder, in private mount, PID and (for udev, X and
# the viewer) network namespaces, which end with the script.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(realpath "${1:-build}")

if [ "$(id -u)" -ne 0 ]; then
    echo "package check: needs root (chroot, namespaces); skipped" >&2
    exit 0
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}/pxg-package-check
base=$cache/bookworm-minbase-xvfb.tar
mkdir -p "$cache/archives/partial"
work=$(mktemp -d /var/tmp/pxg-package-check.XXXXXX)
trap 'rm -rf "$work"' EXIT
start=$SECONDS
step() { echo "-- package check: $* ($((SECONDS - start)) s)"; }
fail() { echo "package check FAILED: $*" >&2; exit 1; }

# --- the package
step "cpack"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/tavo-orvane-suite_*_amd64.deb)
ddeb=$(ls "$work"/out/tavo-orvane-suite-dbgsym_*_amd64.ddeb)
dpkg-deb -I "$deb" control
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' >"$work/contents"
for f in ./usr/lib/udev/rules.d/60-tavo-vendor-usb.rules ./usr/lib/udev/rules.d/70-tavo-shortcut.rules \
         ./usr/lib/udev/rules.d/61-tavo-ob9.rules ./usr/lib/udev/rules.d/61-tavo-trx5.rules \
         ./usr/share/applications/tavo-pixmoorglint.desktop ./usr/share/applications/tavo-pxgsettingtool.desktop \
         ./usr/share/icons/hicolor/48x48/apps/pixmoorglint.png ./usr/share/doc/tavo-orvane-suite/copyright \
         ./usr/share/doc/tavo-orvane-suite/changelog.gz ./opt/TAVO/OVS/PixmoorGlint ./opt/TAVO/OVS/PXGSettingTool; do
    grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done
# Both programs load Qt's own catalogues for the texts of Qt's dialogs and buttons.
dpkg-deb -f "$deb" Depends | grep -qw qttranslations5-l10n || fail "the package does not depend on qttranslations5-l10n"
# The viewer opens recordings through gio.
dpkg-deb -f "$deb" Depends | grep -qw libglib2.0-bin || fail "the package does not depend on libglib2.0-bin"

step "lintian"
lintian --fail-on none --show-overrides --tag-display-limit 0 "$deb" "$ddeb" >"$work/lintian.log" || fail "lintian"
grep -v '^[NO]: ' "$work/lintian.log" || true
grep -q '^O: .*dir-or-file-in-opt' "$work/lintian.log" || fail "the lintian override for /opt was not used"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi

step "stripped, hardened, symbols apart"
mkdir "$work/deb" "$work/ddeb"
dpkg-deb -x "$deb" "$work/deb"
dpkg-deb -x "$ddeb" "$work/ddeb"
elves=0
while IFS= read -r -d '' f; do
    file -b "$f" | grep -q '^ELF' || continue
    elves=$((elves + 1))
    file -b "$f" | grep -q ', stripped' || fail "${f#"$work"/deb} is not stripped"
    # Debian 12's set (control-flow protection came later). A program whose fortifiable calls all have sizes the
    # compiler cannot know has nothing to fortify: the compile commands below show fortification was on.
    if ! hardening-check --nocfprotection "$f" >"$work/hardening"; then
        cat "$work/hardening"
        grep -v -e ': yes' -e '^/' -e ': unknown' -e '(ignored)' "$work/hardening" |
            grep -qvxF ' Fortify Source functions: no, only unprotected functions found!' &&
            fail "${f#"$work"/deb} is not hardened"
    fi
    id=$(readelf -n "$f" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
    [ -n "$id" ] && [ -s "$work/ddeb/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
        fail "no debug symbols for ${f#"$work"/deb} in the .ddeb"
done < <(find "$work/deb" -type f -print0)
[ "$elves" -ge 6 ] || fail "only $elves binaries in the package"

# Every object of the build was compiled with the hardening flags.
python3 - "$build/compile_commands.json" <<'EOF'
import json, sys
need = ["-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-Wformat", "-Werror=format-security", "-O2"]
entries = json.load(open(sys.argv[1]))
bad = [e["file"] for e in entries if not all(flag in e["command"].split() for flag in need)]
if not entries or bad:
    sys.exit("compiled without the hardening flags: " + " ".join(bad[:10]))
print(f"{len(entries)} objects compiled with {' '.join(need)}")
EOF

# --- the Debian 12 root
if [ ! -s "$base" ]; then
    step "making the base root (Debian 12 minbase and Xvfb)"
    sources=$(bash scripts/apt-sources.sh)
    mmdebstrap --variant=minbase --mode=root --include=xvfb --format=tar bookworm "$base.part" "$sources" \
        >"$work/mmdebstrap.log" 2>&1 || { tail -20 "$work/mmdebstrap.log"; rm -f "$base.part"; fail "mmdebstrap"; }
    mv "$base.part" "$base"
fi
step "unpacking the root"
root=$work/root
mkdir "$root"
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No services start in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
mkdir "$root/check"
cp "$deb" "$root/check/"
cp "$src/scripts/package-check-root.sh" "$root/check/"

# Private mounts and PIDs: the in-root script is the namespace's first process, chrooted (so that udev's tools
# see a plain system, not a chroot), and whatever it starts ends with it.
# The kept packages serve one check at a time (apt locks them): a check beside this one on the machine waits.
exec 9>"$cache/archives.lock"
flock 9
step "in the root"
unshare --mount --pid --fork --propagation private bash -euc '
    r=$1 archives=$2
    mount -t proc proc "$r/proc"
    mount -t sysfs sysfs "$r/sys"
    for d in tmp run dev/shm; do mount -t tmpfs tmpfs "$r/$d"; done
    chmod 1777 "$r/tmp"
    mount --bind "$archives" "$r/var/cache/apt/archives"
    # A USB bus of two devices: one of the maker (09a1), one not.
    mount -t tmpfs tmpfs "$r/sys/bus"
    mkdir -p "$r/sys/bus/usb/devices/1-1" "$r/sys/bus/usb/devices/1-2" "$r/sys/bus/usb/devices/1-1:1.0"
    echo 09a1 >"$r/sys/bus/usb/devices/1-1/idVendor"
    echo 1d6b >"$r/sys/bus/usb/devices/1-2/idVendor"
    exec chroot "$r" /bin/bash /check/package-check-root.sh /check/'"$(basename "$deb")"'
' bash "$root" "$cache/archives" || fail "in the Debian 12 root"
step "passed"
