#!/usr/bin/env bash
# Child processes never hold the program. Started as nohup starts it (SIGHUP
# and SIGTERM ignored): a notify command and an ASYNC line that write
# megabytes to standard error run to their end while the log
# pane takes every byte; Abort ends a SYNC command at once and leaves no
# process of it, nor of what it started (the sleep is the shell's child); a window-manager close during SYNC stops the command, ends
# the program with status 0 and leaves no window of it on the X server.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Three times what the log pipe holds.
flood=3000000
yes notify | head -c $flood > "$E2E_TMP/notify-flood"
yes async | head -c $flood > "$E2E_TMP/async-flood"
cat > "$E2E_TMP/ignoring" <<'EOF2'
#!/bin/sh
trap '' HUP TERM
exec "$@"
EOF2
chmod +x "$E2E_TMP/ignoring"
telvorc <<EOF2
[Button]
[Notified]   [SYNC]  [4] [echo after-notify] [cat $E2E_TMP/notify-flood >&2]
[Background] [ASYNC] [3] [cat $E2E_TMP/async-flood >&2; touch $E2E_TMP/async-done] []
[Long wait]  [SYNC]  [2] [sh -c "echo started; sleep 60; true"] []
[Answer]     [SYNC]  [1] [echo answered] []
EOF2
E2E_RUN_AS="$E2E_TMP/ignoring"
start_telvo "$E2E_TMP"

view_is() { view_showing && [ "$(pane_text "$W_VIEWTEXT")" = "$1" ]; }
close_view() { e2e_layout; click "$W_VIEWCLOSE" && wait_for 10 panels_showing; }
# The log pane holds the "running on" line, then exactly the given files.
log_is() {
    log_text | sed '/^Telvo running on /d' > "$E2E_TMP/log"
    cat "$@" | cmp -s - "$E2E_TMP/log"
}
# A zombie has ended: only its new parent has yet to collect it.
command_running() { pgrep -r R,S,D,T,t -s "$session" -x sleep >/dev/null; }
session=$E2E_PID

press_button 1
check "after a notify command that floods standard error, the command runs" wait_for 60 view_is after-notify
close_view
check "the log pane holds every byte the notify command wrote" wait_for 30 log_is "$E2E_TMP/notify-flood"

press_button 2
check "an ASYNC line that floods standard error runs to its end" \
    wait_for 60 test -e "$E2E_TMP/async-done"
check "the log pane holds every byte of both floods, in order" \
    wait_for 30 log_is "$E2E_TMP/notify-flood" "$E2E_TMP/async-flood"

press_button 3
working=$(wait_dialog "Long wait" 10)
check "the working dialog shows" test -n "$working"
check "the command runs" wait_for 10 command_running
check "its output shows" wait_for 10 view_showing
started=$(date +%s%3N)
[ -n "$working" ] && dialog_key "$working" Return
check "Abort closes the working dialog" wait_for 5 eval '! window_shown "Long wait"'
check "Abort ends the command, though the program was started ignoring SIGHUP" \
    wait_for 5 eval '! command_running'
e2e_layout
click "$W_VIEWCLOSE"
check "the program answers at once after Abort, though it was started ignoring SIGTERM" \
    wait_for 5 panels_showing
echo "# the program answered $(($(date +%s%3N) - started)) ms after Abort"
press_button 4
check "and runs the next command" wait_for 10 view_is answered

close_view
press_button 3
working=$(wait_dialog "Long wait" 10)
check "the command runs again" wait_for 10 command_running
main=$W_MAIN
wm_close "$main"
check "a window-manager close during SYNC ends the program" wait_exit 10
check "with exit status 0 (${E2E_STATUS:-none})" test "${E2E_STATUS:-x}" = 0
check "the command has been stopped" wait_for 5 eval '! command_running'
window_exists() { xwininfo -id "$1" >/dev/null 2>&1; }
check "the X server holds neither the main window nor the working dialog" \
    wait_for 5 eval "! window_exists $main && ! window_exists ${working:-0}"
check "no window of the program is left" eval '! xdotool search --name "^(Telvo@.*|Long wait)$" >/dev/null 2>&1'
e2e_end
