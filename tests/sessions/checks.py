"""What the scripted checks of the running program share: one printed line per check, the count
of the failed ones, and polling."""

import time

failures = 0


def ok(what):
    print(f"ok   {what}", flush=True)


def fail(what):
    global failures
    failures += 1
    print(f"FAIL {what}", flush=True)


def check(condition, what):
    (ok if condition else fail)(what)
    return condition


def wait_for(condition, seconds=10.0, pause=0.05, between=lambda: None):
    """Polls the condition until it holds or the seconds are over, calling between before each
    try; answers its last value."""
    deadline = time.monotonic() + seconds
    while True:
        between()
        try:
            value = condition()
        except Exception:  # what the condition reads can change or go while it is read
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(pause)
