#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Idempotent and quiet: packages already present are not touched.
set -euo pipefail

# locales: the hu_HU.UTF-8 locale that the tests run in.
# fpc: only the differential tests of the script engine compare with it; the program never uses it.
# openbox, x11-utils (xprop), libxcb1-dev: the window tests run under a window manager that draws
# frames and ask the X server where the frames are.
PACKAGES=(
  build-essential g++ cmake ninja-build ccache pkg-config git python3
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev libqt6opengl6-dev
  qt6-translations-l10n libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libpugixml-dev nlohmann-json3-dev libzip-dev zlib1g-dev libdeflate-dev libjpeg-dev
  libsqlite3-dev libpolyclipping-dev libssl-dev libcurl4-openssl-dev
  libpcre2-dev libicu-dev libfmt-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  libgeos-dev libgdal-dev gdal-bin libtiff-dev python3-ezdxf python3-shapely shapelib sqlite3 libcgal-dev
  xvfb xauth xdotool fonts-liberation2 fonts-dejavu-core fonts-noto-color-emoji
  openbox x11-utils libxcb1-dev
  # The window tests under two more window managers; xfwm4 runs on a session bus of its own. (The
  # program links libxcb too: it asks the window manager for a window's frame before mapping it.)
  icewm xfwm4 dbus-daemon
  libxml2-utils librsvg2-bin emf2svg pngcheck unzip time
  qt6-wayland weston x11-apps netpbm
  clang libclang-rt-14-dev
  libproj-dev proj-bin
  # A fourth window manager, and an X server whose monitors come and go (the dummy video driver's
  # RandR outputs, switched with xrandr) for the windows' places on two monitors.
  fluxbox xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # (the tests read the monitors from RandR)
  libxcb-randr0-dev
  # The Hungarian keyboard layout set on the virtual X server; the keys come through XTEST (xdotool).
  x11-xkb-utils
  # USB sticks as users carry maps on them: exFAT and FAT file systems mounted through FUSE.
  exfatprogs exfat-fuse dosfstools fusefat fuse3
  # A project folder on an office file server: an sshd and an SMB server of the test's own on
  # loopback, mounted through sshfs and smbnetfs; a PC clock that differs from the disk's (faketime).
  openssh-server openssh-client sshfs samba smbclient smbnetfs faketime
  fpc
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The tests run as on a surveyor's desktop, in the Hungarian locale.
need_locale=true
installed_locales=$(locale -a 2>/dev/null || true)
grep -qix 'hu_HU\.utf-\?8' <<<"$installed_locales" && need_locale=false
[ ${#missing[@]} -eq 0 ] && ! $need_locale && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  wanted="${missing[*]}"
  $need_locale && wanted="$wanted (and the locale hu_HU.UTF-8)"
  command -v sudo >/dev/null || { echo "setup: root or sudo is needed to install: $wanted" >&2; exit 1; }
  SUDO="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if $need_locale; then
  grep -qx 'hu_HU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'hu_HU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
