#!/usr/bin/env bash
# Redraws the program's pictures under resources/ (banner, QR code, search button, icon and the
# image lists). The pictures are committed; run this only after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S tools/artwork -B build/artwork -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/artwork
build/artwork/make_artwork resources
