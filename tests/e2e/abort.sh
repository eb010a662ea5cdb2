#!/usr/bin/env bash
# A long-running SYNC command: the working dialog (titled with the entry's name)
# waits while the output already streams into the view; Abort ends the command
# without an error dialog, and the program goes on.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

cat > "$E2E_TMP/long.sh" <<'EOF2'
#!/bin/sh
echo "started, now waiting"
exec sleep 600
EOF2
chmod +x "$E2E_TMP/long.sh"
telvorc <<EOF2
[Button]
[Long wait] [SYNC] [0] [$E2E_TMP/long.sh] []
EOF2
start_telvo "$E2E_TMP"
command_running() { pgrep -s "$E2E_PID" -x sleep >/dev/null; }

press_button 1
working=$(wait_dialog "Long wait" 10)
check "the working dialog shows, titled with the entry's name" test -n "$working"
check "the command runs" wait_for 10 command_running
check "its output shows in the view while it runs" wait_for 10 view_showing
check "the working dialog is still there" window_shown "Long wait"
started=$SECONDS
[ -n "$working" ] && dialog_key "$working" Return
check "Abort closes the working dialog" wait_for 10 eval '! window_shown "Long wait"'
check "Abort ends the command" wait_for 10 eval '! command_running'
echo "# the command ended $((SECONDS - started)) s after Abort"
e2e_layout
click "$W_VIEWCLOSE"
# An error dialog would have come before the program took the click on Close.
check "Close brings the panels back after the aborted command" wait_for 10 panels_showing
check "Abort shows no error dialog" bash -c '! xdotool search --onlyvisible --name "^Execution Error$" >/dev/null'
check "the program goes on" program_running
e2e_end
