#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT during a SYNC command end the program as a
# window-manager close does: the command is stopped as Abort stops it, no
# window of the program stays, and the program ends as the signal's default
# would (a shell sees the signal in its status). A signal that was ignored
# when the program started stays ignored.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Each start's command lines hold a number of their own.
configure() {
    marker=$$$RANDOM$2
    telvorc <<EOF2
[Button]
[Long wait] [SYNC] [2] [sh -c "echo started; sleep 61.$marker; true"] []
[Answer]    [SYNC] [1] [echo answered] []
EOF2
}

# Any process whose command line holds the marker: the shell or its sleep.
command_left() { grep -qaF "61.$marker" /proc/[0-9]*/cmdline 2>/dev/null; }
session_left() { pgrep -s "$session" >/dev/null; }
window_exists() { xwininfo -id "$1" >/dev/null 2>&1; }
program_windows() { xwininfo -root -tree | grep -qE '"(Telvo@.*|Long wait)"'; }

start_command() {
    press_button 1
    working=$(wait_dialog "Long wait" 10)
    check "the working dialog shows" test -n "$working"
    check "the command runs" wait_for 10 command_left
}

for signal in TERM HUP INT; do
    # A script's background jobs start with SIGINT ignored: put them back.
    E2E_RUN_AS="env --default-signal=TERM,HUP,INT"
    configure "$signal" 1
    start_telvo "$E2E_TMP"
    session=$E2E_PID
    start_command
    main=$W_MAIN
    kill -"$signal" "$E2E_PID"
    check "SIG$signal during SYNC ends the program" wait_exit 10
    expected=$((128 + $(kill -l "$signal")))
    check "as SIG$signal's default would (status ${E2E_STATUS:-none}, $expected expected)" \
        test "${E2E_STATUS:-x}" = "$expected"
    check "no process of the command is left" wait_for 5 eval '! command_left'
    check "no process of the program's session is left" wait_for 5 eval '! session_left'
    check "the X server holds neither the main window nor the working dialog" \
        wait_for 5 eval "! window_exists $main && ! window_exists ${working:-$main}"
    check "no window of the program is left" wait_for 5 eval '! program_windows'
done

# nohup and friends start a program ignoring a signal: it stays ignored.
E2E_RUN_AS="env --default-signal=HUP,INT --ignore-signal=TERM"
configure ignored 2
start_telvo "$E2E_TMP"
start_command
kill -TERM "$E2E_PID"
# The signal is delivered at once; the window answers only after the program
# has seen it: Abort then the next command prove that it went on.
[ -n "$working" ] && dialog_key "$working" Return
check "after an ignored SIGTERM, Abort still closes the working dialog" \
    wait_for 10 eval '! window_shown "Long wait"'
check "Abort stops the command" wait_for 10 eval '! command_left'
e2e_layout
click "$W_VIEWCLOSE"
check "the panels come back" wait_for 10 panels_showing
press_button 2
check "and the program runs the next command" \
    wait_for 10 eval 'view_showing && [ "$(pane_text "$W_VIEWTEXT")" = answered ]'
check "the program runs on" program_running
e2e_end
