#!/usr/bin/env bash
# Hostile file names under every macro of the sample configuration: names with
# blanks, quotes, backslashes, dollar signs, backquotes, shell syntax, newlines,
# tabs and macro patterns are copied, listed, packed, renamed, viewed, selected,
# entered, moved and deleted as exactly themselves, and nothing they spell is
# ever run. The panel shows each on one line, a line feed or tab as "?".
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

left="$E2E_TMP/left"
right="$E2E_TMP/right \`touch pwned-r\` \$HOME \"z\""
mkdir -p "$left" "$right"
names=(
    '$HOME and $(touch pwned-1)'
    "back\\slash and 'single'"
    "it's \"double\" quoted"
    'macro ({a}) and ({P}P) ({R}A)'
    "run \$(touch pwned-3) it's.sh"
    'semi;colon & amp | pipe > gt'
    'star * question ?'
    $'tab\there'
    'tick `touch pwned-2` end'
    $'zz new\nline'
)
for name in "${names[@]}"; do printf 'content of %s\n' "$name" > "$left/$name"; done
cat > "$left/run \$(touch pwned-3) it's.sh" <<EOF2
#!/bin/sh
printf '%s|' "\$@" > "$E2E_TMP/program ran"
EOF2
chmod 755 "$left/run \$(touch pwned-3) it's.sh"
hostile_dir='dir $(touch pwned-d) "q"'
mkdir "$left/$hostile_dir"
all=("$hostile_dir" "${names[@]}")

# names_in DIRECTORY: its entries, one per line, NUL-safe comparison through od.
names_in() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\0' | sort -z | od -c; }
expected_names() { printf '%s\0' "$@" | sort -z | od -c; }
no_pwned() { [ -z "$(find "$E2E_TMP" -name 'pwned*' 2>/dev/null)" ] && [ ! -e "$HOME/pwned" ]; }

telvorc < "$E2E_SAMPLE_TELVORC"
start_telvo "$left"
e2e_layout
set_field "$W_PATH_R" "$right"
check "a hostile directory name in a path field: the right panel enters it" wait_for 10 cwd_is "$right"
click "$W_LIST_L" 1 12 10
check "the left panel is active again" wait_for 10 cwd_is "$left"
lines=$(list_lines "$W_LIST_L")
check "each entry is one line of the list ($(grep -c . <<< "$lines") lines for $((${#all[@]} + 1)) entries)" \
    test "$(grep -c . <<< "$lines")" = $((${#all[@]} + 1))
check "  a line feed and a tab in a name show as \"?\"" \
    eval 'grep -q "^zz new?line " <<< "$lines" && grep -q "^tab?here " <<< "$lines"'

# Buttons of the sample, left to right.
COPY=1 MOVE=2 RENAME=3 MKDIR=4 DELETE=5 SELECTALL=6 WORD=8 REREAD=9
e2e_layout
MENU_FILE=$(echo $W_MENUS | cut -d' ' -f1)
VIEW_TEXT=1 DETAILS=3 PACK=5

# all_but_parent: SELECTALL, then a Ctrl+click takes ".." (line 1) out again.
all_but_parent() {
    press_button $SELECTALL
    ctrl_click "$1" 12 10
    sleep 0.3
}
answer() { # TITLE TEXT: types TEXT into the prompt TITLE and confirms it
    local dialog
    dialog=$(wait_dialog "$1" 10) || return 1
    dialog_type "$dialog" "$2"
    dialog_key "$dialog" Return
    wait_for 10 eval "! window_shown '$1'"
}
close_view() { e2e_layout; click "$W_VIEWCLOSE"; wait_for 10 panels_showing; }

# "({A})", "({P}P)", "({R}P)": Copy.
all_but_parent "$W_LIST_L"
press_button $COPY
check "Copy (\"({A})\" into \"({P}P)\") copies every hostile name exactly" \
    wait_for 20 eval '[ "$(names_in "$right")" = "$(expected_names "${all[@]}")" ]'

# "({a})" for READDIR (DIR file type): line 2 is the hostile directory.
open_entry "$W_LIST_L" 2
check "a double-click enters the hostile directory" wait_for 10 cwd_is "$left/$hostile_dir"
# "({P}A)": Reread loads the active panel's own (hostile) path again.
press_button $REREAD
sleep 1
check "Reread (\"({P}A)\") stays in it" cwd_is "$left/$hostile_dir"
check "  without a failure in the log" bash -c '! grep -q "Unable to" <<< "$1"' _ "$(log_text)"

set_field "$W_PATH_L" "$left"
check "Return in the path field goes back" wait_for 10 cwd_is "$left"

# "({A})" in a menu item: Details (ls -ld).
all_but_parent "$W_LIST_L"
open_menu_item "$MENU_FILE" $DETAILS
check "Details shows the selected entries" wait_for 10 view_showing
details=$(pane_text "$W_VIEWTEXT")
for name in "${all[@]}"; do
    check "  ls -ld got \"${name//$'\n'/\\n}\" as one word" grep -qF -- "${name%%$'\n'*}" <<< "$details"
done
close_view

# "({QS})" with "({A})": Pack into tar.gz, the archive named by a typed path.
open_menu_item "$MENU_FILE" $PACK
answer "Pack into tar.gz" "$E2E_TMP/archive.tar.gz"
check "Pack makes the archive" wait_for 20 test -s "$E2E_TMP/archive.tar.gz"
mkdir -p "$E2E_TMP/unpacked"
tar -xzf "$E2E_TMP/archive.tar.gz" -C "$E2E_TMP/unpacked"
check "which holds every hostile name exactly" \
    test "$(names_in "$E2E_TMP/unpacked")" = "$(expected_names "${all[@]}")"

# "({QS})" answered with a name in double quotes, as its prompt asks: Mkdir.
press_button $MKDIR
answer Mkdir '"new $(touch pwned-4) dir"'
check "Mkdir makes a directory of exactly the typed name" wait_for 10 test -d "$left/new \$(touch pwned-4) dir"
# The panel was reread: "dir ...", "new ...", then the files from line 4 on.

# "({a})" for VIEWASCII: line 6 is "it's \"double\" quoted".
select_entries "$W_LIST_L" 6 6
open_menu_item "$MENU_FILE" $VIEW_TEXT
check "View as text shows the file with quotes in its name" wait_for 10 view_showing
check "  its content" test "$(pane_text "$W_VIEWTEXT")" = "content of it's \"double\" quoted"
close_view

# "./({a}) ({QS})" through the shell (ASYNC): the program of line 8.
open_entry "$W_LIST_L" 8
answer Program "arg-1"
check "the hostile-named program runs through the shell with its argument" \
    wait_for 10 eval '[ "$(cat "$E2E_TMP/program ran" 2>/dev/null)" = "arg-1|" ]'

# "({QS})" for SELECTWILDCARD: the names with a dollar sign, then Details.
press_button $WORD
answer "Select word" '$'
open_menu_item "$MENU_FILE" $DETAILS
wait_for 10 view_showing
details=$(pane_text "$W_VIEWTEXT")
check "Select word selects exactly the four names with a dollar sign" test "$(grep -c . <<< "$details")" = 4
close_view

# "({R}A)", "({R}P)": Move everything from the right panel into the left one,
# which stands in the hostile directory.
set_field "$W_PATH_L" "$left/$hostile_dir"
wait_for 10 cwd_is "$left/$hostile_dir"
e2e_layout
click "$W_LIST_R" 1 12 10
wait_for 10 cwd_is "$right"
all_but_parent "$W_LIST_R"
press_button $MOVE
check "Move moves every hostile name into the other panel's hostile directory" \
    wait_for 20 eval '[ "$(names_in "$left/$hostile_dir")" = "$(expected_names "${all[@]}")" ]'
check "  leaving the right directory empty" test -z "$(ls -A "$right")"

# "({Q})": Delete asks, then removes exactly the selected entries.
e2e_layout
click "$W_LIST_L" 1 12 10
wait_for 10 cwd_is "$left/$hostile_dir"
all_but_parent "$W_LIST_L"
press_button $DELETE
question=$(wait_dialog Delete 10)
check "Delete asks first" test -n "$question"
dialog_key "$question" Return
check "Delete removes every selected hostile name" wait_for 20 eval '[ -z "$(ls -A "$left/$hostile_dir")" ]'
check "  and nothing else" test -e "$left/star * question ?" -a -d "$right"

check "nothing that the names spell ran (no \"pwned\" file anywhere)" no_pwned
e2e_end
