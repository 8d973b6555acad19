# Sourced by the wrappers that put a real credential store on their private
# session bus (with_private_keyring.sh, with_accessibility_bus.sh --keyring).
#   start_private_keyring <folder for its log>
# Starts an unlocked gnome-keyring in the foreground, its process id in
# keyring_pid for the wrapper to stop: it creates the login keyring, the
# default collection, from the password on its standard input. Tests stop
# and continue the daemon by BRISKO_TEST_KEYRING_PID to hold the store's
# answers.
start_private_keyring() {
  # Tests unlock the keyring with it after locking it (private_keyring.h).
  export BRISKO_TEST_KEYRING_PASSWORD="brisko-test-keyring"
  printf '%s' "$BRISKO_TEST_KEYRING_PASSWORD" \
    | gnome-keyring-daemon --foreground --unlock --components=secrets >"$1/keyring.log" 2>&1 &
  keyring_pid=$!
  if ! gdbus wait --session --timeout 30 org.freedesktop.secrets; then
    echo "gnome-keyring-daemon did not take the Secret Service name on the private bus:" >&2
    cat "$1/keyring.log" >&2
    exit 1
  fi
  export BRISKO_TEST_PRIVATE_KEYRING=1
  export BRISKO_TEST_KEYRING_PID="$keyring_pid"
}
