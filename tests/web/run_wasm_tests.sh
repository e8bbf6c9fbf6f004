#!/usr/bin/env bash
# Runs one of the web build's unit-test programs (build/web-obj/*_tests_web.js) with node.
# Exit 77 (a skip) when it has not been built: `make test` builds it when em++ is installed.
set -u
program="$1"
shift
if [ ! -f "$program" ]; then
  echo "SKIPPED: $program is not built (make test-web-unit builds and runs it)"
  exit 77
fi
exec node "$program" "$@"
