#!/usr/bin/env bash
# The standard streams the program is started with. With descriptor 0, 1 or 2
# closed it puts /dev/null there before it makes a pipe: the log pane fills,
# and a SYNC command that writes megabytes to both streams ends. A SYNC
# command reads the program's own standard input. A start-up that fails, as
# at ulimit -n 5, says which call failed on standard output.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Three times what a pipe holds, to each stream.
cat > "$E2E_TMP/flood.sh" <<'EOF2'
#!/bin/sh
yes error | head -c 3000000 >&2
yes output | head -c 3000000
touch "$1"
EOF2
chmod +x "$E2E_TMP/flood.sh"
telvorc <<EOF2
[Button]
[Flood] [SYNC] [2] [$E2E_TMP/flood.sh $E2E_TMP/flooded] []
[Read]  [SYNC] [1] [sh -c "head -c 5 > $E2E_TMP/read; touch $E2E_TMP/read-done"] []
EOF2

running_line="Telvo running on $(uname -n)"
# The program holds the read end of the pipe behind its descriptor 2.
reads_own_stderr() {
    local pipe fd
    pipe=$(readlink "/proc/$E2E_PID/fd/2")
    for fd in "/proc/$E2E_PID/fd/"*; do
        [ "$(readlink "$fd")" = "$pipe" ] || continue
        # The access mode is the last octal digit of the flags: 0 for reading.
        awk '/^flags:/ { exit !($2 ~ /0$/) }' "/proc/$E2E_PID/fdinfo/${fd##*/}" && return 0
    done
    return 1
}
for stream in 0 1 2; do
    case $stream in
        0) redirect='0<&-' ;;
        *) redirect="$stream>&-" ;;
    esac
    printf '#!/bin/sh\nexec "$@" %s\n' "$redirect" > "$E2E_TMP/closing"
    chmod +x "$E2E_TMP/closing"
    E2E_RUN_AS="$E2E_TMP/closing"
    rm -f "$E2E_TMP/flooded"
    start_telvo "$E2E_TMP"
    # Descriptor 2 is the log pipe by now.
    if [ "$stream" = 2 ]; then
        check "started with $redirect, the program reads the pipe behind its descriptor 2" reads_own_stderr
    else
        check "started with $redirect, descriptor $stream is /dev/null" \
            test "$(readlink "/proc/$E2E_PID/fd/$stream")" = /dev/null
    fi
    check "started with $redirect, the log pane shows \"$running_line\"" wait_for 20 log_contains "$running_line"
    press_button 1
    check "started with $redirect, a SYNC command writing 3 MB to each stream ends" \
        wait_for 60 eval 'test -e "$E2E_TMP/flooded" && ! window_shown Flood'
    e2e_kill_program
done

# What a user would type into the terminal that started the program.
printf 'typed text\n' > "$E2E_TMP/typed"
printf '#!/bin/sh\nexec "$@" < "%s"\n' "$E2E_TMP/typed" > "$E2E_TMP/from-file"
chmod +x "$E2E_TMP/from-file"
E2E_RUN_AS="$E2E_TMP/from-file"
start_telvo "$E2E_TMP"
press_button 2
check "a SYNC command reading its standard input ends" \
    wait_for 20 eval 'test -e "$E2E_TMP/read-done" && ! window_shown Read'
check "and gets the first five bytes of the program's standard input ($(cat "$E2E_TMP/read" 2>/dev/null))" \
    cmp -s "$E2E_TMP/read" <(printf typed)
e2e_kill_program

( ulimit -n 5; exec "$PROGRAM" ) > "$E2E_TMP/out" 2> "$E2E_TMP/err" < /dev/null
status=$?
check "at ulimit -n 5 the start-up ends with status 1 (got $status)" test "$status" = 1
check "and says \"pipe() failed\" on standard output ($(cat "$E2E_TMP/out"))" \
    cmp -s "$E2E_TMP/out" <(printf 'pipe() failed\n')
check "and writes nothing on standard error ($(cat "$E2E_TMP/err"))" test ! -s "$E2E_TMP/err"
e2e_end
