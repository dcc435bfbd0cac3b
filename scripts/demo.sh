#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds into build/ and starts the demonstration application.
# Arguments are passed on to the program (for example --screenshot DIR).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh" "$here/build"
bin="$here/build/bin"
if [ -x "$bin/quor-demo" ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    case " $* " in
      *" --screenshot "*) export QT_QPA_PLATFORM=offscreen ;;
      *)
        echo "There is no display to show the window on."
        echo "Take pictures of every page instead:  scripts/demo.sh --screenshot DIR"
        exit 1 ;;
    esac
  fi
  exec "$bin/quor-demo" "$@"
fi
exec "$bin/quor" "$@"
