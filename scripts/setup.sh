#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  nlohmann-json3-dev libcurl4-openssl-dev libzip-dev libsndfile1-dev libpugixml-dev
  libgumbo-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev python3 default-jdk-headless curl
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A JDK from elsewhere is good enough for the Java bridge tests.
if [[ " ${missing[*]} " == *" default-jdk-headless "* ]] && command -v javac >/dev/null; then
  missing=("${missing[@]/default-jdk-headless}")
fi
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sed '/^$/d')
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq || true
  $SUDO apt-get install -y -qq "${missing[@]}"
fi
