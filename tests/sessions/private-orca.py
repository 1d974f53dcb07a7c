"""Starts Orca, the screen reader, as the tests' own, beside any other Orca of the same user.

Orca's launcher names its process "orca" and refuses to start while another process of the user
has that name (its option --replace kills them all). Here the launcher, read from its installed
file, runs with the command line given, under a process name of its own, and without that check:
this Orca neither finds another Orca nor is found by one, and runs in the private sessions it is
started in. Runs with Debian's own python3, the launcher's."""

import sys

LAUNCHER = "/usr/bin/orca"
PROCESS_NAME = "queens-test-orc"  # at most 15 characters, the kernel's limit

launcher = {"__name__": "orca_launcher", "__file__": LAUNCHER}
with open(LAUNCHER, encoding="utf-8") as source:
    exec(compile(source.read(), LAUNCHER, "exec"), launcher)

missing = [name for name in ("setProcessName", "otherOrcas", "main") if name not in launcher]
if missing:
    sys.exit(f"{LAUNCHER} has no {', '.join(missing)}: this Orca cannot be started on its own")

name_process = launcher["setProcessName"]
launcher["setProcessName"] = lambda name: name_process(PROCESS_NAME)
launcher["otherOrcas"] = lambda: []
sys.argv[0] = LAUNCHER
sys.exit(launcher["main"]())
