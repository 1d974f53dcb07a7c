"""Loaded by Orca from the preferences folder the Orca test gives it: writes down every utterance
Orca sends to the speech server, one a line, as the time of the system's monotonic clock, a tab
and the words, in the file named by QUEENS_ORCA_SPEECH_LOG. The test session has no braille
display, so braille is off."""

import os
import time

import orca.settings
import orca.speech

orca.settings.enableBraille = False

_log = open(os.environ["QUEENS_ORCA_SPEECH_LOG"], "a", buffering=1, encoding="utf-8")
_speak = orca.speech._speak


def _speak_and_log(text, acss, interrupt):
    _log.write(f"{time.monotonic():.3f}\t{text}\n")
    _speak(text, acss, interrupt)


orca.speech._speak = _speak_and_log
