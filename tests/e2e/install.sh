#!/usr/bin/env bash
# Install: "cmake --install" puts telvo and telvo-static into the prefix's bin and
# the sample configuration at /usr/local/lib/Telvo/telvorc (an absolute place,
# whatever the prefix). Staged with DESTDIR, so the machine is not changed; the
# installed program then starts with the installed sample configuration.
. "$(dirname "$0")/lib.sh"
e2e_begin "$@"

build=$(dirname "$PROGRAM")
[ -f "$build/CMakeCache.txt" ] || fatal "the program lies in its build directory ($build)"
stage="$E2E_TMP/stage" prefix="$E2E_TMP/prefix"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" > "$E2E_TMP/install.log" 2>&1
check "cmake --install succeeds" test $? = 0
sed 's/^/#   /' "$E2E_TMP/install.log"

check "telvo is installed in the prefix's bin" test -x "$stage$prefix/bin/telvo"
if [ -x "$build/telvo-static" ]; then
    check "telvo-static is installed in the prefix's bin" test -x "$stage$prefix/bin/telvo-static"
    check "telvo-static is a static program" bash -c '! ldd "$1" >/dev/null 2>&1' _ "$stage$prefix/bin/telvo-static"
fi
check "the sample configuration is installed at /usr/local/lib/Telvo/telvorc" \
    cmp -s "$stage/usr/local/lib/Telvo/telvorc" "$E2E_SAMPLE_TELVORC"
check "telvo links Xt and X11 dynamically, Motif not" \
    bash -c 'ldd "$1" | grep -q libXt && ldd "$1" | grep -q libX11 && ! ldd "$1" | grep -q "libXm\.so"' _ "$stage$prefix/bin/telvo"

# The installed program (the one of this run) with the installed sample as its
# configuration, by way of HOME: its buttons are the sample's nine.
installed="$stage$prefix/bin/$(basename "$PROGRAM")"
cp "$stage/usr/local/lib/Telvo/telvorc" "$HOME/.telvorc"
PROGRAM="$installed"
start_telvo "$E2E_TMP"
e2e_layout
check "the installed program starts with the sample's nine buttons" test "$(echo $W_BUTTONS | wc -w)" = 9
check "and its three user menus" test "$(echo $W_MENUS | wc -w)" = 3
e2e_end
