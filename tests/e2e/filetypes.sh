#!/usr/bin/env bash
# A double-click runs the first file type that fits, by the sample configuration:
# a program opens a prompt for its arguments and then runs with them; a text
# file is shown as text, also when it is executable (as every file on a FAT
# stick is), binary data as a hex dump; an empty file is warned about; an
# entry that cannot be read runs nothing.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

dir="$E2E_TMP/files"
mkdir -p "$dir"
cat > "$dir/a-program" <<EOF2
#!/bin/sh
printf '%s|' "\$@" > "$E2E_TMP/program ran"
EOF2
chmod 755 "$dir/a-program"
# Text, and executable: run, it would leave a trace.
printf '#!/bin/sh\ntouch "%s"\n' "$E2E_TMP/notes ran" > "$dir/b-notes.txt"
chmod 755 "$dir/b-notes.txt"
printf 'abc\000def\001\377' > "$dir/c-data"
: > "$dir/d-empty.txt"
ln -s /nonexistent/target "$dir/e-dangling"
# PNG's first bytes, whatever the name: the BIN type of the sample.
printf '\211PNG\r\n\032\n' > "$dir/f-picture"
telvorc < "$E2E_SAMPLE_TELVORC"
start_telvo "$dir"
e2e_layout
# (Without the marks of the sample's format: "/" after a directory, "@" after a link.)
check "the panel lists the six files after \"..\"" \
    test "$(list_names "$W_LIST_L" | sed 's|[/@]$||' | tr '\n' ' ')" = ".. a-program b-notes.txt c-data d-empty.txt e-dangling f-picture "

# The program: EXEC, with a prompt for its arguments.
open_entry "$W_LIST_L" 2
prompt=$(wait_dialog "Program" 10)
check "a double-click on a program opens the prompt, titled with the file type's name" test -n "$prompt"
[ -n "$prompt" ] && dialog_type "$prompt" "first second" && dialog_key "$prompt" Return
check "OK runs the program with the typed arguments" wait_for 10 test -s "$E2E_TMP/program ran"
check "the typed text is split into its words" test "$(cat "$E2E_TMP/program ran" 2>/dev/null)" = "first|second|"
rm -f "$E2E_TMP/program ran"
open_entry "$W_LIST_L" 2
prompt=$(wait_dialog "Program" 10)
[ -n "$prompt" ] && dialog_key "$prompt" Escape
check "Cancel closes the prompt" wait_for 5 eval '! window_shown "Program"'
check "after Cancel the program takes the next event" settle
check "after Cancel the program does not run" test ! -e "$E2E_TMP/program ran"
check "and no error dialog shows" bash -c '! xdotool search --onlyvisible --name "^Execution Error$" >/dev/null'

# An executable text file: EXT .txt, VIEWASCII, before EXEC.
open_entry "$W_LIST_L" 3
check "an executable text file opens the output view" wait_for 10 view_showing
check "the view shows the file's text" test "$(pane_text "$W_VIEWTEXT")" = "$(cat "$dir/b-notes.txt")"
check "  and nothing asks for arguments or runs it" \
    eval '! window_shown Program && test ! -e "$E2E_TMP/notes ran"'
click "$W_VIEWCLOSE"; wait_for 5 panels_showing

# Binary data: DEFAULT, VIEW chooses the hex dump (a NUL among the first bytes).
open_entry "$W_LIST_L" 4
check "binary data opens the output view" wait_for 10 view_showing
expected="00000000  61626300 64656601 ff$(printf '%18s' '')abc.def.."
check "the view shows the hex dump: offset, bytes in groups of four, characters" \
    test "$(pane_text "$W_VIEWTEXT")" = "$expected"
click "$W_VIEWCLOSE"; wait_for 5 panels_showing

# Data recognised by its first bytes: BIN, VIEWHEX.
open_entry "$W_LIST_L" 7
check "a file that starts like a PNG image opens the hex dump" wait_for 10 view_showing
check "  of its eight bytes" \
    test "$(pane_text "$W_VIEWTEXT")" = "00000000  89504e47 0d0a1a0a$(printf '%21s' '').PNG...."
close_view() { e2e_layout; click "$W_VIEWCLOSE"; wait_for 10 panels_showing; }
close_view

# An empty text file: the warning, then still its file type (an empty view).
open_entry "$W_LIST_L" 5
check "an empty text file still runs its file type: an empty view" wait_for 10 view_showing
check "the view is empty" test -z "$(pane_text "$W_VIEWTEXT")"
click "$W_VIEWCLOSE"; wait_for 5 panels_showing
check "an empty file is warned about in the log" \
    wait_for 5 log_contains 'Warning: Filesize("d-empty.txt") = 0.'

# A dangling link cannot be read: only the message.
e2e_layout
open_entry "$W_LIST_L" 6
check "an entry that cannot be read gives the access message" \
    wait_for 5 log_contains 'access( "e-dangling", R_OK): No such file or directory.'
e2e_end
