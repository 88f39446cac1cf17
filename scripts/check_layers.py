#!/usr/bin/env python3
"""Fails when an include, a CMake link, an add_subdirectory or a source path crosses a layer upward.

Each top folder sits on a floor; a folder uses only its own files and folders on lower floors.
workspace/ and speech/ share a floor and do not use each other. backend/ and installer/ are
separate programs that use floor 1 only, and nothing layered uses them, except tests, which may
run the loopback backend in-process. bench/ sits above everything. Inside workspace/, the
session and the painters are the lowest parts and use nothing else of workspace/.

Usage: check_layers.py [repository root]. Prints one line per offence and exits 1 if any.
"""

import re
import subprocess
import sys
from pathlib import Path

FLOORS = {
    "assets": 0,
    "document": 1,
    "platform": 1,
    "engine": 1,
    "media": 2,
    "workspace": 3,
    "speech": 3,
    "shell": 4,
    "host": 5,
    "bench": 6,
}
APART = {"backend", "installer"}
APART_MAY_USE = {"assets", "document", "platform", "engine"}
TEST_FIXTURE_FOLDERS = {"backend"}
# Parts of a folder that sit below the rest of it: they use no other part of their folder.
LOW_PARTS = {"workspace": {"session", "painters"}}

CPP_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TARGET_DEFINITION = re.compile(r"\badd_(?:library|executable)\s*\(\s*([\w.+-]+)")
TARGET_LINK = re.compile(r"\btarget_link_libraries\s*\(\s*[\w.+-]+([^)]*)\)", re.S)
TEST_LINK = re.compile(r"\bkavro_add_test\s*\([^)]*?\bLIBS\b([^)]*)\)", re.S)
SUBDIRECTORY = re.compile(r"\badd_subdirectory\s*\(\s*([^\s)]+)")
SOURCE_PATH = re.compile(r"\$\{(?:PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR)\}/([\w./-]+)")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


def tracked_files(root):
    listing = subprocess.run(["git", "-C", str(root), "ls-files"], check=True,
                             capture_output=True, text=True).stdout
    return [Path(line) for line in listing.splitlines() if (root / line).is_file()]


def is_test_code(path):
    return any(part in ("tests", "testing") for part in path.parts)


def may_use(user, used):
    """Whether a file at path `user` may use the repository path `used`."""
    user_top, used_top = user.parts[0], used.parts[0]
    if user_top not in FLOORS and user_top not in APART:
        return True  # scripts/, cmake/ and the root are outside the layers
    if used_top not in FLOORS and used_top not in APART:
        return True
    if user_top == used_top:
        return may_use_inside(user, used)
    if used_top in TEST_FIXTURE_FOLDERS and is_test_code(user):
        return True
    if user_top in APART:
        return used_top in APART_MAY_USE
    if used_top in APART:
        return user_top == "bench"
    return FLOORS[used_top] < FLOORS[user_top]


def may_use_inside(user, used):
    low = LOW_PARTS.get(user.parts[0], set())
    if len(user.parts) < 3 or len(used.parts) < 3:
        return True
    user_part, used_part = user.parts[1], used.parts[1]
    return user_part == used_part or user_part not in low


def include_offences(root, files):
    for path in files:
        if path.suffix not in CPP_SUFFIXES:
            continue
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = Path(match.group(1))
            if included.parts[0] not in FLOORS and included.parts[0] not in APART:
                included = path.parent / included
            if not may_use(path, Path(*resolve(included.parts))):
                yield f"{path}:{number}: includes {match.group(1)}"


def resolve(parts):
    resolved = []
    for part in parts:
        if part == "..":
            if resolved:
                resolved.pop()
        elif part != ".":
            resolved.append(part)
    return resolved


def cmake_files(files):
    return [p for p in files if p.name == "CMakeLists.txt" or p.suffix == ".cmake"]


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def target_folders(root, files):
    folders = {}
    for path in cmake_files(files):
        for match in TARGET_DEFINITION.finditer(strip_comments((root / path).read_text())):
            folders[match.group(1)] = path.parent
    return folders


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def cmake_offences(root, files):
    folders = target_folders(root, files)
    for path in cmake_files(files):
        text = strip_comments((root / path).read_text())
        links = list(TARGET_LINK.finditer(text)) + list(TEST_LINK.finditer(text))
        for match in links:
            for target in match.group(1).split():
                if target in LINK_KEYWORDS or target not in folders:
                    continue
                if not may_use(path, folders[target] / "CMakeLists.txt"):
                    yield (f"{path}:{line_of(text, match.start())}: links {target} "
                           f"from {folders[target]}/")
        for match in SUBDIRECTORY.finditer(text):
            folder = match.group(1)
            if "${" in folder and not SOURCE_PATH.match(folder):
                continue  # a loop variable of the top-level list
            target = Path(SOURCE_PATH.match(folder).group(1)) if "${" in folder \
                else Path(*resolve((path.parent / folder).parts))
            if target.parts[:len(path.parent.parts)] != path.parent.parts \
                    and target.parts[0] != "assets":
                yield f"{path}:{line_of(text, match.start())}: adds folder {folder} from outside"
        for match in SOURCE_PATH.finditer(text):
            if not may_use(path, Path(match.group(1))):
                yield f"{path}:{line_of(text, match.start())}: uses {match.group(1)}"


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    files = tracked_files(root)
    offences = list(include_offences(root, files)) + list(cmake_offences(root, files))
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} uses cross a layer upward or sideways")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
