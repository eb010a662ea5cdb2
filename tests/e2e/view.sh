#!/usr/bin/env bash
# A button whose SYNC command writes text: the output view takes the place of the
# panels, button row and log and shows exactly the output; the incremental
# search finds text and refuses what is not there; Close brings the panels back.
# The command's standard error reaches the log; a non-zero exit status shows
# the "Execution Error" dialog; a command without output leaves the panels.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Dense lines first, then the needle, then empty lines: a view scrolled to the
# needle shows little ink.
cat > "$E2E_TMP/write.sh" <<'EOF2'
#!/bin/sh
i=1
while [ $i -le 200 ]; do echo "line $i MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"; i=$((i + 1)); done
echo "NEEDLE here"
i=1
while [ $i -le 200 ]; do echo; i=$((i + 1)); done
echo "standard error of the command" >&2
EOF2
printf '#!/bin/sh\nexit 3\n' > "$E2E_TMP/fail.sh"
printf '#!/bin/sh\ntouch "$1"\necho "quiet command done" >&2\n' > "$E2E_TMP/quiet.sh"
chmod +x "$E2E_TMP"/*.sh
telvorc <<EOF2
[Button]
[Write] [SYNC] [3] [$E2E_TMP/write.sh] []
[Fail]  [SYNC] [2] [$E2E_TMP/fail.sh] []
[Quiet] [SYNC] [1] [$E2E_TMP/quiet.sh "$E2E_TMP/quiet ran"] []
EOF2
start_telvo "$E2E_TMP"
"$E2E_TMP/write.sh" > "$E2E_TMP/expected" 2>/dev/null

press_button 1
check "the output view shows in place of the panels, button row and log" wait_for 10 view_showing
e2e_layout
pane_text "$W_VIEWTEXT" > "$E2E_TMP/shown"
check "the view shows exactly what the command wrote ($(wc -c < "$E2E_TMP/expected") bytes written, $(wc -c < "$E2E_TMP/shown") shown)" \
    cmp -s "$E2E_TMP/expected" "$E2E_TMP/shown"

before=$(ink "$W_VIEWTEXT")
type_at_end "$W_VIEWSEARCH" "NEEDLE"
# Read back through the selection, the field shows what the program made of
# every key typed before.
check "typing a text that occurs keeps it in the search field" test "$(field_text "$W_VIEWSEARCH")" = "NEEDLE"
scrolled() { after=$(ink "$W_VIEWTEXT"); [ "$after" -lt $((before / 2)) ]; }
check "the search scrolls the view to the match: the dense lines leave the view ($before per thousand in ink before)" \
    wait_for 5 scrolled
type_at_end "$W_VIEWSEARCH" "Z"
check "a character after which the text occurs nowhere is taken out again" test "$(field_text "$W_VIEWSEARCH")" = "NEEDLE"

click "$W_VIEWCLOSE"
check "Close brings the panels, the button row and the log back" wait_for 10 panels_showing
check "the command's standard error is in the log" wait_for 5 log_contains "standard error of the command"

press_button 2
error=$(wait_dialog "Execution Error" 10)
check "a command that exits with status 3 shows the \"Execution Error\" dialog" test -n "$error"
[ -n "$error" ] && dialog_key "$error" Return
check "OK closes the error dialog" wait_for 5 eval '! window_shown "Execution Error"'

press_button 3
check "a command without output runs" wait_for 10 test -e "$E2E_TMP/quiet ran"
# Its last word, on standard error, is in the log pane, which shows only
# while the view does not.
check "and leaves the panels in place" eval 'wait_for 10 log_contains "quiet command done" && panels_showing'
e2e_end
