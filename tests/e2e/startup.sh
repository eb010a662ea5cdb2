#!/usr/bin/env bash
# Start-up of the real program: its window (title, size), the superuser
# warning over the mapped window, the "running on" line in the log pane, and
# the start-up failures with their messages and exit statuses.
#   tests/support/with-xvfb tests/e2e/startup.sh /path/to/telvo
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# run_briefly VAR -- COMMAND...: runs a program that is expected to end by
# itself, with its standard output and error together in $E2E_TMP/out; its
# exit status goes to VAR (124 when it had to be stopped).
run_briefly() {
    local var=$1; shift 2
    timeout 20 "$@" > "$E2E_TMP/out" 2>&1 < /dev/null
    printf -v "$var" '%s' $?
}
output_has() { grep -qF -- "$1" "$E2E_TMP/out"; }
not() { ! "$@"; }

telvorc <<'EOF'
[Button]
[Exit]   [EXIT]   [0] [] []
EOF

# ------------------------------------------------------------ start-up failures

run_briefly status -- env -u DISPLAY "$PROGRAM"
check "without DISPLAY it ends with status 1 (got $status)" [ "$status" = 1 ]
check "without DISPLAY it says the display cannot be opened" output_has "Can't open display"

run_briefly status -- env DISPLAY=127.0.0.1:97 "$PROGRAM"
check "with a dead display it ends with status 1 (got $status)" [ "$status" = 1 ]
check "with a dead display it names the display" output_has "Can't open display: 127.0.0.1:97"

if [ ! -e /usr/local/lib/Telvo/telvorc ]; then
    run_briefly status -- env HOME="$E2E_TMP/nowhere" "$PROGRAM"
    check "without a configuration it ends with status 1 (got $status)" [ "$status" = 1 ]
    check "without a configuration it says so" output_has "Resourcefile not found!"
else
    echo "# skipped: /usr/local/lib/Telvo/telvorc exists, so a missing configuration cannot be shown"
fi

# ------------------------------------------------------------ the main window

start_telvo_unconfirmed
if superuser; then
    # The warning comes over the window that is already mapped.
    warning=$(wait_dialog "Warning" 30) || fatal "the superuser warning dialog appears"
    check "the main window is mapped while the warning shows" viewable "$W_MAIN"
    dialog_key "$warning" Return
    wait_for 10 window_gone "$warning" || fatal "OK closes the superuser warning"
    check "the program runs on after OK" program_running
fi

title=$(xdotool getwindowname "$W_MAIN")
expected_title="Telvo@$(hostname) started by $(id -un)"
check "the window title is \"$expected_title\" (got \"$title\")" [ "$title" = "$expected_title" ]

read -r _ _ width height < <(window_geometry "$W_MAIN")
check "the window is 800 by 700 (got $width by $height)" [ "$width" = 800 ] && [ "$height" = 700 ]

# The log pane, read back as a user would copy it.
running_line="Telvo running on $(uname -n) ($(uname -m)-$(uname -s)-$(uname -r))"
check "the log pane shows \"$running_line\"" wait_for 10 log_contains "$running_line"
# The warning would come after that line.
superuser || check "an ordinary user gets no superuser warning" not wait_for 2 find_window "Warning"

# ------------------------------------------------------------ a user without a password entry

e2e_kill_program
if ! superuser; then
    echo "# skipped: a user id without a password entry (only the superuser can take one)"
    e2e_end
fi
nameless_window() {
    W_MAIN=$(xdotool search --onlyvisible --name "^Telvo@$(hostname) started by UNKNOWN\$" 2>/dev/null | head -1)
    [ -n "$W_MAIN" ]
}
( cd "$E2E_TMP" && exec setsid setpriv --reuid=54321 --regid=54321 --clear-groups "$PROGRAM" ) \
    > "$E2E_TMP/stdout" 2>&1 < /dev/null &
E2E_PID=$!
check "run by a user id without a password entry, the title says UNKNOWN" wait_for 30 nameless_window
check "and no superuser warning shows" not wait_for 2 find_window "Warning"

e2e_end
