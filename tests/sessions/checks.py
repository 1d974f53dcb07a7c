"""What the scripted checks of the running program share: one printed line per check, the count
of the failed ones, and waiting. A wait for something outside the program is given the time it
takes on an idle machine; that bound grows with the machine's load, read again while it waits,
and a wait that gives up says what it waited for and how long."""

import os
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


def load_factor():
    """How many times the bounds of waits grow now: the load average of the last minute per core,
    at least 1."""
    return max(1.0, os.getloadavg()[0] / (os.cpu_count() or 1))


def scaled(seconds):
    """The seconds a wait of the given seconds at rest is given now."""
    return seconds * load_factor()


def wait_for(condition, seconds=10.0, pause=0.05, between=lambda: None, what=None):
    """Polls the condition until it holds or the seconds at rest, grown by the load, are over,
    calling between before each try; answers its last value. Where it gives up, it says so, with
    what it waited for where it is named."""
    start = time.monotonic()
    while True:
        between()
        try:
            value = condition()
        except Exception:  # what the condition reads can change or go while it is read
            value = None
        if value:
            return value
        factor = load_factor()
        waited = time.monotonic() - start
        if waited > seconds * factor:
            print(f"     waited {waited:.1f} s in vain for {what or 'a condition'} ({seconds} s at"
                  f" rest, grown {factor:.1f}-fold by a load of {os.getloadavg()[0]:.2f} on"
                  f" {os.cpu_count()} cores)", flush=True)
            return value
        time.sleep(pause)
