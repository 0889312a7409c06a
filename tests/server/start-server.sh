#!/bin/bash
# Starts a private Firebird server for the server tests: its own folder (configuration, security
# database, lock and temporary folders), a free port on the loopback address, a SYSDBA password
# made for this run. Leaves server.pid, server.port and sysdba.password in the folder.
# Usage: start-server.sh FOLDER
set -euo pipefail

dir=${1:?usage: start-server.sh FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
server=/usr/sbin/firebird
isql=$(command -v isql-fb || true)
# The installed engine's root (plugins, messages, character sets), under the multiarch folder.
root=${FIREBIRD_ROOT:-$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n 1)}

fail() {
    echo "start-server: $*" >&2
    exit 1
}

[[ -x $server ]] || fail "no está $server: falta el paquete firebird3.0-server (tools/install-deps lo instala)"
[[ -n $isql ]] || fail "no está isql-fb: falta el paquete firebird3.0-utils (tools/install-deps lo instala)"
[[ -f $root/firebird.msg && -d $root/plugins ]] || fail "no se encuentra la raíz de Firebird ($root)"

# A server left by an earlier run that crashed goes first.
"$here/stop-server.sh" "$dir"

mkdir -p "$dir"/{lock,tmp,data}
chmod 700 "$dir"
dir=$(cd "$dir" && pwd)
for f in plugins UDF lib firebird.msg plugins.conf fbtrace.conf; do
    if [[ -e $root/$f ]]; then ln -sfn "$root/$f" "$dir/$f"; fi
done
# The character-set module must be a file of its own under the root: reached through a link, the
# engine loads it but finds none of its character sets.
mkdir -p "$dir/intl"
for f in "$root"/intl/*; do
    case $f in
        *.so) cp -f "$f" "$dir/intl/" ;;
        *) ln -sfn "$f" "$dir/intl/" ;;
    esac
done
printf 'security.db = %s/security3.fdb\n' "$dir" > "$dir/databases.conf"

export FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp
unset ISC_USER ISC_PASSWORD

write_conf() {
    cat > "$dir/firebird.conf" <<EOF
ServerMode = Super
RemoteServicePort = $1
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
UdfAccess = None
TempDirectories = $dir/tmp
EOF
}

# The password is made for this run and travels only through files and stdin.
(umask 077 && head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$dir/sysdba.password")
password=$(cat "$dir/sysdba.password")

# The security database, made with the embedded engine (it checks no password).
write_conf 3050
"$isql" -q -user SYSDBA > "$dir/security.log" 2>&1 <<EOF || { cat "$dir/security.log" >&2; fail "no se pudo crear la base de seguridad"; }
set bail on;
create database '$dir/security3.fdb';
create user SYSDBA password '$password' using plugin Srp;
commit;
exit;
EOF

# Listening sockets on a port, from the kernel's tables (inodes).
listeners() {
    local hex
    hex=$(printf '%04X' "$1")
    cat /proc/net/tcp /proc/net/tcp6 2>/dev/null | awk -v p=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == p {print $10}'
}

# A zombie counts as gone.
alive() {
    [[ -r /proc/$1/stat ]] && ! grep -q '^[0-9]* (.*) Z ' "/proc/$1/stat"
}

# True when the process owns a listening socket on the port.
owns_port() {
    local pid=$1 port=$2 inode
    for inode in $(listeners "$port"); do
        ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "socket:\[$inode\]" && return 0
    done
    return 1
}

started=
for attempt in 1 2 3 4 5 6; do
    port=$(( 20000 + (RANDOM * 32768 + RANDOM + $$ * attempt) % 40000 ))
    [[ -z $(listeners "$port") ]] || continue
    write_conf "$port"
    setsid "$server" > "$dir/server.log" 2>&1 < /dev/null &
    pid=$!
    echo "$pid" > "$dir/server.pid"
    # Bounded wait: the port answers in well under a second on a quiet machine.
    for _ in $(seq 150); do
        alive "$pid" || break
        if owns_port "$pid" "$port"; then
            started=$port
            break 2
        fi
        sleep 0.1
    done
    # Taken by someone else meanwhile, or the server would not start: next port.
    "$here/stop-server.sh" "$dir" --keep
done

[[ -n $started ]] || { cat "$dir/server.log" >&2; fail "el servidor Firebird no arrancó"; }
echo "$started" > "$dir/server.port"
echo "start-server: Firebird escucha en 127.0.0.1/$started (pid $(cat "$dir/server.pid"))"
