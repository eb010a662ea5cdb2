#!/usr/bin/env bash
# The program starts: its main window with title and size, the superuser warning
# over the mapped window, menu bar with Help, status line, two panels, button row
# and log pane; the log pane shows what is written to standard error.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

telvorc < /dev/null
# A colour that does not exist: the toolkit's warning goes to standard error.
start_telvo_unconfirmed "$E2E_TMP" -xrm 'Telvo*log.background: no-such-colour-e2e'

title=$(xdotool getwindowname "$W_MAIN")
check "the window title is \"Telvo@host started by user\" ($title)" \
    [ "$title" = "Telvo@$(hostname) started by $(id -un)" ]
read -r _ _ width height < <(window_geometry "$W_MAIN")
check "the main window is 800 by 700 ($width x $height)" test "$width" = 800 -a "$height" = 700

if superuser; then
    warning=$(wait_dialog "Warning" 20)
    check "the superuser warning \"Warning\" shows" [ -n "$warning" ]
    check "the main window is mapped while the warning shows" viewable "$W_MAIN"
    e2e_layout
    check "the status line shows the banner while the warning waits" [ "$(ink "$W_STATUS")" -gt 0 ]
    dialog_key "$warning" Return
    check "OK closes the warning" wait_for 10 window_gone "$warning"
    check "the program goes on after the warning" program_running
else
    e2e_layout
    check "the status line shows the banner" wait_for 10 eval '[ "$(ink "$W_STATUS")" -gt 0 ]'
    check "an ordinary user gets no superuser warning" eval '! wait_for 2 find_window "Warning"'
fi

e2e_layout
for widget in MENUBAR HELP STATUS LIST_L LIST_R INFO_L INFO_R PATH_L PATH_R BUTTONROW LOG; do
    variable="W_$widget"
    check "the main window shows its ${widget,,} widget" viewable "${!variable}"
done
read -r help_x _ help_w _ < <(window_geometry "$W_HELP")
check "Help stands at the right end of the menu bar" [ $((help_x + help_w)) -gt 700 ]
check "with no user menu items the menu bar holds only Help" [ -z "$W_MENUS" ]
check "with no Button records the button row is empty" [ -z "$W_BUTTONS" ]
read -r _ _ _ row_h < <(window_geometry "$W_BUTTONROW")
check "the empty button row is still at least 62 pixels high ($row_h)" [ "$row_h" -ge 62 ]
check "the left panel is active at start-up: its info label has the active colours" \
    test "$(widget_pixel "$W_INFO_L" 2 2)" = 60A0A0 -a "$(widget_pixel "$W_INFO_R" 2 2)" = BEBEBE

log=$(log_text)
check "the log pane shows the \"running on\" line" grep -qF "Telvo running on $(uname -n) ($(uname -m)-$(uname -s)-$(uname -r))" <<< "$log"
# (The toolkit does not format its messages for the superuser: the name stays "%s".)
check "the log pane shows the toolkit's warning written to standard error" grep -qF 'Color name' <<< "$log"
check "nothing of the log went to the terminal's standard error" [ ! -s "$E2E_TMP/stderr" ]
e2e_end
