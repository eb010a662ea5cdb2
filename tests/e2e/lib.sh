# Shared helpers of the black-box tests. A scenario sources this file and is run as
#   tests/support/with-xvfb tests/e2e/NAME.sh /path/to/telvo
# with DISPLAY set to a private Xvfb without a window manager: the keyboard focus
# follows the pointer, and the program's windows stand where it puts them.
#
# The helpers drive the real program as a user does (xdotool: pointer and keys)
# and look at what a user can see: window titles and dialogs, which widgets are
# mapped, the colours on the screen, the text of a pane read back through the
# selection (select all, then paste), the files that commands make, the process's
# working directory and its exit status.
#
# Widgets are found in the window tree (xwininfo): every Motif widget has an X
# window of its own, without a name, so they are told apart by the main window's
# fixed layout (which child lies above or left of which), never by pixel
# positions written into a test.

set -u

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_FAILURES=0
E2E_PID=""
E2E_STARTED_AT=$SECONDS

# e2e_begin PROGRAM: a private HOME and scratch directory; cleanup on every exit.
e2e_begin() {
    if [ $# -lt 1 ] || [ ! -x "$1" ]; then
        echo "usage: tests/support/with-xvfb $0 /path/to/telvo" >&2
        exit 2
    fi
    if [ -z "${DISPLAY:-}" ]; then
        echo "DISPLAY is not set: run this under tests/support/with-xvfb" >&2
        exit 2
    fi
    PROGRAM=$(readlink -f "$1")
    E2E_TMP=$(mktemp -d /tmp/telvo-e2e.XXXXXX)
    chmod 755 "$E2E_TMP"
    export HOME="$E2E_TMP/home"
    mkdir -p "$HOME"
    # Known names in the panels' lines and the macros' output.
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    # Built with the tests: ctest names it; a scenario run by hand finds it in
    # the program's build folder.
    E2E_READER=${E2E_READER:-$(dirname "$PROGRAM")/tests/read-selection}
    [ -x "$E2E_READER" ] || fatal "the selection reader is built with the tests (missing: $E2E_READER)"
    echo "# $(basename "$0") with $(basename "$PROGRAM")"
}

e2e_cleanup() {
    local status=$?
    e2e_kill_program
    if [ "$status" -ne 0 ] && [ -n "${E2E_TMP:-}" ]; then
        local stream
        for stream in stdout stderr; do
            if [ -s "$E2E_TMP/$stream" ]; then
                echo "# the program's standard $stream (last lines):"
                tail -20 "$E2E_TMP/$stream" | sed 's/^/#   /'
            fi
        done
    fi
    if [ -n "${E2E_TMP:-}" ] && [ -d "$E2E_TMP" ]; then
        chmod -R u+rwx "$E2E_TMP" 2>/dev/null
        rm -rf "$E2E_TMP"
    fi
    exit $status
}

# Ends the program under test and everything it started (its own session).
e2e_kill_program() {
    if [ -n "$E2E_PID" ]; then
        kill -TERM -- "-$E2E_PID" 2>/dev/null
        kill -TERM "$E2E_PID" 2>/dev/null
        local i
        for i in $(seq 1 50); do
            kill -0 "$E2E_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -- "-$E2E_PID" 2>/dev/null
        kill -KILL "$E2E_PID" 2>/dev/null
        wait "$E2E_PID" 2>/dev/null
        E2E_PID=""
    fi
}

# ---------------------------------------------------------------- reporting

pass() { echo "ok - $* [$((SECONDS - E2E_STARTED_AT)) s]"; }
fail() { echo "not ok - $*"; E2E_FAILURES=$((E2E_FAILURES + 1)); }
# Failure after which the scenario cannot go on.
fatal() {
    echo "not ok - $*"
    echo "# program output:"; sed 's/^/#   /' "$E2E_TMP/stdout" 2>/dev/null | tail -20
    exit 1
}
# check DESCRIPTION COMMAND...: one assertion.
check() {
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
e2e_end() {
    echo "# $(basename "$0"): $E2E_FAILURES failure(s), $((SECONDS - E2E_STARTED_AT)) s"
    [ "$E2E_FAILURES" -eq 0 ]
    exit $?
}

# wait_for TIMEOUT_SECONDS COMMAND...: polls every 50 ms until the command succeeds.
wait_for() {
    local timeout=$1; shift
    local end=$((SECONDS + timeout))
    while :; do
        "$@" && return 0
        [ $SECONDS -ge $end ] && return 1
        sleep 0.05
    done
}

# ---------------------------------------------------------------- configuration

# telvorc < TEXT: the test user's ~/.telvorc.
telvorc() { cat > "$HOME/.telvorc"; }

# The sample configuration of the repository.
E2E_SAMPLE_TELVORC="$E2E_DIR/../../config/telvorc"

# ---------------------------------------------------------------- the program

# E2E_RUN_AS: a command prefix that runs the program as another user (setpriv ...).
E2E_RUN_AS=""

# start_telvo [DIRECTORY [ARGUMENT...]]: starts the program in DIRECTORY (default:
# the scratch directory), waits for its main window and confirms the superuser
# warning.
start_telvo() {
    start_telvo_unconfirmed "$@"
    confirm_superuser_warning
}

start_telvo_unconfirmed() {
    local dir=${1:-$E2E_TMP}
    [ $# -gt 0 ] && shift
    : > "$E2E_TMP/stdout"
    # A session of its own, so that cleanup ends the commands it started too.
    ( cd "$dir" && exec setsid ${E2E_RUN_AS:+$E2E_RUN_AS} "$PROGRAM" "$@" ) > "$E2E_TMP/stdout" 2> "$E2E_TMP/stderr" < /dev/null &
    E2E_PID=$!
    wait_for 30 main_window_found || fatal "the main window appears"
}

# The tests' user, whom the program runs as unless E2E_RUN_AS says otherwise.
superuser() { [ "$(id -u)" = 0 ]; }

# The pipe behind the program's standard error: its log pipe, made anew at
# every start of the program in its process.
log_pipe() { readlink "/proc/$E2E_PID/fd/2" 2>/dev/null; }
# restarted OLD_PIPE: the program has started anew in its process (Restart):
# its log pipe is another than OLD_PIPE.
restarted() {
    local now
    now=$(log_pipe)
    [[ $now == pipe:* && $now != "$1" ]]
}

main_window_found() {
    kill -0 "$E2E_PID" 2>/dev/null || return 1
    W_MAIN=$(xdotool search --onlyvisible --pid "$E2E_PID" --name '^Telvo@' 2>/dev/null | head -1)
    [ -z "$W_MAIN" ] && W_MAIN=$(xdotool search --onlyvisible --name '^Telvo@' 2>/dev/null | head -1)
    [ -n "$W_MAIN" ]
}

# The superuser warning ("Warning", "Attention, you are SUPERUSER") comes first
# when the program runs as root, and never for an ordinary user.
# confirm_superuser_warning [KEY]: answers it with Return (OK) or the key given;
# for an ordinary user, there must be none.
confirm_superuser_warning() {
    local warning key=${1:-Return}
    if ! superuser; then
        find_window "Warning" && fatal "an ordinary user gets no superuser warning"
        return 0
    fi
    warning=$(wait_dialog "Warning" 30) || fatal "the superuser warning dialog appears"
    dialog_key "$warning" "$key"
    wait_for 10 window_gone "$warning" || fatal "$key closes the superuser warning"
}

# wait_dialog TITLE [TIMEOUT]: prints the id of the visible window with this title.
wait_dialog() {
    local title=$1 timeout=${2:-20}
    wait_for "$timeout" find_window "$title" || return 1
    echo "$E2E_FOUND"
}
find_window() {
    E2E_FOUND=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$E2E_FOUND" ]
}
window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# window_exists TITLE: a window with this title exists, shown or not: a dialog
# that is only hidden still has its window, a destroyed one has none.
window_exists() { xdotool search --name "^$1\$" >/dev/null 2>&1; }
# (xwininfo without a window id waits for a click on one: no id is no window.)
window_gone() { [ -z "$1" ] || ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
viewable() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# dialog_key WINDOW KEY...: the pointer into the window, a dialog or a widget
# (focus follows it), then the keys. The key events go to the shell under the
# pointer, which hands them to its focus widget.
dialog_key() {
    local window=$1; shift
    pointer_into "$window"
    xdotool key --clearmodifiers "$@"
}

# answer_dialog TITLE [TEXT]: the dialog of that title, TEXT typed into its
# field, then OK (Return); waits until it has gone.
answer_dialog() {
    local dialog
    dialog=$(wait_dialog "$1" 10) || return 1
    [ $# -gt 1 ] && dialog_type "$dialog" "$2"
    dialog_key "$dialog" Return
    wait_for 10 window_gone "$dialog"
}

# dialog_type WINDOW TEXT: types into the dialog's focused field.
dialog_type() {
    pointer_into "$1"
    xdotool type --clearmodifiers --delay 5 -- "$2"
}

# pointer_into WINDOW: the pointer to the middle of the window.
pointer_into() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    [ "$w" -gt 0 ] || return 1
    pointer_to $((x + w / 2)) $((y + h / 2))
}

# pointer_to X Y: the pointer to a point of the screen. (Not "--sync": that
# waits for a motion, which never comes when the pointer is already there.)
pointer_to() { xdotool mousemove "$1" "$2" sleep 0.05; }

# window_geometry WINDOW: "x y width height", absolute on the screen.
window_geometry() {
    if [ -z "${1:-}" ] || ! xwininfo -id "$1" >/dev/null 2>&1; then
        echo "# no such widget or window: '${1:-}'" >&2
        echo 0 0 0 0
        return 1
    fi
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

program_running() { kill -0 "$E2E_PID" 2>/dev/null; }

# wm_close WINDOW: the window manager's close request (WM_DELETE_WINDOW) to a
# top-level window, as a click on its close box sends it.
# Built with the tests, beside the selection reader.
wm_close() { "$(dirname "$E2E_READER")/wm-close" "$1"; }

# voluntary_switches: how often the program has gone to sleep so far.
voluntary_switches() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$E2E_PID/status"; }

# wait_exit TIMEOUT: waits for the program to end; sets E2E_STATUS.
wait_exit() {
    local timeout=$1
    wait_for "$timeout" program_ended || return 1
    wait "$E2E_PID"
    E2E_STATUS=$?
    E2E_PID=""
    return 0
}
program_ended() { ! kill -0 "$E2E_PID" 2>/dev/null || [ "$(ps -o stat= -p "$E2E_PID" 2>/dev/null | cut -c1)" = Z ]; }

# wait_idle TIMEOUT: until the program spends less than a fifth of a second of
# processor time in a second (its idle loop polls, so it never spends none):
# long work such as selecting 100,000 lines has ended. Slow builds (sanitizers)
# need it where a fixed time-out would guess.
wait_idle() {
    local end=$((SECONDS + $1)) before after
    before=$(awk '{ print $14 + $15 }' "/proc/$E2E_PID/stat" 2>/dev/null) || return 1
    while [ $SECONDS -lt $end ]; do
        sleep 1
        after=$(awk '{ print $14 + $15 }' "/proc/$E2E_PID/stat" 2>/dev/null) || return 1
        [ $((after - before)) -lt 20 ] && return 0
        before=$after
    done
    return 1
}

# settle: a round trip through the program. The Help window that a click on
# Help opens shows only once every event sent before it has been handled (and
# not at all while a modal dialog waits); it is closed again. What the events
# before it would have done (a dialog, the view) has happened by then.
settle() {
    local before
    e2e_layout
    before=$(help_windows)
    click "$W_HELP" || return 1
    new_help_window() {
        E2E_FOUND=$(help_windows | grep -vxF -- "${before:-none}" | head -1)
        [ -n "$E2E_FOUND" ]
    }
    wait_for 10 new_help_window || return 1
    close_help_window "$E2E_FOUND"
}

# help_windows: the ids of the help windows shown now, one a line.
help_windows() { xdotool search --onlyvisible --name '^Help$' 2>/dev/null; }

# close_help_window WINDOW: a click on its Close button, which spans the
# window's bottom edge; waits until the window is gone.
close_help_window() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    pointer_to $((x + w / 2)) $((y + h - 8))
    xdotool click 1
    wait_for 10 window_gone "$1"
}

# numbered_lines MB TEXT: MB megabytes of lines of 64 bytes, a 12-digit number,
# a blank, TEXT (50 bytes) and the line end: a lost, doubled or moved piece of
# it shows in a comparison.
numbered_lines() {
    awk -v lines=$(($1 * 1024 * 1024 / 64)) -v text="$2" 'BEGIN {
        for (i = 1; i <= lines; i++) printf "%012d %s\n", i, text
    }'
}

# The process's working directory: the active panel's directory.
program_cwd() { readlink "/proc/$E2E_PID/cwd"; }
cwd_is() { [ "$(program_cwd)" = "$1" ]; }

# ---------------------------------------------------------------- the widgets

# e2e_layout: finds the main window's widgets in the window tree and sets
#   W_MENUBAR W_HELP W_MENUS (cascades, left to right) W_WORKFORM W_STATUS
#   W_NOMAME W_LIST_L W_LIST_R W_INFO_L W_INFO_R W_PATH_L W_PATH_R W_BUTTONROW
#   W_BUTTONS (left to right) W_LOG W_VIEWFORM W_VIEWTEXT W_VIEWSEARCH W_VIEWCLOSE
# (a variable is empty when its widget does not exist).
e2e_layout() {
    local name id
    W_MENUBAR="" W_HELP="" W_MENUS="" W_WORKFORM="" W_STATUS="" W_NOMAME="" W_LIST_L="" W_LIST_R=""
    W_INFO_L="" W_INFO_R="" W_PATH_L="" W_PATH_R="" W_BUTTONROW="" W_BUTTONS="" W_LOG=""
    W_VIEWFORM="" W_VIEWTEXT="" W_VIEWSEARCH="" W_VIEWCLOSE=""
    while read -r name id; do
        case $name in
            BUTTON) W_BUTTONS="$W_BUTTONS $id" ;;
            MENU) W_MENUS="$W_MENUS $id" ;;
            *) printf -v "W_$name" '%s' "$id" ;;
        esac
    done < <(xwininfo -root -tree | awk -v shell="$W_MAIN" -f "$E2E_DIR/layout.awk")
}

# Centre of a widget on the screen.
centre_of() {
    local x y w h
    window_geometry "$1" >/dev/null || return 1
    read -r x y w h < <(window_geometry "$1")
    echo $((x + w / 2)) $((y + h / 2))
}

# click WINDOW [BUTTON] [DX DY]: a click in the widget (at its centre, or at
# DX,DY from its upper-left corner).
click() {
    local window=$1 button=${2:-1} x y w h
    read -r x y w h < <(window_geometry "$window")
    [ "$w" -gt 0 ] || return 1
    if [ $# -ge 4 ]; then x=$((x + $3)); y=$((y + $4)); else x=$((x + w / 2)); y=$((y + h / 2)); fi
    no_double_click "$window" "$x" "$y"
    xdotool mousemove "$x" "$y" sleep 0.05 click "$button"
    clicked "$window" "$x" "$y"
}

# ctrl_click WINDOW DX DY: a click of button 1 with Ctrl held, at DX,DY in the widget.
ctrl_click() {
    local window=$1 x y w h
    read -r x y w h < <(window_geometry "$window")
    [ "$w" -gt 0 ] || return 1
    x=$((x + $2)) y=$((y + $3))
    no_double_click "$window" "$x" "$y"
    xdotool mousemove "$x" "$y" sleep 0.05 keydown ctrl click 1 keyup ctrl
    clicked "$window" "$x" "$y"
}

# Two clicks at one place, or on one widget, within the double-click interval
# (400 ms) would be a double-click, even with clicks elsewhere between them:
# a widget counts only the clicks it gets (a list then runs its default
# action on the item it last selected). Kept in files: helpers that click
# also run in subshells ("$(list_names ...)").
no_double_click() {
    local now last="" widget=0
    now=$(date +%s%3N)
    [ -f "$E2E_TMP/last-click" ] && last=$(cat "$E2E_TMP/last-click")
    [ -f "$E2E_TMP/clicked-$1" ] && widget=$(cat "$E2E_TMP/clicked-$1")
    if { [ "${last% *}" = "$2,$3" ] && [ $((now - ${last#* })) -lt 600 ]; } ||
        [ $((now - widget)) -lt 600 ]; then
        sleep 0.6
    fi
}
clicked() {
    local now
    now=$(date +%s%3N)
    echo "$2,$3 $now" > "$E2E_TMP/last-click"
    echo "$now" > "$E2E_TMP/clicked-$1"
}

# double_click WINDOW DX DY: a double-click of button 1 at DX,DY in the widget.
double_click() {
    local window=$1 x y w h
    read -r x y w h < <(window_geometry "$window")
    [ "$w" -gt 0 ] || return 1
    xdotool mousemove $((x + $2)) $((y + $3)) sleep 0.05 click --repeat 2 --delay 80 1
}

# type_in WINDOW TEXT: a click into a text field, then the text typed.
type_in() {
    click "$1"
    xdotool type --clearmodifiers --delay 5 -- "$2"
}

# ---------------------------------------------------------------- what a text pane shows

# pane_text WINDOW: the whole text of a text widget (the log, the output view,
# the help text): a click into it, select all (Ctrl+/), then the selection read.
# An empty text makes no selection: it is read as empty after 5 s.
pane_text() {
    selection_reader || return 1
    "$E2E_READER" clear || return 1
    click "$1" 1 5 5 || return 1
    xdotool key --clearmodifiers ctrl+slash
    read_selection
}
selection_reader() { [ -x "$E2E_READER" ]; }

# read_selection [CLIPBOARD]: prints the selection once there is one; before,
# "$E2E_READER clear" has left none, so it is the one the program made since.
read_selection() {
    wait_for 5 selection_to "$E2E_TMP/selection" "$@"
    cat "$E2E_TMP/selection"
}
selection_to() { local file=$1; shift; "$E2E_READER" "$@" > "$file"; }

# list_lines WINDOW: the lines of a panel's list, as the list copies them to the
# clipboard: a click on its first item, select all (Ctrl+/), copy (Ctrl+Insert),
# deselect all (Ctrl+\\). Clicking the passive panel's list makes it active.
list_lines() {
    selection_reader || return 1
    "$E2E_READER" clear CLIPBOARD || return 1
    click "$1" 1 12 10 || return 1
    xdotool key --clearmodifiers ctrl+slash
    xdotool key --clearmodifiers ctrl+Insert
    read_selection CLIPBOARD
    echo
    xdotool key --clearmodifiers ctrl+backslash
}
# list_names WINDOW: the first word of each line (names without blanks).
list_names() { list_lines "$1" | awk 'NF { print $1 }'; }
log_text() { e2e_layout; pane_text "$W_LOG"; }
log_contains() { log_text | grep -qF -- "$1"; }
# check_log_keeps_newest STREAM WRITTEN: the log pane, read into $E2E_TMP/log,
# holds the newest whole 64-byte lines of the stream in the file STREAM (of
# which WRITTEN bytes were written) within its 8 MiB bound, and all of a
# stream that fits in the 6 MiB it keeps when it trims.
check_log_keeps_newest() {
    local stream=$1 written=$2 logged
    grep -v '^Telvo running on ' "$E2E_TMP/log" > "$E2E_TMP/log-stream"
    logged=$(wc -c < "$E2E_TMP/log-stream")
    check "the log pane keeps at most 8 MiB ($logged bytes of the stream)" test "$logged" -le $((8 * 1024 * 1024))
    check "it shows the newest whole lines of the stream in order ($written written, $logged shown)" \
        eval 'tail -c "$logged" "$stream" | cmp -s - "$E2E_TMP/log-stream" && [ $((logged % 64)) = 0 ]'
    if [ "$written" -le $((6 * 1024 * 1024)) ]; then
        check "a stream that fits shows whole" test "$logged" = "$written"
    fi
}

# ---------------------------------------------------------------- the screen

# screenshot FILE: the whole screen.
screenshot() { import -window root "$1"; }
# pixel FILE X Y: the colour at X,Y as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# widget_pixel WINDOW DX DY: the colour now on the screen at DX,DY in the widget.
widget_pixel() {
    local x y w h
    window_geometry "$1" >/dev/null || return 1
    read -r x y w h < <(window_geometry "$1")
    import -window root -crop "1x1+$((x + $2))+$((y + $3))" "$E2E_TMP/pixel.png"
    convert "$E2E_TMP/pixel.png" -format '%[hex:p{0,0}]' info: | cut -c1-6
}
# widget_pixels WINDOW DX DY [WINDOW DX DY...]: the colours at several points,
# from one picture of the screen.
widget_pixels() {
    local format="" x y w h
    while [ $# -ge 3 ]; do
        read -r x y w h < <(window_geometry "$1") || return 1
        format="$format%[hex:p{$((x + $2)),$((y + $3))}] "
        shift 3
    done
    import -window root "$E2E_TMP/screen.png"
    convert "$E2E_TMP/screen.png" -format "$format" info: | sed 's/\([0-9A-F]\{6\}\)[0-9A-F]*/\1/g; s/ $//'
}
# ink WINDOW: the share (per thousand) of the widget's pixels that differ from its
# most frequent colour (its background): how much text or drawing it shows.
ink() {
    local x y w h
    window_geometry "$1" >/dev/null || return 1
    read -r x y w h < <(window_geometry "$1")
    import -window root -crop "${w}x${h}+$x+$y" +repage "$E2E_TMP/ink.png"
    local background
    background=$(convert "$E2E_TMP/ink.png" -format %c histogram:info:- | sort -rn | head -1 | grep -o '#[0-9A-Fa-f]\{6\}')
    convert "$E2E_TMP/ink.png" -fill black -opaque "$background" -fill white +opaque black \
        -format '%[fx:int(1000*mean+0.5)]' info:
}

# set_field WINDOW TEXT: replaces a text field's content with TEXT and presses Return.
set_field() {
    click "$1" || return 1
    xdotool key --clearmodifiers ctrl+slash
    xdotool type --clearmodifiers --delay 5 -- "$2"
    xdotool key --clearmodifiers Return
}
# The colour pair that marks the active panel's info label (the fallback resources).
ACTIVE_INFO=60A0A0
PASSIVE_INFO=BEBEBE
info_colours() { widget_pixels "$W_INFO_L" 2 2 "$W_INFO_R" 2 2; }

# type_at_end WINDOW TEXT: a click into a text field, the cursor to its end, then TEXT.
type_at_end() {
    click "$1" || return 1
    xdotool key --clearmodifiers End
    xdotool type --clearmodifiers --delay 20 -- "$2"
}
# field_text WINDOW: a one-line field's text (read through the selection, which
# is then dropped again so that typing does not replace it).
field_text() {
    pane_text "$1"
    xdotool key --clearmodifiers End
}
# path_field_is WINDOW TEXT: the one-line field shows exactly TEXT.
path_field_is() { [ "$(field_text "$1")" = "$2" ]; }

# press_button LABEL_INDEX: a click on the N-th command button from the left (1-based).
press_button() {
    e2e_layout
    local button
    button=$(echo $W_BUTTONS | cut -d' ' -f"$1")
    [ -n "$button" ] || { echo "# no button number $1" >&2; return 1; }
    click "$button"
}
# The output view shows: its form is mapped, the panels' paned window is not.
view_showing() { e2e_layout; [ -n "$W_VIEWFORM" ] && viewable "$W_VIEWFORM" && ! viewable "$W_NOMAME"; }
panels_showing() { e2e_layout; viewable "$W_NOMAME" && { [ -z "$W_VIEWFORM" ] || ! viewable "$W_VIEWFORM"; }; }

# posted_menu_items: the items (top to bottom) of the menu that is posted now,
# a pulldown or the popup: a mapped override-redirect shell on the root window.
posted_menu_items() {
    local shell pane items
    for shell in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }'); do
        xwininfo -id "$shell" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        xwininfo -id "$shell" | grep -q 'Override Redirect State: yes' || continue
        # The pulldowns of one menu bar share their shell: the mapped row column
        # in it is the posted menu, its children are the items.
        for pane in $(xwininfo -id "$shell" -children | awk '$1 ~ /^0x/ { print $1 }'); do
            viewable "$pane" || continue
            items=$(xwininfo -id "$pane" -children | awk '
                /^ *0x[0-9a-f]+ / && match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ /) {
                    split(substr($0, RSTART, RLENGTH), g, /[x+ ]/)
                    print g[4], $1
                }' | sort -n | awk '{ print $2 }')
            if [ -n "$items" ]; then
                echo "$items"
                return 0
            fi
        done
    done
    return 1
}
menu_posted() { [ -n "$(posted_menu_items)" ]; }
no_menu_posted() { ! menu_posted; }
# choose_menu_item N: a click on the N-th item of the posted menu.
choose_menu_item() {
    local item
    wait_for 5 menu_posted || return 1
    item=$(posted_menu_items | sed -n "$1p")
    [ -n "$item" ] || return 1
    click "$item"
}
# open_menu_item CASCADE N: opens a user menu and chooses its N-th item.
open_menu_item() {
    click "$1" || return 1
    choose_menu_item "$2"
}

# open_entry LIST N: the keyboard's double-click on the N-th line of a panel
# (a click on the first line gives the list the focus, then Home, Down and Return).
open_entry() {
    local list=$1 n=$2 keys=(Home) i
    for ((i = 1; i < n; i++)); do keys+=(Down); done
    click "$list" 1 12 10 || return 1
    sleep 0.3
    xdotool key --clearmodifiers "${keys[@]}" Return
}
# select_entries LIST FIRST LAST: selects the lines FIRST to LAST with the keyboard.
select_entries() {
    local list=$1 first=$2 last=$3 keys=(Home) i
    for ((i = 1; i < first; i++)); do keys+=(Down); done
    for ((i = first; i < last; i++)); do keys+=(shift+Down); done
    click "$list" 1 12 10 || return 1
    xdotool key --clearmodifiers "${keys[@]}"
}
