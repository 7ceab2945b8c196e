#!/usr/bin/env bash
# Redraws resources/cable_well/plan.png and section.png from draw.cpp (needs the Noto Sans CJK
# font for the labels).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../resources/cable_well"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O1 -fPIC "$here/draw.cpp" -o "$work/draw" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$work/draw" "$out"
