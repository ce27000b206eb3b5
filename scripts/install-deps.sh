#!/usr/bin/env bash
# Installs the Debian packages the build needs; quiet and quick when they are all present.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libexiv2-dev exiv2
  libtinyxml-dev zlib1g-dev
  libturbojpeg0-dev libtiff-dev libstb-dev
  unixodbc-dev odbcinst libsqliteodbc
  libgtest-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
