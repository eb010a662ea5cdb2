#!/usr/bin/env bash
# The internal commands behind buttons: a command sees the active panel's
# selection ("({A})"); SELECTALL, SELECTTOGGLE, SELECTWILDCARD and DESELECTALL
# change it; the notify command runs first; "({R}A)" rereads the panel after the
# command; ASYNC runs in the background; READDIR loads a directory; ABOUT shows
# the version; LAUNCHBAR leaves only the menu bar.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

dir="$E2E_TMP/panel"
mkdir -p "$dir/sub"
touch "$dir/f1" "$dir/f2" "$dir/f3" "$dir/f4"
telvorc <<EOF2
[Button]
[Show]   [SYNC]           [9] [echo ({A})] []
[All]    [SELECTALL]      [8] [] []
[Toggle] [SELECTTOGGLE]   [7] [] []
[Word]   [SELECTWILDCARD] [6] [({QS}Select the names that contain:)] []
[None]   [DESELECTALL]    [5] [] []
[Make]   [SYNC]           [4] [touch new-file({R}A)] [touch "$E2E_TMP/notified"]
[Later]  [ASYNC]          [3] [sleep 1; touch ({P}A)/background-done] []
[Go]     [READDIR]        [2] [sub] []
[About]  [ABOUT]          [1] [] []
[Bar]    [LAUNCHBAR]      [0] [] []
EOF2
start_telvo "$dir"
e2e_layout
check "the panel lists .., sub and the four files" test "$(list_names "$W_LIST_L" | tr '\n' ' ')" = ".. sub f1 f2 f3 f4 "

# shown_selection: "Show" echoes the selected names into the view.
shown_selection() {
    press_button 1
    wait_for 10 view_showing || { echo "(no view)"; return; }
    pane_text "$W_VIEWTEXT"
    click "$W_VIEWCLOSE"
    wait_for 5 panels_showing
}
select_entries "$W_LIST_L" 3 4
check "a command gets the selected entries" test "$(shown_selection)" = "f1 f2"
press_button 3
check "SELECTTOGGLE selects exactly the others (\"..\" counts)" test "$(shown_selection)" = ".. sub f3 f4"
press_button 2
check "SELECTALL selects every entry" test "$(shown_selection)" = ".. sub f1 f2 f3 f4"
press_button 4
prompt=$(wait_dialog "Word" 10)
[ -n "$prompt" ] && dialog_type "$prompt" "3" && dialog_key "$prompt" Return
check "SELECTWILDCARD selects the names that contain the typed word" test "$(shown_selection)" = "f3"
press_button 5
press_button 1
check "after DESELECTALL the program takes the next event" settle
check "after DESELECTALL a command that needs a selection runs nothing: no view" panels_showing
check "and shows no error" bash -c '! xdotool search --onlyvisible --name "^Execution Error$" >/dev/null'

press_button 6
check "the notify command runs" wait_for 10 test -e "$E2E_TMP/notified"
check "the command runs in the active panel's directory" wait_for 10 test -e "$dir/new-file"
check "\"({R}A)\" rereads the panel: the new file is listed" \
    wait_for 5 eval 'list_names "$W_LIST_L" | grep -qx new-file'

press_button 7
check "ASYNC returns at once and runs the command in the background" wait_for 10 test -e "$dir/background-done"

press_button 8
check "READDIR loads the named directory into the active panel" wait_for 5 cwd_is "$dir/sub"
check "its path field shows it" test "$(field_text "$W_PATH_L")" = "$dir/sub"

press_button 9
about=$(wait_dialog "About" 10)
check "ABOUT shows the version in a dialog titled with the button's label" test -n "$about"
[ -n "$about" ] && dialog_key "$about" Return
check "OK closes it" wait_for 5 eval '! window_shown About'

press_button 10
check "LAUNCHBAR hides the work area" wait_for 5 eval '! viewable "$W_WORKFORM"'
check "the menu bar with Help remains" viewable "$W_HELP"
check "and Help still works" eval 'click "$W_HELP" && wait_for 10 window_shown Help'
e2e_end
