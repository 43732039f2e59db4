#!/usr/bin/env bash
# Sets up, builds and runs every test. The tests get a temporary folder of
# their own (TMPDIR), so parallel runs do not meet; where the system allows
# it (root), the whole run also sees a /tmp of its own, so a test that writes
# to a fixed /tmp path is caught as well (a checkout that lies under /tmp
# stays where it is for the run). A run that leaves anything at the file
# system's root or in its temporary folder (as root: in its /tmp; the X and
# ICE socket folders /tmp/.X11-unix and /tmp/.ICE-unix may stay, but empty of
# the run's sockets) fails and names it. What other programs put into the
# machine's /tmp meanwhile is none of the run's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd build

# The names in a folder, one a line, sorted; nothing when it is missing.
namen() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | LC_ALL=C sort || true; }
# The lines of the second list that the first lacks.
neu() { LC_ALL=C comm -13 <(printf '%s\n' "$1") <(printf '%s\n' "$2") | sed '/^$/d'; }

SOCKETORDNER=(.X11-unix .ICE-unix)
lauf=$(mktemp -d /tmp/delvor-tests.XXXXXX)
trap 'rm -rf "$lauf"' EXIT
mkdir -m 1777 "$lauf/tmp"
chmod 0755 "$lauf"

wurzel_vorher=$(namen /)

CTEST=(ctest --output-on-failure --timeout 300 --no-tests=error -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}")
status=0
# The checkout, build included, seen from inside the run's own /tmp: the
# part of its path below /tmp (empty when it lies elsewhere).
checkout=$(cd .. && pwd -P)
unterTmp=""
case "$checkout" in /tmp/?*) unterTmp=${checkout#/tmp/} ;; esac
if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2>/dev/null; then
  # /tmp of the run is its own folder: whatever a test leaves there is the
  # run's. A checkout under /tmp is mounted at its place inside it first.
  eigenesTmp=1
  unshare --mount --propagation private -- bash -c '
    set -e
    lauf=$1 checkout=$2 unter=$3
    shift 3
    if [ -n "$unter" ]; then
      mkdir -p "$lauf/tmp/$unter"
      mount --bind "$checkout" "$lauf/tmp/$unter"
    fi
    mount --rbind "$lauf/tmp" /tmp
    cd "$PWD"
    exec env TMPDIR=/tmp "$@"' _ "$lauf" "$checkout" "$unterTmp" "${CTEST[@]}" || status=$?
  # The folders that held the checkout's place go, where the run put nothing else into them.
  if [ -n "$unterTmp" ]; then
    weg="$unterTmp"
    while rmdir "$lauf/tmp/$weg" 2>/dev/null && [ "${weg%/*}" != "$weg" ]; do weg=${weg%/*}; done
  fi
else
  eigenesTmp=0
  TMPDIR="$lauf/tmp" "${CTEST[@]}" || status=$?
fi

reste=()
while IFS= read -r n; do reste+=("/$n"); done < <(neu "$wurzel_vorher" "$(namen /)")
if [ "$eigenesTmp" -eq 1 ]; then
  # Seen from the run, its folder was /tmp.
  while IFS= read -r n; do
    if [[ " ${SOCKETORDNER[*]} " == *" $n "* ]]; then
      while IFS= read -r s; do reste+=("/tmp/$n/$s"); done < <(namen "$lauf/tmp/$n")
    else
      reste+=("/tmp/$n")
    fi
  done < <(namen "$lauf/tmp")
else
  while IFS= read -r n; do reste+=("$lauf/tmp/$n"); done < <(namen "$lauf/tmp")
fi
if [ ${#reste[@]} -gt 0 ]; then
  echo "Die Tests haben hinterlassen:" >&2
  printf '  %s\n' "${reste[@]}" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
