#!/usr/bin/env bash
# A program started in the background runs on after the program ends, by
# Exit, by Restart, by SIGTERM, by a kill by the program's name, or by Ctrl-C
# or Ctrl-\ in its terminal, and is not ended by writing to its standard
# error then, however often: what it writes goes to the standard error the
# program was started with, or is dropped when that cannot be written. The
# process that carries it there stands in /, holds nothing else of the
# program's open (even where close_range is refused) and ends once no such
# writer is left.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mkdir -p "$E2E_TMP/bin"
ln -s "$PROGRAM" "$E2E_TMP/bin/telvo"
export PATH="$E2E_TMP/bin:/usr/bin:/bin"
# Waits for the test's go (its path tells this run's apart), then writes to
# standard error, then marks its work done.
telvorc <<EOF2
[Button]
[Later]   [ASYNC]   [3] [until test -e $E2E_TMP/go; do sleep 0.05; done; echo "note from the background" >&2; echo done > finished] []
[Quit]    [EXIT]    [2] [] []
[Again]   [RESTART] [1] [] []
[Twice]   [ASYNC]   [0] [until test -e $E2E_TMP/go; do sleep 0.05; done; echo "first note" >&2; until test -e $E2E_TMP/go2; do sleep 0.05; done; echo "second note" >&2; echo done > finished] []
EOF2

# keeper: the id of the process that carries the log to this run's standard error.
keeper() {
    local pid
    for pid in $(pgrep -x telvo-log); do
        [ "$(readlink "/proc/$pid/fd/2")" = "$E2E_TMP/stderr" ] && echo "$pid" && return 0
    done
    return 1
}
no_keeper() { ! keeper >/dev/null; }
# log_reader: the id of the process other than the program that holds the
# program's log pipe (the standard error it gives the commands).
log_reader() {
    local pid fd log
    log=$(readlink "/proc/$E2E_PID/fd/2") || return 1
    for pid in $(pgrep -x telvo-log); do
        for fd in /proc/"$pid"/fd/*; do
            [ "$(readlink "$fd")" = "$log" ] && echo "$pid" && return 0
        done
    done
    return 1
}
# tried_to_write PID: the process has made a write call, or has ended.
tried_to_write() {
    ! kill -0 "$1" 2>/dev/null || [ "$(awk '/^syscw:/ { print $2 }' "/proc/$1/io" 2>/dev/null)" -gt 0 ] 2>/dev/null
}
# start_background [BUTTON]: a fresh start (through E2E_RUN_AS, when set) and
# the background program of BUTTON (default: the first) waiting for its go.
start_background() {
    rm -f "$E2E_TMP/go" "$E2E_TMP/go2" "$E2E_TMP/finished"
    start_telvo "$E2E_TMP"
    press_button "${1:-1}"
    wait_for 10 pgrep -f "$E2E_TMP/go" >/dev/null || fatal "the background program runs"
}
# exit_program: Exit, confirmed.
exit_program() {
    press_button 2
    answer_dialog Quit
}
# finishes_after WHAT: the go, then the background program's note on the
# program's first standard error and its work done.
finishes_after() {
    : > "$E2E_TMP/go"
    check "after $1, the background program finishes its work" wait_for 10 test -e "$E2E_TMP/finished"
    check "  its note went to the standard error the program was started with" \
        grep -qxF "note from the background" "$E2E_TMP/stderr"
    check "  and nothing carries it there any more" wait_for 10 no_keeper
}

start_background
check "while the program runs, the keeper waits beside it" keeper
check "  in /, so that it holds no directory of the user's" test "$(readlink "/proc/$(keeper)/cwd")" = /
exit_program
check "Exit ends the program" wait_exit 10
finishes_after Exit

start_background
kill -TERM "$E2E_PID"
check "SIGTERM ends the program" wait_exit 10
finishes_after SIGTERM

# Ended by name, the usual way. A name of this run's own, so that no other
# program of that name is hit: the keeper's arguments are the program's, and
# pidof finds it by them too.
name="telvo-$$"
ln -s "$PROGRAM" "$E2E_TMP/bin/$name"
program=$PROGRAM
PROGRAM="$E2E_TMP/bin/$name"
start_background
PROGRAM=$program
kill $(pidof "$name")
check "a kill by the program's name ends the program" wait_exit 10
finishes_after "a kill by name"

# Ctrl-C in the terminal the program was started from: SIGINT to its whole
# process group, in which the background program ignores it.
start_background
kill -INT -- "-$E2E_PID"
check "SIGINT to the program's process group ends the program" wait_exit 10
finishes_after "SIGINT to the process group"

# The terminal's quit key (Ctrl-\): SIGQUIT to the whole process group, which
# the background program ignores too, and which ends the program as a crash.
ulimit -c 0
start_background
# (The shell's own note that its job quit is no finding.)
exec 3>&2 2>/dev/null
kill -QUIT -- "-$E2E_PID"
check "SIGQUIT to the program's process group ends the program" wait_exit 10
exec 2>&3 3>&-
finishes_after "SIGQUIT to the process group"

start_background
first=$E2E_PID
old_pipe=$(log_pipe)
press_button 3
answer_dialog Again
check "Restart starts the program anew" wait_for 30 restarted "$old_pipe"
confirm_superuser_warning
wait_for 30 main_window_found || fatal "the new main window appears"
: > "$E2E_TMP/go"
check "after Restart, the background program finishes its work" wait_for 10 test -e "$E2E_TMP/finished"
check "  its note went to the standard error of the first start" \
    grep -qxF "note from the background" "$E2E_TMP/stderr"
check "  not to the new program's log pane" eval '! log_contains "note from the background"'
check "  the new program runs in the same process" test "$E2E_PID" = "$first" -a "$(program_running && echo yes)" = yes
e2e_kill_program

# A standard error whose reader has gone: the note is dropped, the work done.
printf '#!/bin/bash\nexec "$@" 2> >(exit 0)\n' > "$E2E_TMP/unread"
chmod +x "$E2E_TMP/unread"
E2E_RUN_AS="$E2E_TMP/unread"
start_background
E2E_RUN_AS=""
exit_program
check "Exit ends the program started with a standard error nobody reads" wait_exit 10
: > "$E2E_TMP/go"
check "  the background program still finishes its work" wait_for 10 test -e "$E2E_TMP/finished"

# Written to more than once after that: the keeper goes on past a failed
# write, and is not ended by it.
E2E_RUN_AS="$E2E_TMP/unread"
start_background 4
E2E_RUN_AS=""
carrier=$(log_reader) || fatal "the program's log pipe has a second reader"
exit_program
check "Exit ends the program started with a standard error nobody reads" wait_exit 10
: > "$E2E_TMP/go"
# The second note only once the first has met the failed write.
check "  the first note meets the failed write" wait_for 10 tried_to_write "$carrier"
: > "$E2E_TMP/go2"
check "  the background program writes twice and finishes its work" wait_for 10 test -e "$E2E_TMP/finished"
check "  and nothing carries it there any more" wait_for 10 eval '! kill -0 "$carrier" 2>/dev/null'

# Where close_range is refused (an older kernel, a seccomp filter), the
# keeper still closes what is not its own: it ends with the last writer, and
# output=$(telvo 2>&1) returns.
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "# skipped: close_range refused: strace cannot trace here"
else
    printf '#!/bin/bash\noutput=$("$@" 2>&1)\nprintf %%s "$output" > %q\n' "$E2E_TMP/output" > "$E2E_TMP/captured"
    chmod +x "$E2E_TMP/captured"
    E2E_RUN_AS="$E2E_TMP/captured strace -f -qq -o /dev/null -e trace=close_range -e inject=close_range:error=ENOSYS"
    start_background
    E2E_RUN_AS=""
    exit_program
    : > "$E2E_TMP/go"
    check "with close_range refused, the background program finishes its work" wait_for 10 test -e "$E2E_TMP/finished"
    # The keeper holds that output as its standard error until it ends.
    check "  output=\$(telvo 2>&1) returns" wait_exit 10
    check "  with the note" grep -qsxF "note from the background" "$E2E_TMP/output"
fi
e2e_end
