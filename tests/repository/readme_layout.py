"""Checks the layout table (docs/layout.md) against the files git tracks.

Every folder the table lists must exist, and every tracked file below the top must lie in a
folder the table lists and be named in that folder's row, in backticks: by its exact name or a
path that ends in it, or by its name up to the first dot (`MainWindow` for MainWindow.cpp, .h and
.ui). A folder's CMakeLists.txt needs no mention.

Usage: python3 readme_layout.py <source folder>
"""

import re
import subprocess
import sys
from pathlib import PurePosixPath


def layout_rows(layout):
    """The rows of the table: (folders, the names the row's code spans end in)."""
    rows = []
    for line in layout.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 2 or cells[0] in ("folder", "---"):
            continue
        folders = [span for span in re.findall(r"`([^`]+)`", cells[0]) if span.endswith("/")]
        names = {PurePosixPath(span.rstrip("/")).name for span in re.findall(r"`([^`]+)`", line)}
        rows.append((folders, names))
    return rows


def main():
    source = sys.argv[1]
    try:
        tracked = subprocess.run(["git", "-C", source, "ls-files"], check=True,
                                 capture_output=True, text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        print(f"SKIP: {source} is not a git checkout; the table is checked against git's files")
        return 77
    with open(f"{source}/docs/layout.md", encoding="utf-8") as file:
        rows = layout_rows(file.read())

    problems = []
    tracked_folders = {str(parent) + "/" for path in tracked
                       for parent in PurePosixPath(path).parents if str(parent) != "."}
    for folders, _ in rows:
        problems += [f"the table lists {folder}, which holds no tracked file"
                     for folder in folders if folder not in tracked_folders]
    for path in tracked:
        if "/" not in path:
            continue
        matches = [(folder, names) for folders, names in rows for folder in folders
                   if path.startswith(folder)]
        if not matches:
            problems.append(f"{path} lies in no folder of the table")
            continue
        folder, names = max(matches, key=lambda match: len(match[0]))
        name = PurePosixPath(path).name
        if name != "CMakeLists.txt" and not {name, name.split(".", 1)[0]} & names:
            problems.append(f"{path} is not named in the row of {folder}")

    for problem in problems:
        print(f"FAIL {problem}")
    if problems:
        return 1
    print(f"ok: the layout table covers all {len(tracked)} tracked files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
