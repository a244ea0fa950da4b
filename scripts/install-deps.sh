#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and generates the locales the tests
# switch to. Safe to run again.
# Usage: scripts/install-deps.sh [--fuzz]   (--fuzz: clang and libFuzzer too, for fuzz/run.sh)
set -euo pipefail
pkgs=(
  g++
  cmake
  ninja-build
  ccache
  pkg-config
  python3
  qt6-base-dev
  qt6-serialport-dev
  libsqlite3-dev
  zlib1g-dev
  libqpdf-dev
  qpdf
  libxlsxwriter-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  poppler-utils
  zbar-tools
  locales
  fonts-liberation
  qt6-translations-l10n
)
fuzz_pkgs=(
  clang-16
  libclang-rt-16-dev
)
for arg in "$@"; do
  case "$arg" in
    --fuzz) pkgs+=("${fuzz_pkgs[@]}") ;;
    *) echo "uso: $0 [--fuzz]" >&2; exit 2 ;;
  esac
done
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Amounts must not follow the workstation's decimal separator: the tests run under these locales.
locales_wanted=(pt_BR.UTF-8 de_DE.UTF-8)
generate=0
for l in "${locales_wanted[@]}"; do
  # locale -a spells them in lower case without the dash (pt_BR.utf8).
  short=$(printf '%s' "$l" | sed 's/\.UTF-8$/.utf8/')
  if ! locale -a 2>/dev/null | grep -qx "$short"; then
    # Debian lists them commented out; otherwise the line is added.
    if grep -q "^# *$l UTF-8\$" /etc/locale.gen 2>/dev/null; then
      $SUDO sed -i "s/^# *\($l UTF-8\)\$/\1/" /etc/locale.gen
    elif ! grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    generate=1
  fi
done
if [ "$generate" -eq 1 ]; then
  $SUDO locale-gen
fi
