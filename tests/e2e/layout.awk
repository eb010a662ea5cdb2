# Reads `xwininfo -root -tree` and names the widgets of the program's main window.
# Variable: shell, the id of the main window's shell (decimal or hex).
# Output: one "NAME id" line per widget found (ids in hex).
#
# Every Motif widget has a window of its own; the tree gives each window's
# parent and geometry. The main window's layout tells them apart:
#   shell > main window > menu bar (at the top) and work form (the rest)
#   menu bar > cascades (Help at the right end)
#   work form > status frame (top) > status label; the paned window "nomame";
#               later the output view's form (its window is made later: higher id)
#   nomame > panels (top pane), button row, log's scrolled window (bottom);
#            sashes are 10x10
#   panels > left form, right form (by x); each > info frame, list's scrolled
#            window, path field (by y)
#   a scrolled window > its scroll bars and the largest child, the list or text
function hex(n) { return sprintf("0x%x", n) }
# mawk has no strtonum
function hexval(s,    i, v, c) {
    v = 0; s = tolower(substr(s, 3))
    for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
    return v
}
function num(s) { return (s ~ /^0x/) ? hexval(s) : s + 0 }
function area(i) { return w[i] * h[i] }
function sash(i) { return w[i] <= 10 && h[i] <= 10 }
# children of p, sorted by key ("x", "y" or "id"); returns the count, fills out[]
function kids(p, key, out,    n, i, j, t) {
    n = 0
    for (i = 1; i <= count; i++)
        if (parent[i] == p && !sash(i))
            out[++n] = i
    for (i = 1; i <= n; i++)
        for (j = i + 1; j <= n; j++)
            if ((key == "x" && x[out[j]] < x[out[i]]) || (key == "y" && y[out[j]] < y[out[i]]) ||
                (key == "id" && id[out[j]] < id[out[i]])) {
                t = out[i]; out[i] = out[j]; out[j] = t
            }
    return n
}
function largest(p,    i, best) {
    best = 0
    for (i = 1; i <= count; i++)
        if (parent[i] == p && (best == 0 || area(i) > area(best)))
            best = i
    return best
}
function say(name, i) { if (i > 0) print name, hex(id[i]) }
function panel(side, form,    n, c, scrolled) {
    n = kids(form, "y", c)
    if (n < 3) return
    say("INFO_" side, largest(c[1]))
    say("LIST_" side, largest(c[2]))
    say("PATH_" side, c[3])
}
{
    if (!match($0, /^ *0x[0-9a-f]+ /)) next
    indent = match($0, /0x/) - 1
    depth = (indent - 5) / 3
    if (!match($0, /[0-9]+x[0-9]+[+-]-?[0-9]+[+-]-?[0-9]+ +[+-]-?[0-9]+[+-]-?[0-9]+$/)) next
    geometry = substr($0, RSTART)
    split(geometry, g, /[ x+]+/)
    count++
    id[count] = hexval($1)
    w[count] = g[1]; h[count] = g[2]
    n = split(geometry, parts, / +/)
    split(parts[1], a, /[x+]/); x[count] = a[3] + 0; y[count] = a[4] + 0
    stack[depth] = count
    parent[count] = depth > 0 ? stack[depth - 1] : 0
}
END {
    target = num(shell)
    for (i = 1; i <= count; i++) if (id[i] == target) s = i
    if (!s) exit
    mainw = largest(s)
    n = kids(mainw, "y", top)
    if (n < 1) exit
    bar = top[1]
    say("MENUBAR", bar)
    m = kids(bar, "x", cascades)
    if (m > 0) say("HELP", cascades[m])
    for (i = 1; i < m; i++) say("MENU", cascades[i])
    if (n < 2) exit
    work = top[2]
    say("WORKFORM", work)
    # the status frame lies at the top; the others fill the rest below it, in
    # the order of their creation: "nomame", then the output view's form
    k = kids(work, "y", parts2)
    say("STATUS", largest(parts2[1]))
    delete rest; r = 0
    for (i = 2; i <= k; i++) rest[++r] = parts2[i]
    for (i = 1; i <= r; i++)
        for (j = i + 1; j <= r; j++)
            if (id[rest[j]] < id[rest[i]]) { t = rest[i]; rest[i] = rest[j]; rest[j] = t }
    if (r >= 1) { nomame = rest[1]; say("NOMAME", nomame) }
    if (r >= 2) {
        c = rest[2]
        say("VIEWFORM", c)
        v = kids(c, "x", vk)
        # the scrolled text is the largest; of the other two the close button is right
        big = largest(c); sf = 0; cl = 0
        for (j = 1; j <= v; j++) {
            if (vk[j] == big) continue
            if (sf == 0) sf = vk[j]; else cl = vk[j]
        }
        say("VIEWTEXT", largest(big)); say("VIEWSEARCH", sf); say("VIEWCLOSE", cl)
    }
    if (!nomame) exit
    p = kids(nomame, "y", panes)
    if (p < 3) exit
    q = kids(panes[1], "x", forms)
    if (q >= 2) { panel("L", forms[1]); panel("R", forms[2]) }
    say("BUTTONROW", panes[2])
    b = kids(panes[2], "x", buttons)
    for (i = 1; i <= b; i++) say("BUTTON", buttons[i])
    say("LOG", largest(panes[3]))
}
