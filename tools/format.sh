#!/usr/bin/env bash
# Formats the C++ sources with the tree's .clang-format.
#   tools/format.sh          rewrites every tracked .cpp and .h in place
#   tools/format.sh --check  changes nothing; lists the files that are not formatted and fails
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (tools/setup-debian.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    bad=0
    for f in "${files[@]}"; do
        if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
            echo "not formatted: $f"
            bad=1
        fi
    done
    exit "$bad"
fi
clang-format -i "${files[@]}"
