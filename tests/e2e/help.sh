#!/usr/bin/env bash
# The Help cascade opens a help window (700 by 500, centred on the main window)
# with the configuration manual; each activation opens another; Close closes one.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mkdir -p "$E2E_TMP/right"
telvorc <<EOF2
[Main]
[RightDirectory] [$E2E_TMP/right] [({Name}-20)]
EOF2
start_telvo "$E2E_TMP"
e2e_layout

click "$W_HELP"
check "Help opens a window titled \"Help\"" wait_for 10 eval '[ "$(help_windows | wc -l)" = 1 ]'
first=$(help_windows | head -1)
read -r x y w h < <(window_geometry "$first")
check "the help window is 700 by 500 ($w x $h)" test "$w" = 700 -a "$h" = 500
check "centred on the main window (at $x,$y)" test "$x" = 50 -a "$y" = 100

# The window's text, read as the user would copy it.
text_of() {
    local shell=$1
    xwininfo -id "$shell" -tree | awk '/^ *0x[0-9a-f]+ / { print $1, $0 }' > "$E2E_TMP/help-tree"
    # The largest window inside is the scrolled text's text.
    local best="" area=0 id geometry ww hh
    while read -r id rest; do
        geometry=$(grep -o '[0-9]\+x[0-9]\+[+-]' <<< "$rest" | head -1)
        ww=${geometry%x*}; hh=${geometry#*x}; hh=${hh%[+-]}
        [ "$id" = "$shell" ] && continue
        if [ $((ww * hh)) -gt "$area" ] && [ "$ww" -lt 700 ]; then area=$((ww * hh)); best=$id; fi
    done < "$E2E_TMP/help-tree"
    pane_text "$best"
}
text_of "$first" > "$E2E_TMP/help.txt"
text=$(cat "$E2E_TMP/help.txt")
check "the text opens with the title \" Configuration\"" test "$(sed -n 2p <<< "$text")" = " Configuration"
for heading in " 1.) Internal Commands" " 2.) Macros" " 3.) Define Buttons and Menus" " 4.) Filetypes" " 5.) StartupDirectories and ListBoxFormat"; do
    check "the manual has the section \"$heading\"" grep -qxF "$heading" <<< "$text"
done
check "the manual lists the internal commands" grep -qP '^ SYNC\t\t<Command Line>\t\t\tExecute ShellCommand synchronously$' <<< "$text"
check "the manual ends by pointing at the global configuration file" \
    test "$(tail -1 <<< "$text")" = " If don't know what i mean, take a look at the /usr/local/lib/Telvo/telvorc file ;-)"
check "the manual has 149 lines, the last one empty" test "$(wc -l < "$E2E_TMP/help.txt")" = 149

click "$W_HELP"
check "a second activation opens a second window" wait_for 10 eval '[ "$(help_windows | wc -l)" = 2 ]'
# The help windows cover the middle of the main window; the list's right edge is free.
read -r _ _ list_w _ < <(window_geometry "$W_LIST_R")
click "$W_LIST_R" 1 $((list_w - 20)) 10
check "the main window stays usable beside them: a click in the right panel activates it" \
    wait_for 5 cwd_is "$E2E_TMP/right"
second=$(help_windows | grep -vx "$first" | head -1)
check "Close closes that window" close_help_window "$second"
check "the other stays open" viewable "$first"
e2e_end
