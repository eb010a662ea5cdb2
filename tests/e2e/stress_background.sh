#!/usr/bin/env bash
# Stress: a background (ASYNC) command floods standard error while the user goes
# on working: panels, help and a SYNC command answer meanwhile, and the log pane
# receives the stream in order, of which it keeps the newest whole lines (all
# of a stream below 6 MiB). The command writes a block of
# E2E_BACKGROUND_MB megabytes (the suite: 4 MB, four times the log pipe's
# capacity) once a second until the user is done: the flood lasts as long as
# the work, however fast the log takes it, and stays bounded however slow the
# work is.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"
mb=${E2E_BACKGROUND_MB:-4}

numbered_lines "$mb" "background abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKL" > "$E2E_TMP/data"
bytes=$(wc -c < "$E2E_TMP/data")
mkdir -p "$E2E_TMP/left" "$E2E_TMP/right"
telvorc <<EOF2
[Button]
[Flood]  [ASYNC] [2] [(n=0; until test -e "$E2E_TMP/user-done"; do cat "$E2E_TMP/data" >&2; n=\$((n + 1)); sleep 1; done; echo \$n > "$E2E_TMP/flood-done")] []
[Hello]  [SYNC]  [1] [echo hello while the log fills] []
[Main]
[LeftDirectory]  [$E2E_TMP/left]  [({Name}-20)]
[RightDirectory] [$E2E_TMP/right] [({Name}-20)]
EOF2
start_telvo "$E2E_TMP"
echo "# the background command writes $bytes bytes to standard error"

started=$SECONDS
press_button 1
e2e_layout
t=$SECONDS; click "$W_LIST_R" 1 12 10
check "a click on the passive panel makes it active meanwhile" wait_for 20 cwd_is "$E2E_TMP/right"
echo "# activation answered within $((SECONDS - t)) s"
t=$SECONDS; press_button 2
check "a SYNC command runs and shows its output meanwhile" wait_for 30 view_showing
echo "# SYNC answered within $((SECONDS - t)) s"
check "its output is complete" test "$(pane_text "$W_VIEWTEXT")" = "hello while the log fills"
click "$W_VIEWCLOSE"
t=$SECONDS; click "$W_HELP"
check "Help opens meanwhile" wait_for 20 window_shown Help
echo "# help answered within $((SECONDS - t)) s"
touch "$E2E_TMP/user-done"
check "the background command ends" wait_for 600 test -s "$E2E_TMP/flood-done"
blocks=$(cat "$E2E_TMP/flood-done")
for ((i = 0; i < blocks; i++)); do cat "$E2E_TMP/data"; done > "$E2E_TMP/stream"
total=$((blocks * bytes))
# The command has written everything: the pipe holds at most its last
# megabyte, so the data's last line at the end means the stream is in.
log_complete() {
    log_text > "$E2E_TMP/log"
    [ "$(tail -c 64 "$E2E_TMP/log")" = "$(tail -c 64 "$E2E_TMP/data")" ]
}
check "the log receives the end of the stream" wait_for 600 log_complete
elapsed=$((SECONDS - started))
check_log_keeps_newest "$E2E_TMP/stream" "$total"
echo "# figures: $blocks blocks of $mb MB in the background; the log was complete after $elapsed s"
e2e_end
