#!/usr/bin/env bash
# Removes the program installed by `cmake --install` under a prefix: exactly the files the install
# recorded there (share/queens-puzzle/installed-files), and then the folders it made that are
# empty without them. Files of others in the same folders stay, and so do their folders.
#
# Usage: scripts/uninstall.sh PREFIX      (the prefix given to cmake --install, e.g. ~/.local)
set -euo pipefail

name=$(basename "$0")
prefix=${1:?usage: $name PREFIX}
[[ $prefix == / ]] || prefix=${prefix%/}
record=$prefix/share/queens-puzzle/installed-files
header="# queens puzzle, installed under this prefix: scripts/uninstall.sh removes it"

if [[ ! -f $record || $(head -n 1 "$record") != "$header" ]]; then
    echo "$name: no install of queens puzzle under $prefix (no record $record)" >&2
    exit 1
fi

# Every line must name a path inside the prefix before anything is removed.
mapfile -t entries < <(tail -n +2 "$record")
for entry in "${entries[@]}"; do
    if [[ -z $entry || $entry == /* || /$entry/ == */../* ]]; then
        echo "$name: $record names '$entry', not a path inside $prefix; nothing was removed" >&2
        exit 1
    fi
done

files=0
folders=()
for entry in "${entries[@]}"; do
    if [[ $entry == */ ]]; then
        folders+=("$entry")
    elif [[ -f $prefix/$entry || -L $prefix/$entry ]]; then
        rm -- "$prefix/$entry"
        files=$((files + 1))
    fi
done
rm -- "$record"

# The deepest folders first, so that a folder is empty of ours when its turn comes; the prefix
# itself ("./") last.
removed_folders=0
while IFS= read -r folder; do
    [[ -n $folder ]] || continue
    [[ $folder == ./ ]] && path=$prefix || path=$prefix/$folder
    if [[ -d $path ]] && rmdir -- "$path" 2>/dev/null; then
        removed_folders=$((removed_folders + 1))
    fi
done < <(printf '%s\n' "${folders[@]}" | awk -F/ '{ print ($0 == "./" ? 0 : NF) "\t" $0 }' | sort -rn | cut -f2-)

echo "$name: removed $files files and $removed_folders empty folders from $prefix"
