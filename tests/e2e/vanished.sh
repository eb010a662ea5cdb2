#!/usr/bin/env bash
# Directories replaced or deleted under a running Telvo: whatever the panels
# list is where commands act. A reread of the active panel enters its path
# first; ".." leads out of a deleted directory to the nearest ancestor that
# is still there; a reread of a deleted directory empties its list; a
# passive panel that cannot be entered shows "/", where it now stands, and
# keeps a path typed into its field for a second Return.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

scratch="$E2E_TMP/scratch" dst="$E2E_TMP/dst"
mkdir -p "$scratch/work" "$dst"
echo OLD > "$scratch/work/a.txt"
# The sample's records for these commands.
telvorc <<EOF2
[TypeCheck]
[DIR] [Directory] [READDIR] [100] [({a})] []
[Button]
[Mkdir]  [SYNC]    [60] [mkdir -- "({QS}Name of the new directory:)"({R}A)] []
[Delete] [SYNC]    [50] [rm -rf -- ({A})({Q}Delete for good: ({A}))({R}A)] []
[Reread] [READDIR] [10] [({P}A)({R}P)] []
[Main]
[LeftDirectory]  [$scratch] [({Name}-30)]
[RightDirectory] [$dst]     [({Name}-30)]
EOF2
MKDIR=1 DELETE=2 REREAD=3
start_telvo "$E2E_TMP"
e2e_layout

# line_of NAME: the line of the left panel that lists NAME.
line_of() { list_names "$W_LIST_L" | grep -nxF -- "$1" | cut -d: -f1; }
log_lacks() { ! log_contains "$1"; }

# A directory replaced under the active panel.
set_field "$W_PATH_L" "$scratch/work"
wait_for 10 cwd_is "$scratch/work" || fatal "the left panel enters work"
mv "$scratch/work" "$scratch/work.old"
mkdir "$scratch/work"
echo NEW > "$scratch/work/a.txt"
press_button $MKDIR
answer_dialog Mkdir made || fatal "Mkdir asks for a name"
check "after a reread the process stands in the directory that the panel lists" wait_for 10 cwd_is "$scratch/work"
line=$(line_of a.txt)
check "the panel lists the new directory's a.txt" test -n "$line"
select_entries "$W_LIST_L" "$line" "$line"
press_button $DELETE
answer_dialog Delete || fatal "Delete asks first"
check "Delete removes the listed a.txt" wait_for 10 test ! -e "$scratch/work/a.txt"
check "  and leaves the one in the directory moved away" test "$(cat "$scratch/work.old/a.txt" 2>/dev/null)" = OLD

# A deleted directory is left through "..": two levels went, the nearest
# ancestor that is still there is entered.
mkdir -p "$scratch/deep/mid/gone/inner"
touch "$scratch/deep/mid/gone/file" "$scratch/deep/kept"
set_field "$W_PATH_L" "$scratch/deep/mid/gone"
wait_for 10 cwd_is "$scratch/deep/mid/gone" || fatal "the left panel enters gone"
rm -rf "$scratch/deep/mid"
e2e_layout
double_click "$W_LIST_L" 12 10
check "a double-click on \"..\" in a deleted directory enters the nearest ancestor still there" \
    wait_for 10 cwd_is "$scratch/deep"
check "  the path field shows it" wait_for 5 path_field_is "$W_PATH_L" "$scratch/deep"
check "  the list is its own" test "$(list_names "$W_LIST_L" | tr '\n' ' ')" = ".. kept "
check "  and nothing failed" log_lacks "Unable to cd"

# A reread of a deleted directory empties its list.
mkdir "$scratch/many"
for i in $(seq -w 1 60); do touch "$scratch/many/a-file-that-goes-away-$i"; done
set_field "$W_PATH_L" "$scratch/many"
wait_for 10 cwd_is "$scratch/many" || fatal "the left panel enters many"
check "the panel lists them" test "$(list_names "$W_LIST_L" | wc -l)" = 61
full=$(ink "$W_LIST_L")
rm -rf "$scratch/many"
press_button $REREAD
check "Reread of a deleted directory says so" wait_for 10 log_contains "Unable to cd to <$scratch/many> !"
# An empty list cannot be copied from: its ink is that of its frame alone,
# far less than that of a list full of lines.
list_emptied() { [ $(($(ink "$W_LIST_L") * 2)) -lt "$full" ]; }
check "  and empties its list (ink $full per thousand before)" wait_for 10 list_emptied
set_field "$W_PATH_L" ".."
check "\"..\" typed in the path field leads out of it" wait_for 10 cwd_is "$scratch"

# A passive panel that cannot be entered falls back to "/", and shows it.
rm -rf "$dst"
click "$W_LIST_R" 1 12 10
check "a click on the passive panel that cannot be entered: \"Unable to cd to <...> .\"" \
    wait_for 10 log_contains "Unable to cd to <$dst> ."
check "  the active panel stays" cwd_is "$scratch"
mkdir "$dst"
check "  its path field shows \"/\"" wait_for 5 path_field_is "$W_PATH_R" "/"
check "  its list is that of \"/\"" eval 'list_names "$W_LIST_R" | grep -qxF etc'
check "  a click then makes it active in \"/\"" wait_for 10 cwd_is "/"

# A path typed into a passive panel that cannot be entered stays in its field:
# the second Return takes the panel there.
mkdir "$E2E_TMP/target"
rm -rf "$scratch"
set_field "$W_PATH_L" "$E2E_TMP/target"
check "Return in the field of a passive panel that cannot be entered: \"Unable to cd to <...> .\"" \
    wait_for 10 log_contains "Unable to cd to <$scratch> ."
check "  the active panel stays" cwd_is "/"
check "  the field keeps the typed path" wait_for 5 path_field_is "$W_PATH_L" "$E2E_TMP/target"
click "$W_PATH_L"
xdotool key --clearmodifiers Return
check "  a second Return takes the panel there" wait_for 10 cwd_is "$E2E_TMP/target"
e2e_end
