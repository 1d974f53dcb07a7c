#!/usr/bin/env bash
# Measures the page in headless Chromium, served compressed from this machine: the search for
# every covering with five queens side by side with the native core (the core compiled to
# WebAssembly as the page compiles it, and the page's module driven as the page drives it, against
# the core's own benchmark of the same search); how soon the page shows its board after navigation
# on a cold load (median of cold loads, each in a fresh browser); what it loads, as served and with
# brotli; and Lighthouse for mobile and desktop, its scores and every audit that fails. Prints the
# medians, the ratios to the native core, and Lighthouse's findings.
#
# Usage: bench/web-search.sh [rounds] [core benchmark] [loads]
#   rounds          how many searches to time in the browser (default: 9)
#   core benchmark  the built core benchmark (default: build/bench/queens-bench)
#   loads           how many cold loads to take the first board's median of (default: 5)
# The page and the core's browser module are those scripts/build-web.sh builds (build-web/ and
# build-web-cmake/bench/); the browsers' packages are those scripts/setup.sh installs.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/requirements.sh"
rounds=${1:-9}
core=$(built_program "${2:-$repo/build/bench/queens-bench}" "$linux_build")
loads=${3:-5}
page=$repo/build-web
core_module=$repo/build-web-cmake/bench
for built in "$page/queens.js" "$core_module/search-bench.js"; do
    [[ -f $built ]] || {
        echo "$(basename "$0"): no $built; build it with bash scripts/build-web.sh" >&2
        exit 1
    }
done
require_tools chromium node
[[ -d $repo/tests/web/node_modules/lighthouse ]] || {
    echo "$(basename "$0"): no npm packages in tests/web/node_modules; install them with bash scripts/setup.sh" >&2
    exit 1
}

served=$(mktemp -d)
measured=$(mktemp)
trap 'rm -rf "$served" "$measured"' EXIT
ln -s "$page" "$served/page"
ln -s "$core_module" "$served/core"

native=$("$core" --benchmark_filter='wholeSearch/Target5$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median/ {print $3}')
node "$repo/bench/web_search.mjs" "$served" "$rounds" "$loads" >"$measured"
read -r in_browser driven painted shown bytes brotli_bytes fewest most <"$measured"
echo "target 5, every covering (medians): native core ${native} ms;" \
    "in the browser: the core ${in_browser} ms, the page's module as the page drives it ${driven} ms"
echo "after navigation, on a cold load from 127.0.0.1 (median of $loads): its first paint ${painted} ms," \
    "its board shown ${shown} ms (goal: at most 300; ${fewest} to ${most} ms)"
echo "what the page loads: $bytes bytes ($((bytes / 1024)) KiB) as served uncompressed, $brotli_bytes bytes ($((brotli_bytes / 1024)) KiB) with brotli"
awk -v native="$native" -v core="$in_browser" -v driven="$driven" 'BEGIN {
    printf "the core in the browser / native: %.2f (goal: at most 2)\n", core / native
    printf "the page'"'"'s module as the page drives it / native: %.2f\n", driven / native
}'
tail -n +2 "$measured"
