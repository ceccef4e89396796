#!/bin/sh
# under-window-manager.sh WIDTHxHEIGHT program [arguments]: runs the program on an X display of
# its own (a free display number) of that size, its windows framed and placed by openbox, as on
# a user's desktop. Exits with the program's status.
size="$1"
shift
exec xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" sh -c '
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
"$@"
status=$?
kill "$manager" 2>/dev/null
exit "$status"' under-window-manager "$@"
