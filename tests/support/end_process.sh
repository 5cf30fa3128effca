# Sourced by the test scripts that start helpers of their own (an X server, a window manager, a
# compositor): end_process <pid> ends one and reaps it. A helper that does not end on SIGTERM within
# a bound is killed: fluxbox can deadlock in its own SIGTERM handler (it calls Xlib there), and the
# script's wait would then hang until the test's time-out.
end_process() {
    local pid=${1:-} state
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 100); do
        state=$(sed -n 's/^.*) \(.\).*/\1/p' "/proc/$pid/stat" 2>/dev/null)
        # Gone, or ended and waiting to be reaped.
        [ -z "$state" ] || [ "${state:0:1}" = Z ] && break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}
