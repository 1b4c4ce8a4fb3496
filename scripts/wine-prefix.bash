# Sourced by scripts/test: makes the Windows pass's Wine prefix and sees that it is whole.
# wineboot can end, its failure unsaid, leaving a prefix without its system files (seen on a busy
# machine just after Wine was installed); every Windows program then fails to start. Such a prefix
# is removed and made once more, and if that too is not whole the pass ends saying so.

# True when the prefix holds the system library every program loads first.
wine_prefix_whole() {
  [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]
}

# Makes $WINEPREFIX with wine64 (its program, $1) under a wineserver kept running, as the suite's
# programs share one; returns 1, having said why, where no whole prefix could be made.
make_wine_prefix() {
  local wine64="$1" attempt
  for attempt in 1 2; do
    if [ "$attempt" = 2 ]; then
      echo "test: Wine's prefix $WINEPREFIX is not whole (no drive_c/windows/system32/kernel32.dll);" \
        "making it once more" >&2
      # The server of the half-made prefix goes with it.
      wineserver -k >/dev/null 2>&1 || true
      wineserver -w >/dev/null 2>&1 || true
      rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$WINEPREFIX"
    wineserver -p >/dev/null 2>&1
    "$wine64" wineboot --init >/dev/null 2>&1 || true
    wine_prefix_whole && return 0
  done
  echo "test: Wine's prefix could not be made: $WINEPREFIX has no drive_c/windows/system32/kernel32.dll" \
    "after two runs of wineboot --init" >&2
  return 1
}
