#!/usr/bin/env bash
# RESTART asks "Restart Telvo ???" in a question titled with the entry's name.
# Cancel keeps the program; without a "telvo" on the search path OK keeps it
# too and the log says why; otherwise OK replaces it (same process) with the
# "telvo" found on the search path, without arguments, in the active panel's
# directory, with the standard error the first start had and no descriptor
# more than that start had.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mkdir -p "$E2E_TMP/bin" "$E2E_TMP/start"
# Until the program is linked there, no "telvo" is on the search path.
export PATH="$E2E_TMP/bin:/usr/bin:/bin"

telvorc <<EOF2
[Button]
[Again] [RESTART] [0] [] []
EOF2

descriptors() { ls "/proc/$E2E_PID/fd" | wc -l; }
arguments() { tr '\0' ' ' < "/proc/$E2E_PID/cmdline"; }

start_telvo "$E2E_TMP/start"
first_pid=$E2E_PID
first_descriptors=$(descriptors)
check "the first start writes its own errors into the log pipe" eval 'log_pipe | grep -q "^pipe:"'

press_button 1
question=$(wait_dialog "Again" 10)
check "RESTART asks first, in a dialog titled with the button's label" test -n "$question"
[ -n "$question" ] && dialog_key "$question" Escape
check "Cancel closes the question" wait_for 5 eval '! window_shown "Again"'

# OK without a "telvo" on the search path: the program goes on and says why.
press_button 1
question=$(wait_dialog "Again" 10)
check "Cancel keeps the program running: the button asks again" test -n "$question"
check "Cancel leaves the same process" test "$(tr '\0' ' ' < /proc/$first_pid/cmdline)" = "$PROGRAM "
[ -n "$question" ] && dialog_key "$question" Return
check "a restart that cannot start the program leaves it running" wait_for 5 eval '! window_shown "Again"'
check "  in the same process" test "$E2E_PID" = "$first_pid" -a "$(arguments)" = "$PROGRAM "
log_line() { log_text | grep -qx -- "$1"; }
check "  and the log says why" wait_for 10 log_line "execlp() failed, errno = 2"
check "  with no error dialog" bash -c '! xdotool search --onlyvisible --name "^Execution Error$" >/dev/null'
ln -s "$PROGRAM" "$E2E_TMP/bin/telvo"

# A button added to the configuration shows only in the restarted program.
cat >> "$HOME/.telvorc" <<EOF2
[Second] [ABOUT] [-1] [] []
EOF2
old_pipe=$(log_pipe)
press_button 1
question=$(wait_dialog "Again" 10)
[ -n "$question" ] && dialog_key "$question" Return
check "the program starts anew: a new log pipe" wait_for 30 restarted "$old_pipe"
check "the new program is \"telvo\" from the search path, with no arguments" test "$(arguments)" = "telvo "
check "it replaced the running process" test "$E2E_PID" = "$first_pid"
confirm_superuser_warning
wait_for 30 main_window_found || fatal "the new main window appears"
check "it started in the active panel's directory" cwd_is "$E2E_TMP/start"
# (The new window may even get the old one's id: the server reuses it.)
check "the old main window is gone: one main window shows" \
    test "$(xdotool search --onlyvisible --name '^Telvo@' | wc -l)" = 1
e2e_layout
check "it read the configuration again: two buttons" test "$(echo $W_BUTTONS | wc -w)" = 2
# It keeps the standard error it was started with beside its new log pipe:
# that must be the file of the first start, not the old log pipe.
started_with() { ls -l "/proc/$E2E_PID/fd" | grep -qF -- "-> $E2E_TMP/stderr"; }
check "it was given the standard error of the first start" started_with
check "its own errors go into its new log pipe" eval 'log_pipe | grep -q "^pipe:"'
check "no descriptor leaked through the restart ($first_descriptors before, $(descriptors) after)" \
    test "$(descriptors)" -le "$first_descriptors"
check "the program is still running" program_running
e2e_end
