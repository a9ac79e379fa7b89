#!/usr/bin/env bash
# Installs the Debian packages Orbelun builds and runs with, only when missing.
set -euo pipefail
PKGS=(g++ cmake ninja-build ccache qt6-base-dev libsqlite3-dev libgtest-dev
      libgmock-dev libbenchmark-dev libxlsxwriter-dev fonts-dejavu-core
      fonts-liberation2 xvfb xauth locales unrtf poppler-utils python3-openpyxl
      iso-codes qt6-translations-l10n desktop-file-utils
      python3-ephem libxcb1-dev)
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
# The number readers are tested under a Czech locale (decimal comma).
if ! grep -qix 'cs_CZ\.utf-\?8' <<<"$(locale -a 2>/dev/null || true)"; then
  echo "Generating locale cs_CZ.UTF-8"
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO=sudo
  if [[ -f /etc/locale.gen ]]; then
    $SUDO sed -i 's/^# *\(cs_CZ\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  fi
  $SUDO localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
fi
