#!/usr/bin/env bash
# A relative start directory is taken inside the directory the program was
# started in, once: the path field shows its full name, activation enters
# it, and a command on an entry acts on the file the panel lists, not on one
# of the same name in the other panel's directory. Started in a directory
# that was removed, a relative start directory is "/", and the log says why.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

start="$E2E_TMP/start" left="$E2E_TMP/left"
mkdir -p "$start/docs" "$left"
echo start > "$start/same.txt"
echo left > "$left/same.txt"
echo docs > "$start/docs/same.txt"
telvorc <<EOF2
[Button]
[Delete] [SYNC] [1] [rm -f -- ({A})({R}A)] []
[Main]
[LeftDirectory]  [$left] [({Name}-30)]
[RightDirectory] [.]     [({Name}-30)]
EOF2
start_telvo "$start"
e2e_layout
check "the right panel's \".\" shows as the directory it was started in" path_field_is "$W_PATH_R" "$start"
check "the left panel is active in its own directory" cwd_is "$left"
line=$(list_names "$W_LIST_R" | grep -nxF same.txt | cut -d: -f1)
check "the right panel lists the start directory's same.txt" test -n "$line"
check "a click into the right panel makes it active in that directory" wait_for 10 cwd_is "$start"
check "  its path field still shows it" path_field_is "$W_PATH_R" "$start"
select_entries "$W_LIST_R" "$line" "$line"
press_button 1
check "Delete removes the same.txt the panel lists" wait_for 10 test ! -e "$start/same.txt"
check "  and leaves the left panel's same.txt alone" test "$(cat "$left/same.txt")" = left
check "  and the one in docs" test "$(cat "$start/docs/same.txt")" = docs
e2e_kill_program

# Started in a directory that was removed: the wrapper leaves it before the
# program starts, with the process still inside.
mkdir "$E2E_TMP/gone"
printf '#!/bin/sh\nrmdir "$PWD" && exec "$@"\n' > "$E2E_TMP/removing"
chmod +x "$E2E_TMP/removing"
telvorc <<EOF2
[Main]
[LeftDirectory]  [.]     [({Name}-30)]
[RightDirectory] [$left] [({Name}-30)]
EOF2
E2E_RUN_AS="$E2E_TMP/removing"
start_telvo "$E2E_TMP/gone"
E2E_RUN_AS=""
e2e_layout
check "started in a removed directory, the left panel's \".\" is \"/\"" path_field_is "$W_PATH_L" /
check "  the process stands there" cwd_is /
check "  the list is that of \"/\"" eval 'list_names "$W_LIST_L" | grep -qxF etc'
check "  the log says why" \
    wait_for 10 log_contains "Unable to get the current directory: start directory <.> taken as </> !"
click "$W_LIST_R" 1 12 10
check "after a click into the other panel" wait_for 10 cwd_is "$left"
click "$W_LIST_L" 1 12 10
check "  and back, the left panel enters \"/\" again" wait_for 10 cwd_is /
check "  its path field shows it" path_field_is "$W_PATH_L" /
e2e_end
