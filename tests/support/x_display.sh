# Sourced by the scripts that run a command on an X server of its own (on_xvfb.sh, on_xorg.sh).
# x_start <folder> <server> [arguments...]: starts the server with a cookie of its own in the folder,
# on a free display that it picks itself (-displayfd), so that servers started side by side never take
# one number, as a guess from the lock files in /tmp can when several start at once. The server never
# resets when its last client goes: while it resets it refuses the clients that connect (a window
# manager starting as a probe of the screen ends). Sets server (its process, for the caller to end)
# and exports DISPLAY and XAUTHORITY once it takes connections; false when it does not start (its
# output in <folder>/server.log).
x_start() {
    local dir=$1 number cookie
    shift
    local auth=$dir/Xauthority
    cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    # The server takes every cookie of its file, whatever display the entry names.
    xauth -q -f "$auth" add :0 . "$cookie" 2>/dev/null
    "$@" -noreset -displayfd 3 -nolisten tcp -auth "$auth" 3>"$dir/display" 2>"$dir/server.log" </dev/null &
    server=$!
    # Ready once it has written its display's number (the bound only turns a server that never starts
    # into a failure).
    for _ in $(seq 1200); do
        [ -s "$dir/display" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    number=$(tr -dc 0-9 <"$dir/display")
    [ -n "$number" ] || return 1
    xauth -q -f "$auth" add ":$number" . "$cookie"
    export DISPLAY=:$number XAUTHORITY=$auth
}
