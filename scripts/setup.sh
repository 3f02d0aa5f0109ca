#!/usr/bin/env bash
# Brings a fresh Debian 12 machine to a built editor: missing Debian packages, Node.js, the npm
# dependencies, the interface bundle and then the host. Cheap when everything is in place.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config clang-format libepoxy-dev
  libwebkit2gtk-4.1-dev libboost-dev nlohmann-json3-dev libbrotli-dev brotli
  libgtest-dev libssl-dev libcurl4-openssl-dev ca-certificates
  xvfb xauth x11-utils xdotool imagemagick pngcheck gifsicle tiled python3-psd-tools chromium webkit2gtk-driver
  # The web view's H.264 encoder comes from GStreamer's ugly and bad plugins; tests read videos with ffprobe.
  gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad ffmpeg
  # Installing as a desktop program: the checks and caches of desktop entries and document types, and
  # the desktop's own opener, which the install test opens a document through.
  desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin
)

if ! dpkg -s "${packages[@]}" >/dev/null 2>&1; then
  echo "setup: installing missing Debian packages"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}"
fi

# A Node.js of at least 20.19: the machine's own, else one the script puts into .cache/node.
scripts/ensure-node.sh
export PATH="$PWD/.cache/node/bin:$PATH"

# npm ci only when the lock file changed since the last install.
stamp=node_modules/.ulo-lock-stamp
lock_sum=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ]; then
  echo "setup: npm ci"
  npm ci --no-audit --no-fund --loglevel=error
  echo "$lock_sum" > "$stamp"
fi

echo "setup: building the interface"
node_modules/.bin/vite build --logLevel warn

echo "setup: building the host"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C build --quiet 2>/dev/null || ninja -C build
