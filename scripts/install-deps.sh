#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and be tested, and any more
# named as arguments; only what is missing.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev qt6-wayland qt6-gtk-platformtheme qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-zenhei fonts-dseg
  openbox x11-utils x11-xserver-utils weston wmctrl xfwm4 xserver-xorg-core xserver-xorg-video-dummy
  desktop-file-utils appstream lintian mandoc man-db groff-base dpkg-dev file binutils
  locales python3-gi orca python3-pyatspi at-spi2-core dbus xvfb xdotool faketime espeak-ng
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Root installs directly; anyone else through sudo, which keeps no variable of the caller's,
# so the frontend is set inside it.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing: ${missing[*]}" >&2
    echo "Installing them needs root, and sudo is not here: run $0 as root (su -c $0), then this again." >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
