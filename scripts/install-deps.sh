#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the viewer need.
# Runs apt-get only when something is missing; works as root or through sudo.
set -euo pipefail

PKGS=(
  # build
  cmake ninja-build g++ ccache pkg-config
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtdeclarative5-dev-tools
  qtquickcontrols2-5-dev qtmultimedia5-dev qtwebengine5-dev qttools5-dev-tools libqt5svg5-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libusb-1.0-0-dev libhidapi-dev libudev-dev libturbojpeg0-dev libjpeg-dev linux-libc-dev
  libgtest-dev libbenchmark-dev libpipewire-0.3-dev libxcb1-dev
  # run
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
  qml-module-qtquick-layouts qml-module-qtqml-models2 qml-module-qt-labs-folderlistmodel
  qml-module-qtwebengine qml-module-qtmultimedia libqt5multimedia5-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad qttranslations5-l10n libglib2.0-bin
  # test
  sway xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk grim pipewire wireplumber foot
  xvfb xauth openbox xcompmgr xdotool imagemagick dbus dbus-x11 ffmpeg
  libgstrtspserver-1.0-dev gir1.2-gst-rtsp-server-1.0 python3-gi gstreamer1.0-plugins-ugly
  qml-module-qttest iproute2 libjpeg-turbo-progs clang-14 libclang-rt-14-dev clang-format-14 x11-utils
  umockdev libumockdev-dev gir1.2-umockdev-1.0 e2fsprogs
  # the package check: cpack's tools, lintian, hardening-check (devscripts), the Debian 12 root
  dpkg-dev file binutils lintian devscripts mmdebstrap
  # fonts and the picture generator
  fonts-liberation2 fonts-noto-cjk python3-pil
)

# PulseAudio is the tests' private sound server. It conflicts with PipeWire's sound packages (pipewire-alsa says
# so; pipewire-pulse serves the same socket), so a desktop whose sound goes through PipeWire is left as it is and
# the tests that need PulseAudio skip there.
if dpkg-query -W -f='${Status}\n' pipewire-audio pipewire-alsa pipewire-pulse 2>/dev/null \
  | grep -q "install ok installed"; then
  echo "install-deps: PipeWire serves this machine's sound; pulseaudio is not installed, the tests that need it skip" >&2
else
  PKGS+=(pulseaudio)
fi

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
