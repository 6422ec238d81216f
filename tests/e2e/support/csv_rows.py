# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads CSV from standard input with Python's csv module, strictly, and
writes its rows to standard output as a JSON array of arrays of strings.

The end-to-end tests pass vennik-dump's --csv output through it: what a
common CSV reader makes of the file is what they check."""

import csv
import io
import json
import sys

text = io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8", newline="")
rows = list(csv.reader(text, strict=True))
json.dump(rows, sys.stdout, ensure_ascii=False)
