#!/usr/bin/env bash
# The program and its X server: while idle it sleeps (it wakes at most 20
# times a second).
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

e2e_end
