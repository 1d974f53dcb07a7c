#!/usr/bin/env bash
# Fetches and unpacks the Debian source of an installed binary package, with apt (which checks
# every file against its signed index), and prints the unpacked folder:
#   scripts/debian-source.sh BINARY-PACKAGE FOLDER
# The source is unpacked into FOLDER/<source>-<upstream version>, once; a later call reuses it.
#
# The source wanted is the one the installed binary was built from. An archive serves only its
# current sources, so where that exact one is not served, the nearest source of the same upstream
# release that is served is taken instead (said on standard error): its upstream code is the same.
# apt runs with a configuration of its own for this: its source list holds only entries of type
# deb-src made from the entries the binary package is served by (the same archives, suites,
# components and keys; so no archive is ever named here), and its lists and cache lie in a
# temporary folder removed at the end. The system's apt configuration, lists and cache are only
# read, never changed.
set -euo pipefail

binary=$1
into=$2

package=$(dpkg-query -W -f='${source:Package}' "$binary")
wanted=$(dpkg-query -W -f='${source:Version}' "$binary")

# A Debian version's upstream release: without epoch, Debian revision and repacking suffix.
upstream_of() {
  local version=${1#*:}
  version=${version%-*}
  echo "${version%%[+~]*}"
}
upstream=$(upstream_of "$wanted")
folder=$into/$package-$upstream
if [ -d "$folder" ]; then
  echo "$folder"
  exit 0
fi

# The versions of the source package that apt's sources serve.
served_versions() {
  apt-cache "${private_apt[@]}" showsrc "$package" 2>/dev/null |
    awk -v package="$package" '/^Package: / { name = $2 } /^Version: / && name == package { print $2 }' |
    sort -u
}

# apt's entry (file and stanza or line) for each archive that serves the binary package.
entries_serving_binary() {
  local archives
  archives=$(apt-cache madison "$binary" | awk -F' [|] ' '{ split($3, where, " "); print where[1] }')
  apt-get indextargets --format '$(REPO_URI) $(SOURCESENTRY)' 'Created-By: Packages' |
    while read -r archive entry; do
      grep -qxF "${archive%/}" <<<"$archives" && echo "$entry"
    done | sort -u
}

# The entry of type deb-src for the same archives, suites, components and keys.
source_entry_like() { # file:number
  local file=${1%:*} number=${1##*:}
  if [[ $file == *.sources ]]; then
    # Stanzas are counted as apt counts them; comment lines are left out.
    awk -v wanted="$number" 'BEGIN { RS = ""; FS = "\n" }
      {
        kept = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          if ($i ~ /^Types:/) $i = "Types: deb-src"
          kept = kept $i "\n"
        }
        if (kept != "" && ++count == wanted) printf "%s\n", kept
      }' "$file"
  else
    sed -n "${number}s/^\([[:space:]]*\)deb\([[:space:]]\)/\1deb-src\2/p" "$file"
  fi
}

mapfile -t entries < <(entries_serving_binary)
if ((${#entries[@]} == 0)); then
  echo "error: none of apt's sources serves $binary, so no source entry can be made for it" >&2
  exit 1
fi
# apt's sandbox user must reach the lists folder where apt is run as root.
private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
chmod 755 "$private"
mkdir -p "$private/sources.list.d" "$private/lists/partial" "$private/cache/archives/partial"
touch "$private/sources.list"
private_apt=(-o "Dir::Etc::sourcelist=$private/sources.list"
             -o "Dir::Etc::sourceparts=$private/sources.list.d"
             -o "Dir::State::lists=$private/lists"
             -o "Dir::Cache=$private/cache")
echo "Source entries for the archives that serve $binary (${entries[*]}), for this fetch only" >&2
for entry in "${entries[@]}"; do
  if [[ ${entry%:*} == *.sources ]]; then
    source_entry_like "$entry" >>"$private/sources.list.d/sources.sources"
  else
    source_entry_like "$entry" >>"$private/sources.list.d/sources.list"
  fi
done
apt-get "${private_apt[@]}" update -q >&2

# The served versions of the same upstream release, nearest to the wanted one first: the wanted
# one, then alternately the next newer and the next older.
mapfile -t served < <(served_versions)
newer=()
older=()
for version in "${served[@]}"; do
  [[ $(upstream_of "$version") == "$upstream" ]] || continue
  if dpkg --compare-versions "$version" ge "$wanted"; then newer+=("$version"); else older+=("$version"); fi
done
sorted() { # ascending|descending versions...
  local order=$1 sorted_versions=() version index
  shift
  for version in "$@"; do
    index=${#sorted_versions[@]}
    while ((index > 0)) && dpkg --compare-versions "${sorted_versions[index - 1]}" \
      "$([[ $order == ascending ]] && echo gt || echo lt)" "$version"; do
      sorted_versions[index]=${sorted_versions[index - 1]}
      ((index -= 1))
    done
    sorted_versions[index]=$version
  done
  printf '%s\n' "${sorted_versions[@]}"
}
mapfile -t newer < <(sorted ascending "${newer[@]}")
mapfile -t older < <(sorted descending "${older[@]}")
candidates=()
for ((index = 0; index < ${#newer[@]} || index < ${#older[@]}; index++)); do
  [ -n "${newer[index]-}" ] && candidates+=("${newer[index]}")
  [ -n "${older[index]-}" ] && candidates+=("${older[index]}")
done

partial=$into/partial-$package
mkdir -p "$into"
for version in "${candidates[@]}"; do
  [[ $version == "$wanted" ]] ||
    echo "apt's sources do not serve $package $wanted; taking $version, the nearest of" \
         "upstream release $upstream they serve" >&2
  rm -rf "$partial"
  mkdir -p "$partial"
  if (cd "$partial" && apt-get "${private_apt[@]}" source -q "$package=$version" >&2); then
    unpacked=$(find "$partial" -mindepth 1 -maxdepth 1 -type d)
    mv "$unpacked" "$folder"
    rm -rf "$partial"
    echo "$folder"
    exit 0
  fi
  echo "apt could not fetch $package $version" >&2
done
rm -rf "$partial"
echo "error: no source of $package for upstream release $upstream could be fetched with apt" \
     "(the installed $binary was built from $wanted; served: ${served[*]:-none};" \
     "tried: ${candidates[*]:-none}); the Windows build needs it" >&2
exit 1
