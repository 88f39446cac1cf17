#!/usr/bin/env python3
"""Fails when a tracked C++ file differs from the tree's .clang-format style.

Usage: check_format.py [repository root] [clang-format program]. Names every file that differs.
"""

import subprocess
import sys
from pathlib import Path

CPP_PATTERNS = ["*.h", "*.hpp", "*.c", "*.cc", "*.cpp"]


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    program = sys.argv[2] if len(sys.argv) > 2 else "clang-format"
    listing = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", *CPP_PATTERNS],
                             check=True, capture_output=True, text=True).stdout
    files = [name for name in listing.split("\0") if name and (root / name).is_file()]
    result = subprocess.run([program, "--dry-run", "--Werror", *files], cwd=root,
                            capture_output=True, text=True)
    offenders = sorted({line.split(":", 1)[0] for line in result.stderr.splitlines()
                        if ": error:" in line})
    for name in offenders:
        print(f"{name}: differs from .clang-format (run clang-format -i {name})")
    if result.returncode != 0 and not offenders:
        print(result.stderr, file=sys.stderr)
    return 1 if result.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
