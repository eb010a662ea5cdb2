#!/usr/bin/env bash
# Escape on a dialog answers it as a window-manager close does: OK on a box
# with OK alone (the superuser warning, ABOUT's box, the "Execution Error"
# box), Abort on the working dialog of a running command. The program is then
# done with the dialog (it destroys it: no hidden dialog is left waiting) and
# answers the next command.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Found by its arguments; the sleep it starts is found in the program's session.
marker="telvo-escape-$$-$RANDOM"
telvorc <<EOF2
[Button]
[Mark]  [ASYNC] [3] [touch "$E2E_TMP/marked"] []
[About] [ABOUT] [2] [] []
[Fail]  [SYNC]  [1] [false] []
[Long]  [SYNC]  [0] [sh -c "sleep 30; :" $marker] []
EOF2

# check_gone TITLE WHAT: the dialog is no longer shown, and its window is
# destroyed rather than hidden.
check_gone() {
    check "Escape closes $2" wait_for 10 not_shown "$1"
    check "the program is done with $2: destroyed, not left hidden" wait_for 10 no_window "$1"
}
not_shown() { ! window_shown "$1"; }
no_window() { ! window_exists "$1"; }
# answers: the first button's command runs, as a click on it asks.
answers() {
    rm -f "$E2E_TMP/marked"
    press_button 1 && wait_for 10 test -e "$E2E_TMP/marked"
}
# check_answers WHAT: after a failure the program is started afresh, so that
# the next case does not inherit a program that no longer answers.
check_answers() {
    if answers; then
        pass "$1"
    else
        fail "$1"
        e2e_kill_program
        start_telvo "$E2E_TMP"
    fi
}
command_left() { pgrep -f -- "$marker" >/dev/null || pgrep -s "$E2E_PID" -x sleep >/dev/null; }

start_telvo_unconfirmed "$E2E_TMP"
confirm_superuser_warning Escape
if superuser; then
    check_gone "Warning" "the superuser warning"
    check_answers "after Escape on the superuser warning the program answers"
else
    echo "# skipped: Escape on the superuser warning (an ordinary user gets none)"
fi

# escape_on BUTTON TITLE WHAT: the button shows the box TITLE, and Escape on it
# closes it for good; the program answers then.
escape_on() {
    local box
    press_button "$1"
    box=$(wait_dialog "$2" 10)
    check "the button shows $3" test -n "$box"
    [ -n "$box" ] && dialog_key "$box" Escape
    check_gone "$2" "$3"
    check_answers "after Escape on $3 the program answers"
}
escape_on 2 "About" "the About box"
# A failed command shows it.
escape_on 3 "Execution Error" "the \"Execution Error\" box"

press_button 4
working=$(wait_dialog "Long" 10)
check "the working dialog shows while the command runs" test -n "$working"
check "the command runs" wait_for 10 command_left
[ -n "$working" ] && dialog_key "$working" Escape
check_gone "Long" "the working dialog"
check "Escape ends the command as Abort does: nothing of it is left" wait_for 10 eval '! command_left'
check "and shows no error dialog" eval '! window_shown "Execution Error"'
check_answers "after Escape on the working dialog the program answers"
e2e_end
