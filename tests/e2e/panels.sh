#!/usr/bin/env bash
# Both panels read their directories, sort them with ".." and directories first,
# format each line by the panel's configured format, and show the path and the
# free space; the active panel's directory is the working directory.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

left="$E2E_TMP/left"
mkdir -p "$left/alpha" "$left/Beta" "$left/-dash"
printf 'abc' > "$left/a.txt"
printf '%s' 0123456789 > "$left/Zeta"
: > "$left/zz"
ln -s alpha "$left/linkdir"
mkfifo "$left/pipe"
chmod 600 "$left/zz"
telvorc <<EOF2
[Main]
[LeftDirectory]  [$left] [({NameL}-36) ({Mode}4) ({Uid}8).({Gid}-8) ({Size}10) ({Date}9)]
[RightDirectory] [/]     [({Name}-20)|({Size}3)|]
EOF2
start_telvo "$E2E_TMP"
e2e_layout

check "the active (left) panel's directory is the working directory" cwd_is "$left"
check "the left path field shows the left directory" test "$(pane_text "$W_PATH_L")" = "$left"
check "the right path field shows the right directory" test "$(pane_text "$W_PATH_R")" = "/"
check "both info labels show text (path and free space)" test "$(ink "$W_INFO_L")" -gt 0 -a "$(ink "$W_INFO_R")" -gt 0

lines=$(list_lines "$W_LIST_L")
echo "$lines" | sed 's/^/#   /'
names=$(awk 'NF { print $1 }' <<< "$lines" | tr '\n' ' ')
check "\"..\" first, then the directories, then the rest, each case-insensitively ($names)" \
    test "$names" = "../ -dash/ alpha/ Beta/ a.txt linkdir@ pipe Zeta zz "

expected_line() { # NAME SHOWN MODE SIZE
    local user group date
    user=$(stat -c %U "$left/$1"); group=$(stat -c %G "$left/$1")
    date=$(LC_ALL=C date -r "$left/$1" +%d-%b-%y 2>/dev/null || LC_ALL=C stat -c %y "$left/$1")
    printf '%-36.36s %4.4s %8.8s.%-8.8s %10.10s %9.9s' "$2" "$3" "$user" "$group" "$4" "$date"
}
check "a file's line: name, mode, owner.group, size and date in their widths" \
    grep -qxF "$(expected_line a.txt a.txt 644 3)" <<< "$lines"
check "a directory's line: the name with a slash and the d mode" \
    grep -qxF "$(expected_line alpha alpha/ d755 "$(stat -c %s "$left/alpha")")" <<< "$lines"
check "a link's line: \"name@ -> target\" and the l mode" \
    grep -qF "linkdir@ -> alpha" <<< "$lines"
check "a link's mode shows the l type" grep -qE '^linkdir@ -> alpha +l777 ' <<< "$lines"
check "a FIFO's mode shows the p type" grep -qE '^pipe +p644 ' <<< "$lines"
check "permissions 600 show as 600" grep -qE '^zz +600 ' <<< "$lines"

# The right panel (it becomes active when its list is read).
right=$(list_lines "$W_LIST_R")
check "the root directory has no \"..\" line" bash -c '! grep -q "^\.\. " <<< "$1"' _ "$right"
# A size is never cut: one wider than its 3 columns shows whole.
check "the right panel's own format: name in 20 columns, size in 3 or whole" \
    grep -qxF "$(printf '%-20s|%3s|' tmp "$(stat -c %s /tmp)")" <<< "$right"
e2e_end
