#!/usr/bin/env bash
# Output without end stays within bounds: a SYNC command's output beyond the
# view's 64 MiB is read to its end and dropped, and one line in the log says
# how much was left out; a flood of standard error leaves only the newest
# lines in the log pane. Peak resident memory stays below 768 MiB and the
# window answers afterwards. Sizes in MB: E2E_BOUNDS_SYNC_MB (default 200),
# E2E_BOUNDS_LOG_MB (default 60).
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"
sync_bytes=$((${E2E_BOUNDS_SYNC_MB:-200} * 1000000))
log_bytes=$((${E2E_BOUNDS_LOG_MB:-60} * 1000000))
view_limit=$((64 * 1024 * 1024))
log_limit=$((8 * 1024 * 1024))

telvorc <<EOF2
[Button]
[Endless] [SYNC]  [2] [sh -c "yes | head -c $sync_bytes"] []
[Flood]   [ASYNC] [1] [{ yes line | head -c $log_bytes; echo flood-end; } >&2; touch $E2E_TMP/flooded] []
EOF2
start_telvo "$E2E_TMP"
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$E2E_PID/status"; }

started=$SECONDS
press_button 1
check "the working dialog shows" wait_for 20 window_shown Endless
check "the command is read to its end and the working dialog goes" wait_for 300 eval '! window_shown Endless'
echo "# $sync_bytes bytes through SYNC in $((SECONDS - started)) s"
check "the output view shows" view_showing
e2e_layout
click "$W_VIEWCLOSE"
check "Close brings the panels back" wait_for 30 panels_showing
left_out=$((sync_bytes - view_limit))
check "one line in the log says how much was left out" \
    wait_for 30 log_contains "Endless: only the first 64 MiB are shown, $left_out more bytes were left out."
peak=$(peak_kib)
check "peak resident memory after SYNC stays below 768 MiB (${peak} KiB)" test "$peak" -lt $((768 * 1024))

started=$SECONDS
press_button 2
check "the flood of standard error runs to its end" wait_for 300 test -e "$E2E_TMP/flooded"
log_flooded() { [ "$(log_text | tail -n 1)" = flood-end ]; }
check "its last line reaches the log pane" wait_for 300 log_flooded
echo "# $log_bytes bytes of standard error in $((SECONDS - started)) s"
log_text > "$E2E_TMP/log"
size=$(wc -c < "$E2E_TMP/log")
check "the log pane keeps at most 8 MiB ($size bytes)" test "$size" -le "$log_limit"
check "of the newest whole lines" eval '[ "$(sed "\$d" "$E2E_TMP/log" | sort -u)" = line ]'
peak=$(peak_kib)
check "peak resident memory after both stays below 768 MiB (${peak} KiB)" test "$peak" -lt $((768 * 1024))
check "the window answers" eval 'click "$W_HELP" && wait_for 20 window_shown Help'
e2e_end
