#!/usr/bin/env bash
# EXIT asks "Really exit Telvo ???" in a question titled with the entry's name;
# Cancel keeps the program, OK ends it with exit status 0.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

telvorc <<EOF2
[Menu]
[0] [Program]
[0] [Quit now] [EXIT] [0] [] []
EOF2
start_telvo "$E2E_TMP"
e2e_layout
check "the user menu's cascade shows in the menu bar" test -n "$W_MENUS"

open_item() { open_menu_item "$W_MENUS" 1; }
open_item
question=$(wait_dialog "Quit now" 10)
check "EXIT asks first, in a dialog titled with the item's label" test -n "$question"
[ -n "$question" ] && dialog_key "$question" Escape
check "Cancel closes the question" wait_for 5 eval '! window_shown "Quit now"'

open_item
question=$(wait_dialog "Quit now" 10)
check "Cancel keeps the program running: the item asks again" test -n "$question"
[ -n "$question" ] && dialog_key "$question" Return
check "OK ends the program" wait_exit 10
check "the exit status is 0 (${E2E_STATUS:-none})" test "${E2E_STATUS:-x}" = 0
e2e_end
