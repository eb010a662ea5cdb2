#!/usr/bin/env bash
# The per-user configuration fills the buttons (higher priority first, equal
# priorities in reverse file order), the user menus (in menu-number order) and
# the start directories; bad lines are reported by number on standard output and
# in the log pane, and dropped; with no configuration file at all, or one that
# cannot be read, the program ends with status 1.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

mkdir -p "$E2E_TMP/left" "$E2E_TMP/right"
telvorc <<EOF2
# a comment [with a field]
[Button]
[First in file]  [SYNC] [1] [touch "$E2E_TMP/equal-1"] []
[Second in file] [SYNC] [1] [touch "$E2E_TMP/equal-2"] []
[Highest]        [SYNC] [5] [touch "$E2E_TMP/highest"] []
[Bad keyword]    [sync] [9] [touch "$E2E_TMP/never"] []
[Blank keyword]  [SYNC ] [9] [touch "$E2E_TMP/never"] []
[Menu]
[3] [Third]
[3] [Item of three] [SYNC] [0] [touch "$E2E_TMP/menu-3"] []
[1] [Item of one]   [SYNC] [0] [touch "$E2E_TMP/menu-1"] []
[7] [Title without items]
[16] [Out of range] [SYNC] [0] [touch "$E2E_TMP/never"] []
[TypeCheck]
[DIR] [Seven fields] [READDIR] [1] [({a})] [] [extra]
[Main]
[LeftDirectory]  [$E2E_TMP/left]  [({Name}-20)]
[RightDirectory] [$E2E_TMP/right] [({Name}-20)]
EOF2
start_telvo "$E2E_TMP"
e2e_layout

for line in 6 7 13 15; do
    check "line $line is reported: \"parse error in line $line\"" grep -qx "parse error in line $line" "$E2E_TMP/stdout"
done
check "no other line is reported" test "$(grep -c 'parse error' "$E2E_TMP/stdout")" = 4
check "the log pane shows the same four lines" \
    test "$(log_text | grep 'parse error' | tr '\n' ' ')" = "parse error in line 6 parse error in line 7 parse error in line 13 parse error in line 15 "
check "the good buttons show, the bad ones not" test "$(echo $W_BUTTONS | wc -w)" = 3
check "the menus with items show as cascades, the one with only a title not" test "$(echo $W_MENUS | wc -w)" = 2
check "the left panel starts in its configured directory" cwd_is "$E2E_TMP/left"
check "the right panel in its own" test "$(field_text "$W_PATH_R")" = "$E2E_TMP/right"

press_button 1
check "the leftmost button is the one of the highest priority" wait_for 10 test -e "$E2E_TMP/highest"
press_button 2
check "of two equal priorities the later in the file comes first" wait_for 10 test -e "$E2E_TMP/equal-2"
check "  (and only that one ran)" test ! -e "$E2E_TMP/equal-1"
open_menu_item "$(echo $W_MENUS | cut -d' ' -f1)" 1
check "the first cascade is menu 1, although the file names menu 3 first" wait_for 10 test -e "$E2E_TMP/menu-1"
open_menu_item "$(echo $W_MENUS | cut -d' ' -f2)" 1
check "the second cascade is menu 3" wait_for 10 test -e "$E2E_TMP/menu-3"
check "a dropped line created nothing" test ! -e "$E2E_TMP/never"
e2e_kill_program

# A per-user file that is no regular file ends the program unread, whatever
# it is: a FIFO would hold the open until a writer comes, /dev/zero would be
# read for ever.
for kind in directory fifo zero; do
    rm -rf "$HOME/.telvorc"
    case $kind in
        directory) mkdir "$HOME/.telvorc"; reason="Is a directory" ;;
        fifo) mkfifo "$HOME/.telvorc"; reason="Not a regular file" ;;
        zero) ln -s /dev/zero "$HOME/.telvorc"; reason="Not a regular file" ;;
    esac
    E2E_STATUS=""
    ( cd "$E2E_TMP" && exec "$PROGRAM" ) > "$E2E_TMP/stdout" 2>&1 < /dev/null &
    E2E_PID=$!
    check "a configuration file that is a $kind ends the program" wait_exit 10
    check "with exit status 1 (${E2E_STATUS:-none})" test "${E2E_STATUS:-x}" = 1
    check "after its name and the reason on standard output" \
        grep -qxF "Can't read resourcefile <$HOME/.telvorc>: $reason" "$E2E_TMP/stdout"
    e2e_kill_program
done
rm -rf "$HOME/.telvorc"

# No configuration at all: the per-user file is missing, and so (on a machine
# where Telvo is not installed) the global one.
rm -f "$HOME/.telvorc"
if [ -e /usr/local/lib/Telvo/telvorc ]; then
    echo "# skipped: /usr/local/lib/Telvo/telvorc is installed on this machine"
else
    ( cd "$E2E_TMP" && exec "$PROGRAM" ) > "$E2E_TMP/stdout" 2>&1 < /dev/null &
    E2E_PID=$!
    check "without any configuration file the program ends" wait_exit 10
    check "with exit status 1 (${E2E_STATUS:-none})" test "${E2E_STATUS:-x}" = 1
    check "after \"Resourcefile not found!\" on standard output" grep -qx "Resourcefile not found!" "$E2E_TMP/stdout"
fi
e2e_end
