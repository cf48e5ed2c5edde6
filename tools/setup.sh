#!/bin/bash
# Installs what a fresh Debian 12 machine lacks to build, play and test the game.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config \
  libgtest-dev libbenchmark-dev \
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libenet-dev \
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev \
  fonts-nanum xvfb xauth libxtst6 python3 >/dev/null
