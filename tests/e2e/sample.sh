#!/usr/bin/env bash
# The sample configuration keeps a user's files safe, as a new user meets it:
# Rename takes one new name (a name typed with a blank and without quotes
# moves nothing and shows the error dialog) and takes names that start with
# "-"; Copy and Move onto a name that exists keep the old file or say so,
# Pack and Unpack keep the archive or the files they would replace;
# Delete's question names what it deletes and shows whole in its dialog; both
# panels show every column of their lines whole at the first window size;
# Copy and Move, the buttons and the popup's, into a directory that has gone
# refuse with the tool's message, make nothing at its path and leave the file.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# sample_fields SECTION COUNT: the records of the sample with COUNT fields in
# SECTION, one per line, fields separated by "|".
sample_fields() {
    awk -v section="$1" -v count="$2" '
        /^#/ { next }
        {
            n = 0; s = $0
            while (match(s, /\[[^]]*\]/)) { f[++n] = substr(s, RSTART + 1, RLENGTH - 2); s = substr(s, RSTART + RLENGTH) }
            if (n == 1) { current = f[1]; next }
            if (current != section || n != count) next
            line = f[1]; for (i = 2; i <= n; i++) line = line "|" f[i]
            print line
        }' "$E2E_SAMPLE_TELVORC"
}
# sample_place Button|Popup LABEL: the place of the sample's button (from the
# left) or popup item (from the top) LABEL.
sample_place() {
    sample_fields "$1" 5 | awk -F'|' '{ print $3 "|" $1 }' | sort -t'|' -k1,1nr |
        awk -F'|' -v label="$2" '$2 == label { print NR }'
}
sample_button() { sample_place Button "$1"; }
# sample_format LeftDirectory|RightDirectory: that panel's line format.
sample_format() { sample_fields Main 3 | awk -F'|' -v side="$1" '$1 == side { print $3 }'; }
COPY=$(sample_button Copy) MOVE=$(sample_button Move) RENAME=$(sample_button Rename) DELETE=$(sample_button Delete)
[ -n "$COPY" ] && [ -n "$MOVE" ] && [ -n "$RENAME" ] && [ -n "$DELETE" ] || fatal "the sample has Copy, Move, Rename and Delete buttons"

left="$E2E_TMP/left" right="$E2E_TMP/right"
mkdir -p "$left/world" "$right"
printf 'the archive\n' > "$left/archive.tar.gz"
printf 'hello\n' > "$left/hello"
printf 'stays\n' > "$left/stays"
printf 'draft\n' > "$left/-draft.txt"
printf 'new copy\n' > "$left/copied"
printf 'old copy\n' > "$right/copied"
printf 'new move\n' > "$left/moved"
printf 'old move\n' > "$right/moved"
printf 'packed first\n' > "$left/packed"
printf 'the right panel'"'"'s own\n' > "$right/packed"
truncate -s 1234567890 "$left/big" "$right/big"
touch -d '2024-03-01 10:00' "$left/big" "$right/big"
telvorc < "$E2E_SAMPLE_TELVORC"
start_telvo "$left"
e2e_layout
set_field "$W_PATH_R" "$right"
wait_for 10 cwd_is "$right" || fatal "the right panel enters its directory"
click "$W_LIST_L" 1 12 10
wait_for 10 cwd_is "$left" || fatal "the left panel is active again"

# line_of NAME: the line of the left panel that lists NAME.
line_of() { list_names "$W_LIST_L" | grep -nxF -- "$1" | cut -d: -f1; }
# rename LINE TEXT: Rename on that line, the prompt's text replaced by TEXT.
rename() {
    local dialog
    wait_for 10 eval '! window_shown Rename' || return 1
    select_entries "$W_LIST_L" "$1" "$1"
    press_button "$RENAME"
    dialog=$(wait_dialog Rename 10) || return 1
    dialog_key "$dialog" ctrl+slash
    dialog_type "$dialog" "$2"
    dialog_key "$dialog" Return
}
error_shown() { window_shown "Execution Error"; }
close_error() {
    local error
    error=$(wait_dialog "Execution Error" 1) && dialog_key "$error" Return && wait_for 5 eval '! error_shown'
}

# A new name typed with a blank and without quotes is two words.
rename "$(line_of archive.tar.gz)" "hello world"
check "Rename to two words without quotes shows the error dialog" wait_for 10 error_shown
close_error
check "  and moves nothing: the file keeps its name" test "$(cat "$left/archive.tar.gz" 2>/dev/null)" = "the archive"
check "  the file named like the first word stays as it was" test "$(cat "$left/hello" 2>/dev/null)" = "hello"
check "  and nothing went into the directory named like the second" test -z "$(ls -A "$left/world")"

# Names that start with "-", the old one and the new one typed as it is.
rename "$(line_of -draft.txt)" "-final.txt"
check "Rename from and to a name that starts with \"-\"" \
    wait_for 10 eval 'test "$(cat "$left/-final.txt" 2>/dev/null)" = draft && test ! -e "$left/-draft.txt"'
check "  without an error" eval '! error_shown'
error_shown && close_error

# Copy and Move onto names that exist in the other panel: the old content is
# kept in the other directory, and either the new one arrived or the error
# dialog says that it did not.
holds() { grep -rqxF -- "$2" "$1"; }
for command in Copy Move; do
    name=copied button=$COPY
    [ $command = Move ] && name=moved button=$MOVE
    new=$(cat "$left/$name") old=$(cat "$right/$name")
    select_entries "$W_LIST_L" "$(line_of $name)" "$(line_of $name)"
    press_button "$button"
    check "$command onto an existing name: the new content arrives or an error shows" \
        wait_for 10 eval 'error_shown || holds "$right" "$new"'
    error_shown && close_error
    check "  the old content is kept" holds "$right" "$old"
done

# Pack onto an archive that exists and Unpack onto a file of the same name
# in the other panel keep the old ones as name.~1~.
# sample_menu MENU-TITLE: the place of that user menu in the menu bar.
sample_menu() {
    local number
    number=$(sample_fields Menu 2 | awk -F'|' -v title="$1" '$2 == title { print $1 }')
    sample_fields Menu 6 | awk -F'|' '{ print $1 }' | sort -nu | grep -nx -- "$number" | cut -d: -f1
}
# sample_menu_item MENU-TITLE LABEL: the place of the item LABEL in that menu, from the top.
sample_menu_item() {
    local number
    number=$(sample_fields Menu 2 | awk -F'|' -v title="$1" '$2 == title { print $1 }')
    sample_fields Menu 6 | awk -F'|' -v n="$number" '$1 == n { print $4 "|" $2 }' | sort -t'|' -k1,1nr |
        awk -F'|' -v label="$2" '$2 == label { print NR }'
}
FILE_MENU=$(echo $W_MENUS | cut -d' ' -f"$(sample_menu File)")
PACK=$(sample_menu_item File "Pack into tar.gz") UNPACK=$(sample_menu_item File "Unpack to other panel")
[ -n "$FILE_MENU" ] && [ -n "$PACK" ] && [ -n "$UNPACK" ] || fatal "the sample's File menu has Pack and Unpack"
# pack NAME: Pack into tar.gz with NAME selected, the archive named NAME.tar.gz.
pack() {
    local dialog
    select_entries "$W_LIST_L" "$(line_of "$1")" "$(line_of "$1")"
    open_menu_item "$FILE_MENU" "$PACK" || return 1
    dialog=$(wait_dialog "Pack into tar.gz" 10) || return 1
    dialog_type "$dialog" "$1.tar.gz"
    dialog_key "$dialog" Return
    wait_for 10 eval '! window_shown "Pack into tar.gz"'
}
pack packed
check "Pack makes the archive" wait_for 10 test -s "$left/packed.tar.gz"
cp "$left/packed.tar.gz" "$E2E_TMP/first.tar.gz"
printf 'packed again\n' > "$left/packed"
pack packed
check "Pack onto that name again keeps the first archive as packed.tar.gz.~1~" \
    wait_for 10 cmp -s "$left/packed.tar.gz.~1~" "$E2E_TMP/first.tar.gz"
check "  and the new archive holds the new content" \
    test "$(tar -xzOf "$left/packed.tar.gz" packed 2>/dev/null)" = "packed again"
check "  which the left panel lists" wait_for 10 eval 'list_names "$W_LIST_L" | grep -qxF packed.tar.gz.~1~'
error_shown && close_error
select_entries "$W_LIST_L" "$(line_of packed.tar.gz)" "$(line_of packed.tar.gz)"
open_menu_item "$FILE_MENU" "$UNPACK"
check "Unpack to other panel puts the archive's file there" \
    wait_for 10 eval 'test "$(cat "$right/packed" 2>/dev/null)" = "packed again"'
check "  and keeps the file it replaces as packed.~1~" test "$(cat "$right/packed.~1~" 2>/dev/null)" = "the right panel's own"
check "  without an error" eval '! error_shown'
error_shown && close_error

# Delete's question names what is selected, and shows whole in its dialog;
# Cancel deletes nothing.
# background PICTURE: its most frequent colour.
background() { convert "$1" -format %c histogram:info:- | sort -rn | head -1 | grep -o '#[0-9A-Fa-f]\{6\}'; }
# message_area DIALOG PICTURE: a picture of the dialog's message area, inside
# its border and above the line that separates the buttons (the first row
# below the top that is drawn all across); fails until the message shows.
message_area() {
    local x y w h separator
    read -r x y w h < <(window_geometry "$1")
    import -window root -crop "${w}x${h}+$x+$y" +repage "$2"
    separator=$(convert "$2" -fill black -opaque "$(background "$2")" -fill white +opaque black \
        -colorspace gray -scale '1x!' txt:- | awk -F'[,: ]+' 'NR > 3 && /gray\(255\)|#FFFFFF/ { print $2; exit }')
    [ -n "$separator" ] || return 1
    convert "$2" -crop "$((w - 4))x$((separator - 4))+2+2" +repage "$2"
    [ "$(other_pixels "$2")" -gt 0 ]
}
# question_message FIRST LAST PICTURE: the message area of the question for
# the selected lines; the question is then cancelled.
question_message() {
    local dialog
    select_entries "$W_LIST_L" "$1" "$2"
    press_button "$DELETE"
    dialog=$(wait_dialog Delete 10) || return 1
    wait_for 5 message_area "$dialog" "$3"
    dialog_key "$dialog" Escape
    wait_for 10 eval '! window_shown Delete'
}
# other_pixels PICTURE [GEOMETRY]: the pixels of another colour than the
# picture's background (in the part GEOMETRY of it): how much text it shows.
other_pixels() {
    local colour
    colour=$(background "$1")
    convert "$1" ${2:+-crop "$2" +repage} -fill black -opaque "$colour" -fill white +opaque black \
        -format '%[fx:int(w*h*mean+0.5)]' info:
}
first=$(line_of archive.tar.gz) second=$(line_of hello)
question_message "$first" "$first" "$E2E_TMP/one.png"
question_message "$first" "$second" "$E2E_TMP/two.png"
read -r width height < <(identify -format '%w %h' "$E2E_TMP/one.png")
check "Delete asks a question that shows whole in its dialog (no text at its right edge)" \
    test "$(other_pixels "$E2E_TMP/one.png" "16x${height}+$((width - 16))+0")" = 0
check "  and names what it deletes: more selected names make the question longer" \
    test "$(other_pixels "$E2E_TMP/two.png")" -gt "$(other_pixels "$E2E_TMP/one.png")"
check "Cancel deletes nothing" test -e "$left/hello" -a -e "$left/archive.tar.gz"

# Every column whole at 800 by 700: a line holds each value of its format
# whole, and no line is wider than its list: End (to the end of the lines)
# does not move the list's horizontal scroll bar.
read -r _ _ width height < <(window_geometry "$W_MAIN")
check "the window has its first size, 800 by 700" test "$width x $height" = "800 x 700"
# picture WINDOW: a checksum of what the widget shows now.
picture() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    import -window root -crop "${w}x${h}+$x+$y" +repage rgb:- | md5sum
}
# scroll_bar_below LIST: the scroll bar under the list in its scrolled window.
scroll_bar_below() {
    local parent child y h top
    parent=$(xwininfo -id "$1" -children | awk '/Parent window id:/ { print $4 }')
    read -r _ y _ h < <(window_geometry "$1")
    for child in $(xwininfo -id "$parent" -children | awk '$1 ~ /^0x/ { print $1 }'); do
        read -r _ top _ _ < <(window_geometry "$child")
        [ "$top" -ge $((y + h)) ] && echo "$child"
    done
}
clipboard_is() { [ "$("$E2E_READER" CLIPBOARD 2>/dev/null)" = "$1" ]; }
for side in Left Right; do
    list=$W_LIST_L
    [ $side = Right ] && list=$W_LIST_R
    format=$(sample_format ${side}Directory)
    check "the $side panel's format has the name, the size and the date" \
        eval '[[ $format == *"({Name"* && $format == *"({Size}"* && $format == *"({Date}"* ]]'
    line=$(list_lines "$list" | grep '^big')
    values=("1234567890" "01-Mar-24")
    [[ $format == *"({Mode}"* ]] && values+=(" 644 ")
    # The file is the user's who runs the tests.
    [[ $format == *"({Uid}"* ]] && values+=("$(id -un)")
    [[ $format == *"({Gid}"* ]] && values+=("$(id -gn)")
    for value in "${values[@]}"; do
        check "  the $side panel's line holds \"$value\" whole" grep -qF -- "$value" <<< "$line"
    done
    last=$(list_lines "$list" | awk 'NF' | tail -1)
    bar=$(scroll_bar_below "$list")
    before=$(picture "$bar")
    # End, then the last line selected and copied: once the copy arrives,
    # the keys before it have been handled.
    click "$list" 1 12 10
    xdotool key --clearmodifiers End End ctrl+End ctrl+Insert
    check "  (the keys reach the list: the last line is selected and copied)" wait_for 5 clipboard_is "$last"
    check "  and fits its list: End does not scroll it" test -n "$bar" -a "$(picture "$bar")" = "$before"
done

# The other panel's directory removed behind Telvo's back (a stick pulled
# out): Copy and Move, the buttons and their popup twins, must not make a
# file of that name from the selected one.
POPUP_COPY=$(sample_place Popup "Copy selected in active panel to other")
POPUP_MOVE=$(sample_place Popup "Move selected in active panel to other")
[ -n "$POPUP_COPY" ] && [ -n "$POPUP_MOVE" ] || fatal "the sample's popup has Copy and Move"
rm -rf "$right"
# tool_lines TOOL: the log's lines of TOOL about the directory that has gone.
tool_lines() { log_text | grep -F "$1: " | grep -cF "$right"; }
for way in "Copy button" "Move button" "Copy popup item" "Move popup item"; do
    tool=cp
    [[ $way == Move* ]] && tool=mv
    before=$(tool_lines $tool)
    select_entries "$W_LIST_L" "$(line_of stays)" "$(line_of stays)"
    case $way in
    "Copy button") press_button "$COPY" ;;
    "Move button") press_button "$MOVE" ;;
    "Copy popup item") click "$W_LIST_L" 3 40 200 && choose_menu_item "$POPUP_COPY" ;;
    "Move popup item") click "$W_LIST_L" 3 40 200 && choose_menu_item "$POPUP_MOVE" ;;
    esac
    check "$way into a directory that has gone shows the error dialog" wait_for 10 error_shown
    close_error
    check "  with the tool's own message on that directory in the log" \
        wait_for 5 eval '[ "$(tool_lines $tool)" -gt "$before" ]'
    check "  makes nothing at its path" test ! -e "$right" -a ! -L "$right"
    check "  and leaves the file where it was" test "$(cat "$left/stays" 2>/dev/null)" = stays
    check "  which the left panel still lists" wait_for 10 eval 'list_names "$W_LIST_L" | grep -qxF stays'
    rm -rf "$right"
done
e2e_end
