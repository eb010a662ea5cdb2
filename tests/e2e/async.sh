#!/usr/bin/env bash
# ASYNC returns at once whatever its line holds: with the sample, a program
# started by a double-click and given the answer "#1" (a comment to the shell),
# and a line "JOB; true" (a sequence), run in the background while the window
# goes on answering: ABOUT shows its dialog while the job still runs.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

dir="$E2E_TMP/panel"
mkdir -p "$dir"
# The job runs until the scenario lets it go (or a minute has passed), and
# notes its start, its arguments and its end.
cat > "$dir/job" <<'EOF2'
#!/bin/sh
echo "$#:$*" > arguments
touch started
i=0
while [ ! -e release ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
touch finished
EOF2
chmod 755 "$dir/job"
# The sample with one more button, the last from the left.
{ cat "$E2E_SAMPLE_TELVORC"; printf '\n[Button]\n[Sequence] [ASYNC] [-50] [./job; true] []\n'; } | telvorc
start_telvo "$dir"
e2e_layout
line=$(list_names "$W_LIST_L" | grep -nx job | cut -d: -f1)
[ -n "$line" ] || fatal "the panel lists the job"

# about_while_running: ABOUT answers while the job has started and not ended.
about_while_running() {
    local about
    wait_for 10 test -e "$dir/started" || return 1
    open_menu_item "$(echo $W_MENUS | cut -d' ' -f3)" 1
    about=$(wait_dialog About 10) || return 1
    test ! -e "$dir/finished" || return 1
    dialog_key "$about" Return
    wait_for 5 eval '! window_shown About'
}
# release: lets the job end and waits for it; fresh marks for the next one.
release() {
    touch "$dir/release"
    wait_for 70 test -e "$dir/finished"
    rm -f "$dir/release" "$dir/finished" "$dir/started"
}

open_entry "$W_LIST_L" "$line"
prompt=$(wait_dialog Program 10) || fatal "the program asks for its arguments"
dialog_type "$prompt" "#1"
dialog_key "$prompt" Return
check "a program given the answer \"#1\" runs in the background: the window answers meanwhile" about_while_running
check "  the answer reached the shell as typed (a comment: no argument)" test "$(cat "$dir/arguments" 2>/dev/null)" = "0:"
release

press_button "$(echo $W_BUTTONS | wc -w)"
check "an ASYNC line \"JOB; true\" runs in the background: the window answers meanwhile" about_while_running
release
e2e_end
