# SPDX-License-Identifier: MIT
"""Loaded by Orca's Python when this folder is on PYTHONPATH: Orca writes its debug file
through a block buffer, so what it says reaches the file kilobytes late; the test reads the
file while Orca speaks, so that one file is opened line-buffered instead."""

import builtins
import os

_debug_file = os.environ.get("ZUMETRA_ORCA_DEBUG_FILE")
_open = builtins.open


def _open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if _debug_file and file == _debug_file and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _open_line_buffered
