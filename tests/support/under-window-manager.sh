#!/bin/sh
# under-window-manager.sh WIDTHxHEIGHT program [arguments]: runs the program on an X display of
# its own (a free display number) of that size, its windows framed and placed by openbox, as on
# a user's desktop. Exits with the program's status. The program starts only once openbox has
# taken the display (its check window is on the root window): on a busy machine openbox can be
# slower to start than the program is to show its first window, which would then stay unframed.
size="$1"
shift
exec xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" sh -c '
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  if [ "$tries" -gt 300 ] || ! kill -0 "$manager" 2>/dev/null; then
    echo "openbox did not take the display" >&2
    kill "$manager" 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
"$@"
status=$?
kill "$manager" 2>/dev/null
exit "$status"' under-window-manager "$@"
