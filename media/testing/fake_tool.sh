#!/bin/sh
# Test stand-in for the shipped ffmpeg or ffprobe. Logs "start" and "end" lines with its pid to
# $KAVRO_FAKE_TOOL_LOG, then acts as $KAVRO_FAKE_TOOL_MODE says:
#   hang   never ends
#   fail   exits with status 3
#   (none) runs the system's tool of the same name, after $KAVRO_FAKE_TOOL_DELAY seconds if set
tool=$(basename "$0")
log() { [ -n "$KAVRO_FAKE_TOOL_LOG" ] && echo "$1 $$ $tool" >> "$KAVRO_FAKE_TOOL_LOG"; }
log start
case "$KAVRO_FAKE_TOOL_MODE" in
  hang) exec sleep 600 ;;
  fail) log end; exit 3 ;;
esac
[ -n "$KAVRO_FAKE_TOOL_DELAY" ] && sleep "$KAVRO_FAKE_TOOL_DELAY"
PATH=/usr/local/bin:/usr/bin:/bin "$tool" "$@"
status=$?
log end
exit $status
