#!/usr/bin/env bash
# Measures the search for every covering with five queens in the browser, side by side with the
# native core: the core compiled to WebAssembly as the page compiles it, and the page's module
# driven as the page drives it, both in headless Chromium, against the core's own benchmark of the
# same search; and how soon the page shows its board after it starts loading (a first load, served
# from this machine). Prints the medians and the ratios to the native core.
#
# Usage: bench/web-search.sh [rounds] [core benchmark]
#   rounds          how many searches to time in the browser (default: 9)
#   core benchmark  the built core benchmark (default: build/bench/queens-bench)
# The page and the core's browser module are those scripts/build-web.sh builds (build-web/ and
# build-web-cmake/bench/).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/requirements.sh"
rounds=${1:-9}
core=$(built_program "${2:-$repo/build/bench/queens-bench}" "$linux_build")
page=$repo/build-web
core_module=$repo/build-web-cmake/bench
for built in "$page/queens.js" "$core_module/search-bench.js"; do
    [[ -f $built ]] || {
        echo "$(basename "$0"): no $built; build it with bash scripts/build-web.sh" >&2
        exit 1
    }
done
require_tools chromium chromedriver

served=$(mktemp -d)
trap 'rm -rf "$served"' EXIT
ln -s "$page" "$served/page"
ln -s "$core_module" "$served/core"

native=$("$core" --benchmark_filter='wholeSearch/Target5$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median/ {print $3}')
read -r in_browser driven painted shown <<<"$(/usr/bin/python3 "$repo/bench/web_search.py" "$served" "$rounds")"
echo "target 5, every covering (medians): native core ${native} ms;" \
    "in the browser: the core ${in_browser} ms, the page's module as the page drives it ${driven} ms"
echo "after the page starts loading: its first paint ${painted} ms, its board shown ${shown} ms" \
    "(goal: at most 300)"
awk -v native="$native" -v core="$in_browser" -v driven="$driven" 'BEGIN {
    printf "the core in the browser / native: %.2f (goal: at most 2)\n", core / native
    printf "the page'"'"'s module as the page drives it / native: %.2f\n", driven / native
}'
