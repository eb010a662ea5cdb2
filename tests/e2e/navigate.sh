#!/usr/bin/env bash
# Clicking the passive panel makes it active; keyboard Return and a double-click
# in the active list run the file type (a directory is entered); Return in a
# path field makes its panel active and changes its directory.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

left="$E2E_TMP/left" right="$E2E_TMP/right" elsewhere="$E2E_TMP/elsewhere"
mkdir -p "$left/sub" "$right/inner" "$elsewhere"
telvorc <<EOF2
[TypeCheck]
[DIR] [Directory] [READDIR] [1] [({a})] []
[Main]
[LeftDirectory]  [$left]  [({Name}-30)]
[RightDirectory] [$right] [({Name}-30)]
EOF2
start_telvo "$E2E_TMP"
e2e_layout
check "at start the left panel is active" cwd_is "$left"
check "at start the left info label has the active colours" test "$(info_colours)" = "$ACTIVE_INFO $PASSIVE_INFO"

click "$W_LIST_L" 1 12 10
# Reading the log back goes through the program after the click.
log_text > /dev/null
check "a click in the active panel only selects: the directory stays" cwd_is "$left"

click "$W_LIST_R" 1 12 10
check "a click in the passive panel makes it active: the working directory is its own" wait_for 5 cwd_is "$right"
check "the info labels exchanged their colours" wait_for 5 eval 'test "$(info_colours)" = "$PASSIVE_INFO $ACTIVE_INFO"'

# Keyboard: the second line is "inner"; Return is the list's default action.
dialog_key "$W_LIST_R" Home Down Return
check "Down and Return on a directory enter it" wait_for 5 cwd_is "$right/inner"
check "the path field shows the new directory" test "$(pane_text "$W_PATH_R")" = "$right/inner"

e2e_layout
double_click "$W_LIST_R" 12 10
check "a double-click on \"..\" enters the parent" wait_for 5 cwd_is "$right"

# Return in the passive panel's path field.
set_field "$W_PATH_L" "$elsewhere"
check "Return in the passive path field makes that panel active in the typed directory" wait_for 5 cwd_is "$elsewhere"
check "the left info label is active again" wait_for 5 eval 'test "$(info_colours)" = "$ACTIVE_INFO $PASSIVE_INFO"'
check "the other panel keeps its directory" test "$(pane_text "$W_PATH_R")" = "$right"

set_field "$W_PATH_L" "$E2E_TMP/no-such-directory"
check "the log says \"Unable to cd to <...> !\"" wait_for 5 log_contains "Unable to cd to <$E2E_TMP/no-such-directory> !"
check "a typed directory that does not exist changes nothing" cwd_is "$elsewhere"

# The passive panel's directory disappears.
rm -rf "$right"
click "$W_LIST_R" 1 12 10
check "the log says \"Unable to cd to <...> .\"" wait_for 5 log_contains "Unable to cd to <$right> ."
check "a click in a passive panel whose directory is gone leaves the active one" cwd_is "$elsewhere"
# The panel now stands in "/"; it is activated through its path field: a
# relative name is taken inside the panel's directory, "/".
e2e_layout
set_field "$W_PATH_R" "tmp"
check "Return in its path field then makes it active: \"tmp\" is taken inside \"/\"" wait_for 5 cwd_is "/tmp"
e2e_end
