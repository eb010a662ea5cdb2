#!/usr/bin/env bash
# The program and its X server: while idle it sleeps (it wakes at most 20
# times a second); when the server ends its connection, it says so on the
# standard error it was started with, not in the log pane that nobody can see
# any more, and ends with status 1.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

telvorc < /dev/null
start_telvo "$E2E_TMP"
check "the program settles after start-up" wait_idle 20
before=$(voluntary_switches)
sleep 3
after=$(voluntary_switches)
check "idle, it wakes at most 20 times a second ($((after - before)) times in 3 s)" \
    test $((after - before)) -le 60

xdotool windowkill "$W_MAIN"
check "when its connection to the X server ends, the program ends" wait_exit 10
check "with exit status 1 (${E2E_STATUS:-none})" test "${E2E_STATUS:-x}" = 1
check "and says so on the standard error it was started with" \
    grep -qxF "Telvo: the connection to the X server of display \"$DISPLAY\" was lost." "$E2E_TMP/stderr"
e2e_end
