#!/usr/bin/env bash
# Rename of the sample configuration ("({a})" and "({QSa}" under SYNC) on
# names with blanks, a dollar sign and command syntax: the prompt is preset with
# the name, the user appends to it, and exactly that file gets the new name.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

left="$E2E_TMP/left"
mkdir -p "$left"
for name in 'star * question ?' '$HOME and $(touch pwned-1)'; do
    printf 'content\n' > "$left/$name"
done
telvorc < "$E2E_SAMPLE_TELVORC"
start_telvo "$left"
e2e_layout
RENAME=3
# Lines: "..", "$HOME and ...", "star * question ?"; the first rename keeps the order.
line=1
for name in '$HOME and $(touch pwned-1)' 'star * question ?'; do
    line=$((line + 1))
    select_entries "$W_LIST_L" $line $line
    press_button $RENAME
    dialog=$(wait_dialog Rename 10)
    check "Rename asks, with the name preset (line $line)" test -n "$dialog"
    dialog_key "$dialog" End
    dialog_type "$dialog" "-renamed"
    dialog_key "$dialog" Return
    # Done when the file has its new name and the command's dialogs are gone.
    wait_for 10 test -e "$left/$name-renamed"
    wait_for 10 eval '! window_shown Rename'
    window_shown "Execution Error" && dialog_key "$(wait_dialog "Execution Error" 1)" Return
done
check "the name with a dollar sign and command syntax is renamed exactly" test -e "$left/\$HOME and \$(touch pwned-1)-renamed"
check "the name with blanks is renamed exactly" test -e "$left/star * question ?-renamed"
check "nothing the names spell ran" test -z "$(find "$E2E_TMP" -name 'pwned*')"
e2e_end
