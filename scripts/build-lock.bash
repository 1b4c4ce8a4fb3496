# Sourced by scripts/import, scripts/test and scripts/alloc-sweep: one configure and build at a time
# in a build folder, through a lock on .vemro-build.lock in it. A second run waits for the first's,
# which it then finds done. The kernel lets the lock go with the last process that holds it, also
# of a killed run.

# The name for a kind of file that is no regular file (stat's words: a fifo, a device, a folder):
# an open of it would wait for a writer, or read what never ends.
kind_named() {
  case "$1" in
    directory) named="a folder" ;;
    fifo) named="a fifo" ;;
    "character special file") named="a character device" ;;
    "block special file") named="a block device" ;;
    socket) named="a socket" ;;
    "symbolic link") named="a link" ;;
    *) named="no regular file" ;;
  esac
}

# What keeps a build out of $1, with the way on (why, way); false where nothing is in the way: a
# file where the folder, or one on its way, would be; anything but a regular file at the lock's
# name, which is never opened through nor waited on, and is the user's to remove.
in_the_way() {
  local build="$1" lock="$1/.vemro-build.lock" what at="$1"
  way="set VEMRO_BUILD_DIR to a build folder of your own"
  while [ -n "$at" ] && [ ! -e "$at" ] && [ ! -L "$at" ]; do
    [ "$at" != "${at%/*}" ] || break
    at="${at%/*}"
  done
  if { [ -e "$at" ] || [ -L "$at" ]; } && [ ! -d "$at" ]; then
    if [ -f "$at" ]; then
      what="a file"
    elif [ ! -e "$at" ]; then
      what="a link that leads nowhere"
    else
      kind_named "$(LC_ALL=C stat -L -c %F -- "$at" 2>/dev/null)"
      what="$named"
    fi
    if [ "$at" = "$build" ]; then why="it is $what, not a folder"; else why="$at is $what, not a folder"; fi
    return 0
  fi
  if [ -L "$lock" ] || { [ -e "$lock" ] && [ ! -f "$lock" ]; }; then
    if [ -L "$lock" ] && [ ! -e "$lock" ]; then
      what="a link that leads nowhere"
    else
      kind_named "$(LC_ALL=C stat -c %F -- "$lock" 2>/dev/null)"
      what="$named"
    fi
    why="its lock $lock is $what, not a file"
    way="remove it"
    return 0
  fi
  return 1
}

# Why a build cannot happen in $2, told by the script $1 with the way on; exits with 1. $3 is the
# system's reason (in its C words) that the build folder or its lock could not be made or opened,
# told where nothing is in the way.
refuse_build_folder() {
  local who="$1" build="$2" reason="$3" lock="$2/.vemro-build.lock" why way
  if ! in_the_way "$build"; then
    case "$reason" in
      "File name too long")
        why="its name is too long for the system"
        [ ! -d "$build" ] || why="the name of its lock $lock is too long for the system"
        way="set VEMRO_BUILD_DIR to a build folder of a shorter name" ;;
      "No space left on device"|"Disk quota exceeded")
        why="no room is left for a file there ($reason)"
        way="make room there, or set VEMRO_BUILD_DIR to a build folder on another disk" ;;
      "Read-only file system") why="it is on a read-only file system" ;;
      "Permission denied"|"Operation not permitted")
        if [ -e "$lock" ] && [ -w "$build" ]; then
          why="you may not write its lock $lock"
          way="remove the lock, or $way"
        else
          why="you may not write there"
        fi ;;
      *) why="its lock $lock cannot be opened${reason:+ ($reason)}" ;;
    esac
  fi
  echo "$who: cannot build in $build: $why; $way" >&2
  exit 1
}

# Makes the build folder $2 and takes its lock for the script $1, waiting with a line while another
# run holds it; the lock's descriptor is build_lock. Whatever is at the lock's name but a regular
# file is refused before the open. The open is for reading and writing, which neither waits on a
# fifo nor empties a file, should one be put there meanwhile; the file opened is then judged.
take_build_lock() {
  local who="$1" build="$2" lock="$2/.vemro-build.lock" said why way
  if ! said="$(LC_ALL=C mkdir -p -- "$build" 2>&1)"; then
    refuse_build_folder "$who" "$build" "${said##*: }"
  fi
  in_the_way "$build" && refuse_build_folder "$who" "$build" ""
  if ! { exec {build_lock}<>"$lock"; } 2>/dev/null; then
    # The system's reason, in its C words, from a second open in a shell of its own.
    said="$( (LC_ALL=C; exec 9<>"$lock") 2>&1 )" || true
    refuse_build_folder "$who" "$build" "${said##*: }"
  fi
  # Where the system shows the shell's descriptors: what is held is a regular file, and the one
  # at the lock's name still.
  if [ -e "/dev/fd/$build_lock" ] &&
     { [ -L "$lock" ] || [ ! -f "/dev/fd/$build_lock" ] || [ ! "$lock" -ef "/dev/fd/$build_lock" ]; }; then
    exec {build_lock}>&-
    in_the_way "$build" && refuse_build_folder "$who" "$build" ""
    echo "$who: cannot build in $build: its lock $lock was replaced while it was opened; run again" >&2
    exit 1
  fi
  if ! flock -n "$build_lock"; then
    echo "$who: another build in $build is running; waiting for it" >&2
    flock "$build_lock"
  fi
}

let_go_of_build_lock() {
  flock -u "$build_lock"
  exec {build_lock}>&-
}
