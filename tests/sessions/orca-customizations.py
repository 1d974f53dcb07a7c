"""Loaded by Orca from the preferences folder the Orca test gives it: writes down every utterance
Orca sends to the speech server, one a line, as the time of the system's monotonic clock, a tab
and the words, in the file named by QUEENS_ORCA_SPEECH_LOG; a key or a character Orca echoes is
written down by its name. The test session has no braille display, so braille is off.

Orca 48 renamed the speech functions that echo keys and characters; both names are wrapped."""

import os
import time

import orca.settings
import orca.speech

orca.settings.enableBraille = False

_log = open(os.environ["QUEENS_ORCA_SPEECH_LOG"], "a", buffering=1, encoding="utf-8")


def _write(words):
    _log.write(f"{time.monotonic():.3f}\t{words}\n")


def _wrap(name, words_of):
    spoken = getattr(orca.speech, name, None)
    if spoken is None:
        return

    def write_and_speak(what, *rest, **options):
        _write(words_of(what))
        return spoken(what, *rest, **options)

    setattr(orca.speech, name, write_and_speak)


def _key_name(event):
    for name in ("get_key_name", "getKeyName"):
        if hasattr(event, name):
            return getattr(event, name)()
    return str(event)


_wrap("_speak", str)
for _name in ("speakKeyEvent", "speak_key_event"):
    _wrap(_name, _key_name)
for _name in ("speakCharacter", "speak_character"):
    _wrap(_name, str)
