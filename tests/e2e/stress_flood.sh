#!/usr/bin/env bash
# Stress: a SYNC command writes the same large text to standard output and to
# standard error at once. Nothing is lost and nothing hangs: the view shows every
# byte of the output, the log every byte of the error stream, in order, and the
# program stays usable. Size in MB of each stream: E2E_FLOOD_MB (default 100).
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"
mb=${E2E_FLOOD_MB:-100}

# Numbered lines of 64 bytes: a lost, doubled or moved piece shows in the comparison.
awk -v lines=$((mb * 1024 * 1024 / 64)) 'BEGIN {
    for (i = 1; i <= lines; i++) printf "%012d abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVW\n", i
}' > "$E2E_TMP/data"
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
check "the view shows every byte of the output in order ($bytes written, $shown shown)" \
    cmp -s "$E2E_TMP/data" "$E2E_TMP/view"
click "$W_VIEWCLOSE"
check "Close brings the panels back" wait_for 30 panels_showing

# The log: the "running on" line, then the command's standard error. The main
# loop goes on copying it after the command has ended.
log_complete() {
    log_text > "$E2E_TMP/log"
    [ "$(tail -c 64 "$E2E_TMP/log")" = "$(tail -c 64 "$E2E_TMP/data")" ] || [ "$(wc -c < "$E2E_TMP/log")" -gt $((bytes + 1000)) ]
}
check "the log receives the whole error stream (within 600 s)" wait_for 600 log_complete
total_time=$((SECONDS - started))
grep -v '^Telvo running on ' "$E2E_TMP/log" > "$E2E_TMP/log-stream"
logged=$(wc -c < "$E2E_TMP/log-stream")
check "the log shows every byte of the error stream in order ($bytes written, $logged shown)" \
    cmp -s "$E2E_TMP/data" "$E2E_TMP/log-stream"
check "the program is still running and answers" eval 'program_running && click "$W_HELP" && wait_for 20 window_shown Help'
echo "# figures: $mb MB to each stream; command ended after $command_time s; log complete after $total_time s"
e2e_end
