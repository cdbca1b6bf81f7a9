#!/usr/bin/env bash
# Prints the machine's apt sources file, for mmdebstrap to make a root from the same mirrors. Debian 12 names it
# debian.sources; a root made by mmdebstrap names it otherwise; older machines have sources.list.
set -euo pipefail
sources=/etc/apt/sources.list.d/debian.sources
[ -f "$sources" ] || sources=$(ls /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
echo "${sources:-/etc/apt/sources.list}"
