#!/usr/bin/env bash
# ASYNC returns at once whatever its line holds: with the sample, a program
# started by a double-click and given the answer "#1" (a comment to the shell),
# and a line "JOB; true" (a sequence), run in the background while the window
# goes on answering: ABOUT shows its dialog while the job still runs. A line
# that is only a comment runs nothing and logs nothing; an answer that closes
# a brace ("x; }") leaves a line the shell cannot parse: the window answers at
# once, the log shows the shell's error, and nothing of the line runs.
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
# The sample with two more buttons, the last from the left. The comment
# carries this run's own mark, to find its shell among the processes.
mark=$(basename "$E2E_TMP")
{
    cat "$E2E_SAMPLE_TELVORC"
    printf '\n[Button]\n[Sequence] [ASYNC] [-50] [./job; true] []\n'
    printf '[Disabled] [ASYNC] [-51] [# disabled %s] []\n' "$mark"
} | telvorc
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

buttons=$(echo $W_BUTTONS | wc -w)
press_button $((buttons - 1))
check "an ASYNC line \"JOB; true\" runs in the background: the window answers meanwhile" about_while_running
release

# about_answers: ABOUT shows its dialog, which then closes.
about_answers() {
    local about
    open_menu_item "$(echo $W_MENUS | cut -d' ' -f3)" 1
    about=$(wait_dialog About 10) || return 1
    dialog_key "$about" Return
    wait_for 5 eval '! window_shown About'
}
disabled_shell_runs() { pgrep -f -- "# disabled $mark" > /dev/null; }
press_button "$buttons"
# Once ABOUT answers, the button's command has returned; once its shell has
# ended, whatever it wrote is in the log pipe before what comes next.
check "a line that is only a comment returns at once" about_answers
check "  and its shell ends" wait_for 10 eval '! disabled_shell_runs'

open_entry "$W_LIST_L" "$line"
prompt=$(wait_dialog Program 10) || fatal "the program asks for its arguments again"
dialog_type "$prompt" "x; }"
dialog_key "$prompt" Return
check "a program given the answer \"x; }\" leaves the window answering at once" about_answers
check "  the log shows the shell's error" wait_for 10 log_contains 'sh: 1: Syntax error: "}" unexpected'
check "  and no other: the line that is only a comment logged nothing" \
    test "$(log_text | grep -c 'Syntax error')" = 1
check "  nothing of the line ran" test ! -e "$dir/started"
# Lets a job that ran after all end.
touch "$dir/release"
e2e_end
