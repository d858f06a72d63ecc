#!/usr/bin/env bash
# The windowed game under Xvfb (Mesa's software rasteriser): frame times of a run in progress at
# the default window size, at the phone's own size (1080x1920) and at 1280x720, start-up time to
# the first drawn frame and peak memory. One JSON line per size.
# Usage: bench/window-stats.sh [BUILD_DIR] [low|medium|high] [SIZE...]
# (default build/release and every size; without a level the game measures and picks one as on a
# first start)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
shift || true
level=""
case "${1:-}" in
  low|medium|high) level="$1"; shift ;;
esac
case "$level" in
  "") quality="" ;;
  low) quality=0 ;;
  medium) quality=1 ;;
  high) quality=2 ;;
esac
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x1920 1280x720)
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
for size in "${sizes[@]}"; do
  rm -rf "$profile/p" "$profile/cloud"
  # A player who has swum the first map (a new player's menu leads there first), so the window
  # measures an endless run. The graphics level is then set, or left for the window to pick.
  "$build/marevo" --headless --bot --mode campaign --map 1 --profile "$profile/p" --cloud "$profile/cloud" \
    >/dev/null 2>&1
  if [ -n "$quality" ]; then
    sqlite3 "$profile/p/preferences.sqlite" \
      "INSERT OR REPLACE INTO prefs VALUES ('graphicsQuality', 0, $quality, NULL, NULL);"
  else
    sqlite3 "$profile/p/preferences.sqlite" "DELETE FROM prefs WHERE key = 'graphicsQuality';"
  fi
  line=$(xvfb-run -a -s "-screen 0 2048x2048x24" "$build/marevo" --bot --frames 1200 --window "$size" --stats \
    --profile "$profile/p" --cloud "$profile/cloud" 2>/dev/null | tail -n 1)
  echo "{\"window\":\"$size\"${level:+,\"level\":\"$level\"},${line#\{}"
done
