#!/usr/bin/env bash
# Directories whose entries cannot be examined, for an unprivileged user (the
# program runs as "nobody" when the tests run as root): entries that cannot be examined are still listed,
# with one message each; a directory that cannot be read or entered is reported
# in the log; an unreadable file runs nothing. Nothing stops the program.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# A copy of the program that the unprivileged user can surely run.
cp "$PROGRAM" "$E2E_TMP/telvo-under-test"
chmod 755 "$E2E_TMP/telvo-under-test"
PROGRAM="$E2E_TMP/telvo-under-test"
# An ordinary user running the tests is unprivileged already.
superuser && E2E_RUN_AS="setpriv --reuid=65534 --regid=65534 --clear-groups"

noexec="$E2E_TMP/listed-not-examined" noread="$E2E_TMP/entered-not-read"
closed="$E2E_TMP/closed" open="$E2E_TMP/open"
mkdir -p "$noexec" "$noread" "$closed" "$open"
for i in $(seq -w 1 30); do touch "$noexec/entry-that-cannot-be-examined-$i"; done
echo "for everybody" > "$open/readable"
echo secret > "$open/secret"
chmod 000 "$open/secret"
chmod 444 "$noexec"
chmod 111 "$noread"
chmod 000 "$closed"
chmod 644 "$open/readable"
telvorc <<EOF2
[TypeCheck]
[DEFAULT] [File] [VIEW] [0] [({a})] []
[Main]
[LeftDirectory]  [$noread] [({Name}-20)]
[RightDirectory] [$noexec] [({Name}-20)]
EOF2
chmod 644 "$HOME/.telvorc"
start_telvo_unconfirmed "$E2E_TMP"
check "the program runs as an unprivileged user" test "$(ps -o uid= -p "$E2E_PID" | tr -d ' ')" -gt 0
sleep 1
check "no superuser warning for an ordinary user" bash -c '! xdotool search --onlyvisible --name "^Warning$" >/dev/null'
e2e_layout

log=$(log_text)
check "every entry that cannot be examined is reported (31 lstat messages: 30 entries and ..)" \
    test "$(grep -c '^lstat() failed, errno = 13$' <<< "$log")" = 31
ink_right=$(ink "$W_LIST_R") ink_left=$(ink "$W_LIST_L")
check "and listed all the same: the passive panel shows lines ($ink_right per thousand in ink)" test "$ink_right" -gt 0
check "a directory that can be entered but not read is reported by opendir" grep -qx 'opendir() failed, errno = 13' <<< "$log"
check "with \"Unable to read directory <...> !\"" grep -qxF "Unable to read directory <$noread> !" <<< "$log"
check "the active panel stands in it nevertheless" cwd_is "$noread"
# (An empty list takes no focus on a click, so it cannot be copied from; its ink
# is that of its frame alone.)
check "its list is empty: far less ink than the passive list's ($ink_left and $ink_right per thousand)" \
    test $((ink_left * 2)) -lt "$ink_right"

set_field "$W_PATH_L" "$closed"
check "a directory that cannot be entered: \"Unable to cd to <...> !\"" \
    wait_for 10 log_contains "Unable to cd to <$closed> !"
check "and the panel stays where it was" cwd_is "$noread"

set_field "$W_PATH_L" "$open"
check "a readable directory is entered" wait_for 10 cwd_is "$open"
open_entry "$W_LIST_L" 3
check "double-click on a file that cannot be read: the access message, nothing runs" \
    wait_for 10 log_contains 'access( "secret", R_OK): Permission denied.'
check "no view opens for it" panels_showing
open_entry "$W_LIST_L" 2
check "a readable file still opens" wait_for 10 view_showing
e2e_layout
click "$W_VIEWCLOSE"
click "$W_LIST_R" 1 12 10
check "a click on the passive panel that cannot be entered: \"Unable to cd to <...> .\"" \
    wait_for 10 log_contains "Unable to cd to <$noexec> ."
check "the program is still running" program_running
e2e_end
