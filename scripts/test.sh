#!/usr/bin/env bash
# Sets up, builds and runs every test. The tests get a temporary folder of
# their own (TMPDIR), so parallel runs do not meet; where the system allows
# it (root), the whole run also sees a /tmp of its own, so a test that writes
# to a fixed /tmp path is caught as well. A run that leaves anything at the
# file system's root, in its temporary folder or in /tmp fails and names it;
# the X and ICE socket folders (/tmp/.X11-unix, /tmp/.ICE-unix) may stay,
# but empty of the run's sockets.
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
tmp_vorher=$(namen /tmp)
declare -A sockets_vorher
for s in "${SOCKETORDNER[@]}"; do sockets_vorher[$s]=$(namen "/tmp/$s"); done

CTEST=(ctest --output-on-failure --timeout 300 --no-tests=error -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}")
status=0
if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2>/dev/null; then
  # /tmp of the run is its own folder: whatever a test leaves there is the run's.
  eigenesTmp=1
  unshare --mount --propagation private -- bash -c 'mount --bind "$1" /tmp && shift && exec env TMPDIR=/tmp "$@"' \
    _ "$lauf/tmp" "${CTEST[@]}" || status=$?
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
  while IFS= read -r n; do
    [ "/tmp/$n" = "$lauf" ] || reste+=("/tmp/$n")
  done < <(neu "$tmp_vorher" "$(namen /tmp)")
  for s in "${SOCKETORDNER[@]}"; do
    while IFS= read -r n; do reste+=("/tmp/$s/$n"); done < <(neu "${sockets_vorher[$s]}" "$(namen "/tmp/$s")")
  done
fi
if [ ${#reste[@]} -gt 0 ]; then
  echo "Die Tests haben hinterlassen:" >&2
  printf '  %s\n' "${reste[@]}" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
