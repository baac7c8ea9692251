#!/bin/sh
# Runs a command inside a private session bus with a keyring daemon of its own, in a fresh
# home folder that is removed afterwards: the user's own keyring is never touched. The
# keyring is created and unlocked with an empty password; every step has a time limit.
#
#     met_sleutelring.sh COMMAND [ARGUMENT...]
set -eu
thuis=$(mktemp -d)
trap 'rm -rf "$thuis"' EXIT
export HOME="$thuis" XDG_DATA_HOME="$thuis/.local/share" XDG_CONFIG_HOME="$thuis/.config"
export XDG_RUNTIME_DIR="$thuis/run"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
# The daemon ends with the bus it serves.
timeout 300 dbus-run-session -- sh -c '
  eval "$(printf "\n" | timeout 20 gnome-keyring-daemon --unlock --components=secrets)"
  "$@"' sh "$@"
