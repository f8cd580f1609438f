#!/usr/bin/env bash
# Formats every C++ file of the repository with its .clang-format. With --verifier, changes
# nothing and fails when a file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format)
if [ "${1:-}" = "--verifier" ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror
else
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" -i
fi
