#!/usr/bin/env bash
# Installs the Debian packages Orbelun builds and runs with, only when missing.
set -euo pipefail
PKGS=(g++ cmake ninja-build ccache qt6-base-dev libsqlite3-dev libgtest-dev
      libgmock-dev libbenchmark-dev libxlsxwriter-dev fonts-dejavu-core
      fonts-liberation2 xvfb xauth)
missing=()
for p in "${PKGS[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
