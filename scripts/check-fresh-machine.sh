#!/usr/bin/env bash
# The README's two commands on a fresh Debian 12 machine, as a new user meets
# them: a root made by debootstrap (minbase, from the mirror this machine's
# apt uses) with only sudo and git added, a desktop user with sudo (NOPASSWD,
# as after typing the password once) and a UTF-8 locale, the commit under
# test cloned into the user's home. There the user runs the README's test
# command, then its run command, both read from the README between their
# markers and run exactly as written, then the test command once more with no
# locale at all, as a minimal install or a container has: so each command
# also runs after the other, in the build the first left. After each test
# command every file of the clone is still the user's, and no test was
# skipped. Everything is removed at the end, mounts included, however it
# ends. The figures of each phase come last.
#
#   scripts/check-fresh-machine.sh        (as root; CI runs it after the suite)
#
# The suite's socket and Wine tests make their own private namespaces, as
# always. The run command starts fernwick-locator, which broadcasts at once:
# it runs only inside the private network namespace of
# tests/support/netns-sandbox.sh, with three simulated devices, an Xvfb
# display and a D-Bus session of its own, and only after its install-deps.sh
# found nothing to install (the namespace has no way out). It passes when the
# window's transcript, read over AT-SPI, ends with the three devices found and
# Exit ends the command with 0.
#
# About 12 minutes on 15 cores near the mirror: debootstrap 25 s, the machine
# 10 s, the test command 8 minutes (45 s of it to download and install 500
# MB), the run command 6 s, the test command again 3.5 minutes.
# Scratch space: FRESH_MACHINE_DIR (default /var/tmp), about 6 GB.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --run-inside ]; then
  # The second stage, in the root and inside netns-sandbox.sh's namespace:
  # an X display and the simulated devices, then the run command as the user,
  # watched over AT-SPI in a D-Bus session of the user's.
  user=$2 completion=$3
  seen=$(ip -br link show | awk '{ sub(/@.*/, "", $1); print $1 }' | sort | tr '\n' ' ')
  [ "$seen" = "lo v0 v1 " ] || {
    echo "check-fresh-machine: refusing to run the locator outside the sandbox (interfaces: $seen)" >&2
    exit 1
  }
  work=$(mktemp -d)
  # started FILE WHAT: waits until the last background program wrote FILE.
  started() {
    until [ -s "$1" ]; do
      kill -0 $! 2>/dev/null || { echo "check-fresh-machine: $2 did not start" >&2; exit 1; }
      sleep 0.1
    done
  }
  setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 \
    3>"$work/display" 2>"$work/xvfb.log" &
  started "$work/display" Xvfb
  setpriv --pdeathsig KILL -- build/release/sim/fernwick-devsim \
    --config sim/examples/three-devices.json --ready-file "$work/ready" >"$work/devsim.log" 2>&1 &
  until [ -e "$work/ready" ]; do
    kill -0 $! 2>/dev/null || { cat "$work/devsim.log" >&2; exit 1; }
    sleep 0.1
  done
  home=$(getent passwd "$user" | cut -d : -f 6)
  # The command in a process group of its own, which ends with it if the
  # watcher fails or Exit does not end it.
  exec runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=en_US.UTF-8 DISPLAY=":$(cat "$work/display")" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 RUN_COMMAND="$FRESH_RUN_COMMAND" COMPLETION="$completion" \
    dbus-run-session -- bash -c '
      cd ~/fernwick
      setsid bash -c "$RUN_COMMAND" >~/run-command.log 2>&1 &
      run=$!
      watched=0
      /usr/bin/python3 scripts/locator-first-search.py "$run" "$COMPLETION" || watched=$?
      for _ in $(seq 1 300); do
        kill -0 "$run" 2>/dev/null || break
        [ "$watched" = 0 ] || break
        sleep 0.1
      done
      kill -0 "$run" 2>/dev/null && { echo "--- the run command did not end: ended here"; kill -KILL -- "-$run"; }
      status=0
      wait "$run" || status=$?
      echo "--- the run command (status $status):"
      cat ~/run-command.log
      [ "$watched" = 0 ] && [ "$status" = 0 ]'
fi

fail() {
  echo "check-fresh-machine: FAILED: $*" >&2
  exit 1
}
[ "$(id -u)" = 0 ] || fail "needs root (debootstrap, chroot, mounts)"
for tool in debootstrap:debootstrap git:git python3:python3 chroot:coreutils unshare:util-linux; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing: install the package ${tool#*:}"
done
commit=$(git rev-parse HEAD)
git diff --quiet HEAD || echo "check-fresh-machine: note: uncommitted changes are not part of the check" >&2

# A README command: the shell block after its marker.
readme_command() {
  awk -v marker="<!-- $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' README.md
}
test_command=$(readme_command test-command)
run_command=$(readme_command run-command)
[ -n "$test_command" ] && [ -n "$run_command" ] || fail "the README has no test or run command"

# The Debian sources of this machine's apt, one line each for the root.
sources=$(python3 - <<'PY'
import glob, re
lines = []
def add(types, uris, suites, components):
    for uri in uris:
        for suite in suites:
            if "deb" in types and re.fullmatch(r"bookworm(-updates|-security)?", suite):
                lines.append("deb %s %s %s" % (uri, suite, " ".join(components)))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        text = open(path).read()
    except FileNotFoundError:
        continue
    for line in text.splitlines():
        words = re.sub(r"\[[^]]*\]", "", line.split("#")[0]).split()
        if len(words) >= 4:
            add([words[0]], [words[1]], [words[2]], words[3:])
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if ":" in line and not line.startswith(("#", " ")):
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.split()
        if fields.get("enabled", ["yes"])[0] != "no":
            add(fields.get("types", []), fields.get("uris", []), fields.get("suites", []),
                fields.get("components", []))
print("\n".join(lines))
PY
)
mirror=$(awk '$3 == "bookworm" { print $2; exit }' <<<"$sources")
[ -n "$mirror" ] || fail "no bookworm source in /etc/apt/sources.list*"

user=fern
scratch=$(mktemp -d "${FRESH_MACHINE_DIR:-/var/tmp}/fernwick-fresh.XXXXXX")
root=$scratch/root
mounts=()
cleanup() {
  local pid status=$? left=0 i
  # Whatever still runs in the root was started by this check.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
  done
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}" || left=1
  done
  if [ "$left" = 0 ]; then
    rm -rf --one-file-system "$scratch"
  else
    echo "check-fresh-machine: a mount under $root is left; $scratch not removed" >&2
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# The commit under test, taken now: the repository may move on meanwhile.
git bundle create -q "$scratch/fernwick.bundle" HEAD

figures=()
phase_started=0
phase() {  # NAME: starts timing a phase
  phase_name=$1
  phase_started=$SECONDS
  echo "check-fresh-machine: --- $1"
}
phase_done() {  # [DETAIL]
  figures+=("$phase_name: $((SECONDS - phase_started)) s${1:+; $1}")
}
# shown LOG: the output of a phase into LOG and, indented and with the
# seconds since the phase began, onto stdout.
shown() {
  local line
  while IFS= read -r line; do
    line=$(printf '%5d %s' $((SECONDS - phase_started)) "$line")
    printf '%s\n' "$line" >>"$1"
    printf '  |%s\n' "$line"
  done
}
# timeline LOG: when the steps of the test command began and ended.
timeline() {
  grep -E '^ *[0-9]+ (install-deps:|-- Build files have been written|Test project|Total Test time|check-package:|package-windows:|test.sh:|valgrind-search:)' "$1" |
    sed 's/^/    /' || true
}
in_root() { chroot "$root" "$@"; }
# as_user [LANG] COMMAND: a login as the desktop user would have it.
as_user() {
  local locale=$1
  in_root runuser -u "$user" -- env -i HOME="/home/$user" USER="$user" LOGNAME="$user" \
    SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin ${locale:+LANG=$locale} \
    bash -c "cd ~/fernwick && $2" </dev/null
}
mount_in_root() {  # DIR MOUNT-ARGS...
  local dir=$root$1
  shift
  mkdir -p "$dir"
  mount "$@" "$dir"
  mounts+=("$dir")
}

phase debootstrap
extra=()
[[ $mirror != https:* ]] || extra=(--include=ca-certificates)
debootstrap --variant=minbase "${extra[@]}" bookworm "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
  { tail -n 30 "$scratch/debootstrap.log" >&2; fail "debootstrap from $mirror"; }
phase_done "$mirror, $(du -sm "$root" | cut -f 1) MB"

phase "the machine: sudo, git, a user with sudo, a UTF-8 locale"
# The root a mount of its own, as / is on a machine: unshare --mount (the
# sandboxes) cannot make the propagation of a plain directory private.
mount_in_root "" --bind "$root"
mount_in_root /proc -t proc proc
mount_in_root /sys -t sysfs sysfs
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in_root /tmp -t tmpfs -o mode=1777 tmpfs
echo "$sources" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
# No service of a package starts in the root (as in any chroot).
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
in_root apt-get update -qq
# Without their recommends, so that nothing else is there to be relied on.
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends sudo git locales >/dev/null
echo "en_US.UTF-8 UTF-8" >"$root/etc/locale.gen"
in_root locale-gen >/dev/null
in_root useradd --create-home --shell /bin/bash --groups sudo "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
chmod 440 "$root/etc/sudoers.d/$user"
cp "$scratch/fernwick.bundle" "$root/var/tmp/fernwick.bundle"
chmod 644 "$root/var/tmp/fernwick.bundle"
in_root runuser -u "$user" -- git -c advice.detachedHead=false clone -q /var/tmp/fernwick.bundle "/home/$user/fernwick"
[ "$(in_root runuser -u "$user" -- git -C "/home/$user/fernwick" rev-parse HEAD)" = "$commit" ] ||
  fail "the clone is not at $commit"
phase_done

# test_command LOCALE LOG: the README's test command as the user, with
# LOCALE in /etc/default/locale (which sudo reads too, through PAM) and in the
# login, or with no locale at all when LOCALE is empty.
test_command() {
  local seen
  rm -f "$root/etc/default/locale"
  [ -z "$1" ] || echo "LANG=$1" >"$root/etc/default/locale"
  seen=$(as_user "$1" "sudo env" | grep -E '^(LANG|LC_[A-Z]+)=' | tr '\n' ' ' || true)
  [ "$seen" = "${1:+LANG=$1 }" ] || fail "sudo sees the locale '$seen', not '${1:-none}'"
  as_user "$1" "$test_command" 2>&1 | shown "$2" || fail "the README's test command (its output above)"
  ! grep -qE '\*\*\*Skipped|Not Run' "$2" || fail "the test command skipped tests"
  [ -z "$(in_root find "/home/$user/fernwick" -not -user "$user" -print -quit)" ] ||
    fail "the test command left files in the clone that the user does not own"
}

phase "the test command (LANG=en_US.UTF-8): $test_command"
test_command en_US.UTF-8 "$scratch/test-command.log"
phase_done "$(du -sm "$root/var/cache/apt/archives" | cut -f 1) MB of packages downloaded"

phase "the run command, in a private network namespace: $run_command"
in_root env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  FRESH_RUN_COMMAND="$run_command" bash -c "cd /home/$user/fernwick &&
    tests/support/netns-sandbox.sh --devices 3 -- \
      bash scripts/check-fresh-machine.sh --run-inside $user 'Search completed, 3 devices found.'" 2>&1 |
  shown "$scratch/run-command.log" || fail "the README's run command (its output above)"
phase_done

phase "the test command once more, with no locale"
test_command "" "$scratch/no-locale.log"
phase_done

echo "check-fresh-machine: passed at $commit"
for figure in "${figures[@]}"; do echo "  $figure"; done
echo "  the test command's steps, by the second they were seen (with a UTF-8 locale, then without):"
timeline "$scratch/test-command.log"
timeline "$scratch/no-locale.log"
