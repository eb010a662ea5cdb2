#!/usr/bin/env bash
# Stress: a directory of 100,000 entries (E2E_BIGDIR_ENTRIES) in both panels:
# the entries are listed in order (checked in slices that SELECTWILDCARD selects:
# Motif's own list copy crashes on more than about 30,000 selected lines), and
# the program answers the user afterwards.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"
count=${E2E_BIGDIR_ENTRIES:-100000}

big="$E2E_TMP/big"
mkdir -p "$big" "$E2E_TMP/small"
# Names of equal width sort the same with or without regard to case.
( cd "$big" && seq -f 'entry-%06g' 1 "$count" | xargs touch )
telvorc <<EOF2
[Button]
[Word] [SELECTWILDCARD] [0] [({QS}Select the names that contain:)] []
[Main]
[LeftDirectory]  [$big] [({Name}-20)]
[RightDirectory] [$big] [({Name}-20)]
EOF2
echo "# $count entries"
started=$SECONDS
start_telvo "$E2E_TMP"
wait_idle 300
echo "# figures: main window and both panels read within $((SECONDS - started)) s"
e2e_layout
check "the big directory is the working directory" cwd_is "$big"

# slice WORD: the lines of the left list whose names contain WORD, with "..":
# SELECTWILDCARD selects them, a Ctrl+click adds ".." (the first line) and gives
# the list the focus, Ctrl+Insert copies the selected lines.
slice() {
    local list=${2:-$W_LIST_L}
    press_button 1
    local prompt
    prompt=$(wait_dialog Word 20) || return 1
    dialog_type "$prompt" "$1"
    dialog_key "$prompt" Return
    wait_for 60 eval '! window_shown Word'
    wait_idle 300
    read -r x y _ _ < <(window_geometry "$list")
    xdotool mousemove $((x + 12)) $((y + 10)) sleep 0.05 keydown ctrl click 1 keyup ctrl
    wait_idle 300
    xdotool key --clearmodifiers ctrl+Insert
    wait_idle 300
    "$E2E_READER" CLIPBOARD | awk 'NF { print $1 }'
}
expected_slice() { echo ..; seq -f 'entry-%06g' 1 "$count" | grep -F -- "$1"; }
for word in entry-00 entry-05 "$(printf 'entry-%06d' "$count")"; do
    t=$SECONDS
    slice "$word" > "$E2E_TMP/listed"
    expected_slice "$word" > "$E2E_TMP/expected"
    check "the names with \"$word\" are listed once each, in order ($(($(wc -l < "$E2E_TMP/expected") - 1)) expected, $(($(wc -l < "$E2E_TMP/listed") - 1)) listed, $((SECONDS - t)) s)" \
        cmp -s "$E2E_TMP/expected" "$E2E_TMP/listed"
done

wait_idle 300
t=$SECONDS
set_field "$W_PATH_R" "$E2E_TMP/small"
check "the program answers: Return in a path field changes directory" wait_for 60 cwd_is "$E2E_TMP/small"
echo "# figures: the path field answered within $((SECONDS - t)) s"
t=$SECONDS
set_field "$W_PATH_R" "$big"
check "and back into the big directory" wait_for 120 cwd_is "$big"
wait_idle 300
last=$(printf 'entry-%06d' "$count")
check "whose list, read again, ends with the last entry" \
    test "$(slice "$last" "$W_LIST_R" | tr '\n' ' ')" = ".. $last "
echo "# figures: reading the big directory again took $((SECONDS - t)) s"
e2e_end
