#!/usr/bin/env bash
# Stress: a SYNC command writes the same large text to standard output and to
# standard error at once. Nothing is lost beyond the bounds and nothing hangs:
# the view shows the output's first 64 MiB byte for byte (all of a smaller
# one) and the log says how much was left out; the log pane ends with the
# newest whole lines of the error stream, in order (all of it below 8 MiB),
# and the program stays usable. Size in MB of each stream: E2E_FLOOD_MB
# (default 100).
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"
mb=${E2E_FLOOD_MB:-100}

numbered_lines "$mb" "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVW" > "$E2E_TMP/data"
cat > "$E2E_TMP/flood.sh" <<'EOF2'
#!/bin/sh
cat "$1" >&2 &
cat "$1"
wait
EOF2
chmod +x "$E2E_TMP/flood.sh"
telvorc <<EOF2
[Button]
[Flood] [SYNC] [0] [$E2E_TMP/flood.sh $E2E_TMP/data] []
EOF2
start_telvo "$E2E_TMP"
bytes=$(wc -c < "$E2E_TMP/data")
echo "# writing $bytes bytes to standard output and $bytes to standard error"

started=$SECONDS
press_button 1
check "the working dialog shows" wait_for 20 window_shown Flood
check "the command ends and the working dialog goes (within 600 s)" wait_for 600 eval '! window_shown Flood'
command_time=$((SECONDS - started))
check "the output view shows" view_showing
e2e_layout
pane_text "$W_VIEWTEXT" > "$E2E_TMP/view"
shown=$(wc -c < "$E2E_TMP/view")
view_limit=$((64 * 1024 * 1024))
check "the view shows the output's first bytes in order ($bytes written, $shown shown)" \
    eval 'head -c $view_limit "$E2E_TMP/data" | cmp -s - "$E2E_TMP/view"'
left_out=0
[ "$bytes" -gt "$view_limit" ] && left_out=$((bytes - view_limit))
click "$W_VIEWCLOSE"
check "Close brings the panels back" wait_for 30 panels_showing

# The log: the "running on" line, then the command's standard error, then the
# line about what the view left out; the oldest lines go past 8 MiB.
left_line="Flood: only the first 64 MiB are shown, $left_out more bytes were left out."
log_complete() {
    log_text | grep -vxF "$left_line" > "$E2E_TMP/log"
    [ "$(tail -c 64 "$E2E_TMP/log")" = "$(tail -c 64 "$E2E_TMP/data")" ] || [ "$(wc -c < "$E2E_TMP/log")" -gt $((bytes + 1000)) ]
}
check "the log receives the end of the error stream (within 600 s)" wait_for 600 log_complete
total_time=$((SECONDS - started))
if [ "$left_out" -gt 0 ]; then
    check "the log says how much the view left out" log_contains "$left_line"
fi
check_log_keeps_newest "$E2E_TMP/data" "$bytes"
check "the program is still running and answers" eval 'program_running && click "$W_HELP" && wait_for 20 window_shown Help'
echo "# figures: $mb MB to each stream; command ended after $command_time s; log complete after $total_time s"
e2e_end
