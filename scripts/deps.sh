#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  ccache  # scripts/consumer_test.sh builds the sources a second time, for add_subdirectory
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libicu-dev libmuparser-dev
  libcsv-dev  # CSV and TSV files as tables of the command line
  qt6-base-dev qt6-l10n-tools fonts-dejavu-core
  libpq-dev postgresql  # PostgreSQL tables; the tests run a server of their own
  libqt6sql6-sqlite  # Qt's SQL models over the sample table (demo, model tests)
  qt6-tools-dev      # the Designer plugin; without it the plugin is skipped
  sqlite3 time  # bench/open_count.sh compares with the sqlite3 command line
  doxygen  # the API reference (cmake --build build --target docs)
  python3  # scripts/doc_snippets.py builds the guides' code (scripts/consumer_test.sh)
)
if [ "${1:-}" = "--sanitize" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
