#!/usr/bin/env bash
# Mouse button 3 opens the popup menu with the configured items, which run their
# entries; buttons 1 and 2 do not open it, and neither does button 3 while the
# output view shows.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

telvorc <<EOF2
[Popup]
[Make a file]  [SYNC] [2] [touch "$E2E_TMP/made by the popup"] []
[Say hello]    [SYNC] [1] [echo hello from the popup] []
EOF2
start_telvo "$E2E_TMP"
e2e_layout

click "$W_LIST_L" 1 40 200
sleep 0.3
check "button 1 opens no popup" no_menu_posted
click "$W_LIST_L" 2 40 200
sleep 0.3
check "button 2 opens no popup" no_menu_posted

click "$W_LIST_L" 3 40 200
check "button 3 over a panel opens the popup menu" wait_for 5 menu_posted
check "the popup holds the two configured items" test "$(posted_menu_items | wc -l)" = 2
choose_menu_item 1
check "its first item (the higher priority) runs its entry" wait_for 10 test -e "$E2E_TMP/made by the popup"

e2e_layout
click "$W_LOG" 3 40 20
check "button 3 over the log pane opens the popup too" wait_for 5 menu_posted
choose_menu_item 2
check "the second item runs its entry: its output shows in the view" wait_for 10 view_showing
check "the view shows what the command wrote" test "$(pane_text "$W_VIEWTEXT")" = "hello from the popup"

click "$W_VIEWTEXT" 3 40 40
sleep 0.5
check "button 3 while the output view shows opens no popup" no_menu_posted
e2e_end
