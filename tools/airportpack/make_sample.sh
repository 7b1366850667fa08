#!/usr/bin/env bash
# Rebuilds the committed sample pack content/airports/sample from sample_idents.txt,
# with a readable listing beside it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
airports="$(cd "$here/../../content/airports" && pwd)"
"$here/make_pack.sh" "$airports/sample" --idents-file "$here/sample_idents.txt"
(cd "$airports" && node "$here/check_pack.js" sample --list >sample/LISTING.txt)
