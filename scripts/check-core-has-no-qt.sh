#!/usr/bin/env bash
# The core libraries are tested headless and used by the command-line tools:
# they must never include Qt.
set -euo pipefail
cd "$(dirname "$0")/.."

# A folder's Qt part, where it has one, lives in its ui/ subfolder, which is not checked.
core_folders=(common imaging font-editor/model font-editor/import font-editor/editing font-editor/accessories/core
              skin-format skin-controls/core skin-editor/core skin-editor/files skin-editor/settings
              skin-editor/regions skin-editor/checker preview-link)
existing=()
for f in "${core_folders[@]}"; do [ -d "$f" ] && existing+=("$f"); done

if hits=$(grep -rnE --exclude-dir=ui '^\s*#\s*include\s*[<"]Q' "${existing[@]}"); then
  echo "Qt included in a core folder:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "core folders are free of Qt: ${existing[*]}"
