#!/usr/bin/env bash
# Rebuilds every sheet under assets/ from the drawing scripts in art/sources/.
# Needs rsvg-convert and Debian's python3 with PIL; the game build needs neither.
set -euo pipefail
exec /usr/bin/python3 "$(cd "$(dirname "$0")" && pwd)/build.py" "$@"
