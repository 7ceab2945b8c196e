#!/usr/bin/env bash
# Redraws resources/pipe_support/type1.png ... type8.png and resources/tray_support/type1.png ...
# type8.png from draw.cpp.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../resources"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O1 -fPIC "$here/draw.cpp" -o "$work/draw" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$out/pipe_support" "$out/tray_support"
"$work/draw" "$out/pipe_support" "$out/tray_support"
