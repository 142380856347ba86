#!/usr/bin/env bash
# debian_archive_fields (scripts/debian-archive.sh) over fixture apt folders (data/): the
# Debian archive's entry is found in both source forms, with or without a keyring, past the
# security archive, disabled entries and other archives; with none it fails with a message.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/debian-archive.sh"
data=$here/data/debian_archive
failures=0
err_file=$(mktemp)
trap 'rm -f "$err_file"' EXIT

# CASE: the fixture folder; its file "expected" holds the fields, or is absent when the
# function must fail naming the suite.
for case in deb822_signed deb822_unsigned deb822_inline_key one_line_signed one_line_unsigned \
            only_security none other_release; do
  out=$(debian_archive_fields "$data/$case" "$data/os-release" 2>"$err_file")
  rc=$?
  err=$(cat "$err_file")
  if [ -f "$data/$case/expected" ]; then
    if [ $rc -ne 0 ] || [ "$out" != "$(cat "$data/$case/expected")" ]; then
      echo "FAIL $case: rc $rc, got:"; echo "$out"; echo "$err"; failures=$((failures + 1))
    fi
  elif [ $rc -eq 0 ] || [ -n "$out" ] || [[ $err != *"names the Debian archive"*bookworm* ]]; then
    echo "FAIL $case: rc $rc, out '$out', err '$err'"; failures=$((failures + 1))
  fi
done

# Without a codename the archive can't be told apart: a message, no fields.
out=$(debian_archive_fields "$data/deb822_signed" /dev/null 2>&1) &&
  { echo "FAIL no codename: succeeded with '$out'"; failures=$((failures + 1)); }
[[ $out == *VERSION_CODENAME* ]] || { echo "FAIL no codename: '$out'"; failures=$((failures + 1)); }

[ $failures -eq 0 ] || exit 1
echo "debian_archive: OK"
