#!/usr/bin/env bash
# Started as nohup starts it (SIGHUP ignored), the program hands that on to
# what an ASYNC command starts, as system() would: a background program
# outlives the terminal's hang-up of the program's process group, and so does
# the program. Started without it ignored, the background program is not
# made to ignore it.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

cat > "$E2E_TMP/sleeper" <<'EOF2'
#!/bin/sh
echo $$ > "$1"
exec sleep 300
EOF2
cat > "$E2E_TMP/nohup" <<'EOF2'
#!/bin/sh
trap '' HUP
exec "$@"
EOF2
chmod +x "$E2E_TMP/sleeper" "$E2E_TMP/nohup"
telvorc <<EOF2
[Button]
[Background] [ASYNC] [0] [$E2E_TMP/sleeper $E2E_TMP/sleeper.pid] []
EOF2

# SIGHUP is signal 1: the lowest bit of the mask of ignored signals.
ignores_hangup() { [ $((0x$(awk '/^SigIgn:/ { print $2 }' "/proc/$1/status") & 1)) = 1 ]; }
sleeper_started() { [ -s "$E2E_TMP/sleeper.pid" ] && grep -q '^Name:.*sleep' "/proc/$(cat "$E2E_TMP/sleeper.pid")/status"; }
sleeper_gone() { ! kill -0 "$sleeper" 2>/dev/null || grep -q '^State:.*Z' "/proc/$sleeper/status"; }

E2E_RUN_AS="$E2E_TMP/nohup"
start_telvo "$E2E_TMP"
press_button 1
check "the ASYNC command starts its background program" wait_for 20 sleeper_started
sleeper=$(cat "$E2E_TMP/sleeper.pid")
check "the background program ignores SIGHUP, as the program was started" ignores_hangup "$sleeper"
# What a shell does when its terminal closes: SIGHUP to the whole process group.
kill -HUP -- "-$E2E_PID"
check "after SIGHUP to the process group the background program lives on" eval '! wait_for 2 sleeper_gone'
check "and so does the program" program_running
kill -KILL "$sleeper" 2>/dev/null
e2e_kill_program

rm -f "$E2E_TMP/sleeper.pid"
E2E_RUN_AS=""
start_telvo "$E2E_TMP"
press_button 1
check "started without SIGHUP ignored, the ASYNC command starts its program" wait_for 20 sleeper_started
sleeper=$(cat "$E2E_TMP/sleeper.pid")
check "which does not ignore SIGHUP" eval '! ignores_hangup "$sleeper"'
kill -KILL "$sleeper" 2>/dev/null
e2e_end
