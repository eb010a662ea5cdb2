#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT during a SYNC command end the program as a
# window-manager close does: the command is stopped as Abort stops it, no
# window of the program stays, and the program ends as the signal's default
# would (a shell sees the signal in its status), also when the signal comes
# while the loop sleeps with no X input. Outside a SYNC command they
# end it at once, also while it waits for a display that never answers. A
# signal that was ignored when the program started stays ignored.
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

# A signal that comes while the loop sleeps ends the program as promptly:
# a quiet command, no X input, so only the handler's wake-up can end the
# working dialog's wait.
marker=$$${RANDOM}3
telvorc <<EOF2
[Button]
[Quiet wait] [SYNC] [1] [sleep 61.$marker] []
EOF2
# Asleep in the toolkit's wait for input, not between two passes. A kernel
# that hides where a process waits shows "0" there: its state (S, sleeping)
# is then all that tells.
loop_asleep() {
    local wchan state
    wchan=$(cat "/proc/$E2E_PID/wchan" 2>/dev/null)
    case $wchan in
        "" | 0) state=$(sed 's/^.*) //' "/proc/$E2E_PID/stat" 2>/dev/null | cut -d' ' -f1)
                test "$state" = S ;;
        *) grep -qE 'poll|select' <<< "$wchan" ;;
    esac
}
start_telvo "$E2E_TMP"
press_button 1
working=$(wait_dialog "Quiet wait" 10)
check "the working dialog of a quiet command shows" test -n "$working"
check "the quiet command runs" wait_for 10 command_left
check "the program sleeps in its wait" wait_for 10 loop_asleep
E2E_STATUS=""
kill -TERM "$E2E_PID"
check "SIGTERM while the loop sleeps ends the program at once" wait_exit 3
check "as SIGTERM's default would (status ${E2E_STATUS:-none}, 143 expected)" test "${E2E_STATUS:-x}" = 143
check "no process of the command is left" wait_for 5 eval '! command_left'
e2e_kill_program

# Outside a SYNC command the three signals end the program at once, also where
# it waits outside its loops: here in the toolkit's start, on a display whose
# server accepts the connection and never answers (a stalled remote display).
"$(dirname "$E2E_READER")/silent-display" 120 > "$E2E_TMP/silent" 2> "$E2E_TMP/silent-errors" &
silent_pid=$!
wait_for 10 test -s "$E2E_TMP/silent" || fatal "the silent display listens"
silent_display=:$(head -1 "$E2E_TMP/silent")
connections() { grep -c '^accepted$' "$E2E_TMP/silent"; }
# start_waiting ENV-OPTION...: the program started on the silent display,
# once it waits for the server's answer.
start_waiting() {
    local before
    before=$(connections)
    E2E_STATUS=""
    ( exec setsid env "$@" DISPLAY="$silent_display" "$PROGRAM" ) \
        > "$E2E_TMP/stdout" 2> "$E2E_TMP/stderr" < /dev/null &
    E2E_PID=$!
    wait_for 10 eval '[ "$(connections)" -gt "$before" ]'
}

for signal in TERM HUP INT; do
    check "started on a display that never answers, the program waits for it" \
        start_waiting --default-signal=TERM,HUP,INT
    kill -"$signal" "$E2E_PID"
    check "SIG$signal while it waits ends the program" wait_exit 10
    expected=$((128 + $(kill -l "$signal")))
    check "as SIG$signal's default would (status ${E2E_STATUS:-none}, $expected expected)" \
        test "${E2E_STATUS:-x}" = "$expected"
    e2e_kill_program
done

# Started ignoring SIGTERM, it goes on waiting: a SIGHUP sent after it ends it
# as SIGHUP does, which a SIGTERM that ended it first would not.
check "started ignoring SIGTERM on that display, the program waits for it" \
    start_waiting --default-signal=HUP,INT --ignore-signal=TERM
# SIGTERM is bit 14 of the ignored set: while ignored, the kernel drops it
# when it is sent, so the SIGHUP after it is the first that the program sees.
ignores_term() {
    local ignored
    ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$E2E_PID/status") && (( 0x$ignored & 0x4000 ))
}
check "and SIGTERM stays ignored" ignores_term
kill -TERM "$E2E_PID"
kill -HUP "$E2E_PID"
check "an ignored SIGTERM does not end it, the SIGHUP after it does" wait_exit 10
check "with SIGHUP's status (${E2E_STATUS:-none}, 129 expected)" test "${E2E_STATUS:-x}" = 129
e2e_kill_program
kill "$silent_pid" 2>/dev/null
wait "$silent_pid" 2>/dev/null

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
