#!/bin/bash
# Stops the private Firebird server of start-server.sh (only the process it recorded, and only if
# it is still that server) and removes its folder, unless --keep is given.
# Usage: stop-server.sh FOLDER [--keep]
set -uo pipefail

dir=${1:?usage: stop-server.sh FOLDER [--keep]}
[[ -d $dir ]] || exit 0
dir=$(cd "$dir" && pwd)

ours() {
    { tr '\0' '\n' < "/proc/$1/environ"; } 2>/dev/null | grep -qxF "FIREBIRD=$dir"
}

if [[ -f $dir/server.pid ]]; then
    pid=$(cat "$dir/server.pid")
    if [[ $pid =~ ^[0-9]+$ ]] && ours "$pid"; then
        kill -TERM "$pid" 2>/dev/null
        # Bounded wait for a clean shutdown, then no more patience.
        for _ in $(seq 100); do
            [[ -e /proc/$pid ]] && ! grep -q '^[0-9]* (.*) Z ' "/proc/$pid/stat" 2>/dev/null || break
            sleep 0.1
        done
        if [[ -e /proc/$pid ]] && ours "$pid"; then
            echo "stop-server: el servidor $pid no terminó; se fuerza" >&2
            kill -KILL "$pid" 2>/dev/null
        fi
    fi
    rm -f "$dir/server.pid" "$dir/server.port"
fi

[[ ${2:-} == --keep ]] || rm -rf "$dir"
exit 0
