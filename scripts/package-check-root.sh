#!/bin/bash
# Runs inside the throwaway Debian 12 root of scripts/package-check.sh, as the first process of its own PID
# namespace: installs, starts, removes and purges the package, first without udev, then with udev running.
#   package-check-root.sh <package file>
set -euo pipefail
deb=$1
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
pkg=tavo-orvane-suite
fail() { echo "package check FAILED in the root: $*" >&2; exit 1; }
note() { echo "-- root: $*"; }

# Every path of the root but the volatile ones (logs, caches, package manager state, mounts).
snapshot() {
    find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run -o -path /var/tmp \
        -o -path /var/cache -o -path /var/log -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /check \) -prune \
        -o -print | sort
}

# What the package leaves after a purge: no file it owned, nothing of it in dpkg's records, nothing named after it.
check_purged() {
    local owned=$1
    if dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -qv 'not-installed'; then
        fail "dpkg still knows $pkg after the purge"
    fi
    while IFS= read -r f; do
        [ -d "$f" ] && continue
        if [ -e "$f" ] || [ -L "$f" ]; then fail "$f is left after the purge"; fi
    done <"$owned"
    [ ! -e /opt/TAVO ] || fail "/opt/TAVO is left after the purge"
    ls /var/lib/dpkg/info/"$pkg".* >/dev/null 2>&1 && fail "dpkg's files of $pkg are left after the purge"
    local left
    left=$(find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run -o -path /check \
        -o -path /var/cache/apt \) -prune -o \( -iname '*tavo*' -o -iname '*pixmoorglint*' -o -iname '*pxgsettingtool*' \
        -o -iname '*obcameralib*' -o -iname '*srsmanager*' \) -print)
    [ -z "$left" ] || fail "left after the purge: $left"
}

# Starts the installed viewer on its own X server, in network and IPC namespaces of its own (its camera search and
# its single-instance key stay there), waits until its log says the dial is shown, then ends it.
run_viewer() {
    rm -rf /tmp/view && mkdir -m 700 /tmp/view /tmp/view/home /tmp/view/xdg
    unshare --net --ipc bash -euc '
        v=/tmp/view
        export HOME=$v/home XDG_RUNTIME_DIR=$v/xdg XDG_CACHE_HOME=$v/home/.cache XDG_CONFIG_HOME=$v/home/.config TMPDIR=$v
        exec 3>"$v/display"
        Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 >"$v/xvfb.log" 2>&1 &
        xvfb=$!
        exec 3>&-
        for _ in $(seq 300); do [ -s "$v/display" ] && break; sleep 0.1; done
        [ -s "$v/display" ] || { cat "$v/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
        export DISPLAY=:$(cat "$v/display")
        export QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=xcb
        cd /
        /opt/TAVO/OVS/PixmoorGlint >"$v/viewer.out" 2>&1 &
        viewer=$!
        shown=0
        for _ in $(seq 1800); do
            if grep -q "PixmoorGlint: the dial is shown" "$v/ovs_log1.txt" 2>/dev/null; then shown=1; break; fi
            kill -0 $viewer 2>/dev/null || break
            sleep 0.1
        done
        kill -TERM $viewer 2>/dev/null || true
        for _ in $(seq 300); do kill -0 $viewer 2>/dev/null || break; sleep 0.1; done
        kill -KILL $viewer 2>/dev/null || true
        kill $xvfb 2>/dev/null || true
        if [ $shown != 1 ]; then
            echo "the viewer did not show its dial; its log:" >&2
            cat "$v/ovs_log1.txt" "$v/viewer.out" >&2 2>/dev/null || true
            exit 1
        fi
        if grep -h "QObject::connect" "$v/ovs_log1.txt" "$v/viewer.out"; then
            echo "the viewer logs a failed connection" >&2; exit 1
        fi
    ' || fail "the installed viewer"
    note "the viewer showed its dial"
}

check_installed() {
    dpkg-query -W -f='${Status}\n' "$pkg" | grep -qx 'install ok installed' || fail "$pkg is not installed"
    for f in /usr/lib/udev/rules.d/60-tavo-vendor-usb.rules /usr/share/applications/tavo-pixmoorglint.desktop \
             /usr/share/icons/hicolor/48x48/apps/pixmoorglint.png /opt/TAVO/OVS/PixmoorGlint; do
        [ -f "$f" ] && [ ! -L "$f" ] || fail "$f is not installed as a file"
        dpkg -S "$f" >/dev/null || fail "$f is not owned by the package"
    done
    [ ! -e /etc/udev/rules.d ] || [ -z "$(ls -A /etc/udev/rules.d)" ] || fail "the package wrote /etc/udev/rules.d"
}

remove_and_purge() {
    dpkg -L "$pkg" >/tmp/owned
    apt-get remove -y -q "$pkg" >/tmp/remove.log 2>&1 || { cat /tmp/remove.log; fail "apt-get remove"; }
    [ ! -e /opt/TAVO/OVS/PixmoorGlint ] || fail "the viewer is left after the removal"
    # apt no longer knows a removed package that came from a file: dpkg purges it.
    dpkg --purge "$pkg" >/tmp/purge.log 2>&1 || { cat /tmp/purge.log; fail "dpkg --purge"; }
    check_purged /tmp/owned
}

note "apt-get update"
apt-get update -q >/tmp/update.log 2>&1 || { cat /tmp/update.log; fail "apt-get update"; }

# --- without udev: the package and what it needs, from the registry, as a new user would
command -v udevadm >/dev/null && fail "the base root has udev"
note "install without udev"
apt-get install -y -q --no-install-recommends "$deb" >/tmp/install.log 2>&1 || { tail -30 /tmp/install.log; fail "apt-get install"; }
check_installed
run_viewer
remove_and_purge
note "removed and purged without udev"

# --- with udev running (in a network namespace of its own, so it hears no device of this machine). udevadm is
# wrapped to log how the package's scripts call it.
note "install udev"
apt-get install -y -q --no-install-recommends udev >/tmp/udev.log 2>&1 || { tail -30 /tmp/udev.log; fail "installing udev"; }
mkdir -p /usr/local/sbin
cat >/usr/local/sbin/udevadm <<'EOF'
#!/bin/sh
echo "$*" >>/tmp/udevadm.calls
exec /usr/bin/udevadm "$@"
EOF
chmod 755 /usr/local/sbin/udevadm
unshare --net /lib/systemd/systemd-udevd --daemon >/tmp/udevd.log 2>&1 || { cat /tmp/udevd.log; fail "starting udevd"; }
for _ in $(seq 300); do [ -S /run/udev/control ] && break; sleep 0.1; done
[ -S /run/udev/control ] || fail "udevd did not start"
/usr/bin/udevadm control --ping || fail "udevd does not answer"
rm -f /tmp/udevadm.calls

before=$(snapshot)
note "install with udev"
# apt runs dpkg with a PATH of its own: the wrapper's folder goes in front.
apt-get install -y -q --no-install-recommends -o DPkg::Path="$PATH" "$deb" >/tmp/install.log 2>&1 || { tail -30 /tmp/install.log; fail "apt-get install"; }
check_installed
expected=$'control --reload\ntrigger --action=add --parent-match=/sys/bus/usb/devices/1-1'
[ "$(cat /tmp/udevadm.calls 2>/dev/null)" = "$expected" ] ||
    fail "the post-install called udevadm as: $(cat /tmp/udevadm.calls 2>/dev/null) (expected: $expected)"
/usr/bin/udevadm control --ping || fail "udevd stopped answering"
run_viewer
remove_and_purge
rm -f /usr/local/sbin/udevadm
after=$(snapshot)
diff <(echo "$before" | grep -v '^/usr/local/sbin/udevadm$') <(echo "$after") || fail "the root differs after the purge"
note "removed and purged with udev: the root is as before"
