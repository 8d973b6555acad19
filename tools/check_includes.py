#!/usr/bin/env python3
"""Fails when a source file includes a header its layer may not use.

The layers, lowest first; each may include its own and the lower ones':
  1. logic      logic/ (the `logic` library, whose list cmake/logic.cmake
                must name every file of the folder and no other) and the
                fuzz targets: QtCore and the standard library only, and no
                header of the program outside logic/, so never App,
                Window1, a widget, the network or a picture.
  2. framework  framework/ (the `framework` library): the platform layer
                over Qt; nothing of the program.
  3. hub        core/ and main_window/: the application object and the main
                window, which every subsystem works through.
  4. subsystems groups_bracket/, schedule/, statistics/, online/: each one
                includes no other subsystem's headers, only its own and
                those of the layers below.
Tests, benchmarks and tools may include anything.

A quoted include is resolved as the compiler resolves it: beside the including
file first, then from the top folder (the include path); so "../online/x.h"
and a bare "x.h" of a neighbouring file are judged by the file they reach.

  python3 tools/check_includes.py [--root DIR] [--qtcore DIR]
  python3 tools/check_includes.py --self-test
"""
import argparse
import glob
import os
import re
import sys
import tempfile

LOGIC = "logic"
HUB = ("core", "main_window")
SUBSYSTEMS = ("groups_bracket", "schedule", "statistics", "online")
FOLDERS = (LOGIC, "framework") + HUB + SUBSYSTEMS
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def logic_files(root):
    """The files of cmake/logic.cmake's BRISKO_LOGIC_SOURCES list."""
    with open(os.path.join(root, "cmake", "logic.cmake"), encoding="utf-8") as f:
        text = f.read()
    listed = re.search(r"set\(BRISKO_LOGIC_SOURCES\s+([^)]*)\)", text)
    if not listed:
        sys.exit("check_includes: cmake/logic.cmake sets no BRISKO_LOGIC_SOURCES")
    return set(listed.group(1).split())


def find_qtcore():
    for pattern in ("/usr/include/*/qt6/QtCore", "/usr/include/qt6/QtCore"):
        found = sorted(glob.glob(pattern))
        if found:
            return found[0]
    sys.exit("check_includes: no QtCore headers found (qt6-base-dev); name them with --qtcore DIR")


def sources_in(root, folder):
    """The C++ files under folder, as paths from root."""
    found = []
    for dirpath, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                found.append(os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/"))
    return found


def layer_of(path):
    if path.startswith((LOGIC + "/", "fuzz/")):
        return "logic"
    folder = path.split("/", 1)[0]
    if folder == "framework":
        return "framework"
    if folder in HUB:
        return "hub"
    return "subsystem"


def resolve(root, path, kind, name):
    """The tree path of the header an include reaches, as the compiler finds
    it; None for a header outside the tree (Qt, the standard library)."""
    def exists(candidate):
        return os.path.isfile(os.path.join(root, candidate))

    from_top = os.path.normpath(name).replace(os.sep, "/")
    if kind == "<":
        return from_top if exists(from_top) else None
    beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
    if exists(beside):
        return beside
    if exists(from_top):
        return from_top
    # Found nowhere (generated, or missing): judged where its spelling points.
    return beside if name.startswith(("./", "../")) else from_top


def refusal(root, path, kind, name, qtcore_headers):
    """Why the file may not include this header; None when it may."""
    layer = layer_of(path)
    folder = path.split("/", 1)[0]
    header = resolve(root, path, kind, name)
    if kind == "<" and header is None:
        if layer != "logic":
            return None
        if "/" not in name and not name.startswith("Q") and not name.startswith("q"):
            return None  # the standard library
        if name.startswith("QtCore/") or name in qtcore_headers:
            return None
        return "the logic layer uses QtCore only"
    target = header.split("/", 1)[0]
    if target == LOGIC:
        return None  # logic headers are open to every layer
    if layer == "logic":
        return "the logic layer includes only headers of logic/"
    if target not in FOLDERS:
        return None  # a header of tests/ or support/, or generated
    if layer == "framework":
        return None if target == "framework" else "the framework includes nothing of the program"
    if target in SUBSYSTEMS and target != folder:
        other = "a" if layer == "hub" else "another"
        return f"{folder}/ may not include {other} subsystem's header ({target}/)"
    return None


def check(root, qtcore):
    listed = logic_files(root)
    in_folder = set(sources_in(root, LOGIC))
    problems = [f"{path}: in logic/ but not in cmake/logic.cmake's list" for path in in_folder - listed]
    problems += [f"{path}: in cmake/logic.cmake's list but not in logic/" for path in listed - in_folder]
    qtcore_headers = set(os.listdir(qtcore))
    for folder in FOLDERS + ("fuzz",):
        for path in sources_in(root, folder):
            with open(os.path.join(root, path), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, header = match.groups()
                    why = refusal(root, path, kind, header, qtcore_headers)
                    if why:
                        shown = f"<{header}>" if kind == "<" else f'"{header}"'
                        problems.append(f"{path}:{number}: #include {shown}: {why}")
    return sorted(problems)


def self_test():
    """A small tree with one include of each kind, allowed and refused."""
    files = {
        "cmake/logic.cmake": (
            "set(BRISKO_LOGIC_SOURCES\n  logic/scores.cpp logic/scores.h\n  logic/text.h\n"
            "  logic/table.cpp\n  core/lookups.h)\n"
        ),
        "qtcore/QString": "",
        "core/lookups.h": "",
        "logic/scores.h": '#include "text.h"\n#include <QString>\n#include <cmath>\n',
        "logic/scores.cpp": (
            '#include "logic/scores.h"\n#include <QWidget>\n#include "core/app.h"\n#include "scores.h"\n'
            '#include "../core/app.h"\n'
        ),
        "logic/text.h": "#include <QString>\n",
        "logic/table.cpp": '#include "stat_mt.h"\n#include "../statistics/stat_mt.h"\n#include "text.h"\n',
        "logic/unlisted.h": "",
        "core/app.h": "",
        "core/app.cpp": (
            '#include "main_window/window1.h"\n#include "online/fetch.h"\n#include "logic/scores.h"\n'
            '#include "app.h"\n#include "../statistics/stat_mt.h"\n'
        ),
        "framework/window.cpp": (
            '#include "logic/text.h"\n#include <QWidget>\n#include "core/app.h"\n'
            '#include "../core/app.h"\n#include <core/app.h>\n#include "window.h"\n'
        ),
        "groups_bracket/bracket.h": "",
        "online/fetch.h": "",
        "online/fetch.cpp": (
            '#include "online/fetch.h"\n#include "core/app.h"\n#include "schedule/page.h"\n'
            '#include "../groups_bracket/bracket.h"\n#include "fetch.h"\n#include "../logic/scores.h"\n'
        ),
        "statistics/stat_mt.h": "",
        "statistics/request.cpp": '#include "stat_mt.h"\n#include "logic/text.h"\n',
        "fuzz/scores.cpp": '#include "logic/scores.h"\n#include <QtNetwork/QTcpSocket>\n',
    }
    expected = [
        'core/app.cpp:2: #include "online/fetch.h": core/ may not include a subsystem\'s header (online/)',
        'core/app.cpp:5: #include "../statistics/stat_mt.h": core/ may not include a subsystem\'s header (statistics/)',
        "core/lookups.h: in cmake/logic.cmake's list but not in logic/",
        'framework/window.cpp:3: #include "core/app.h": the framework includes nothing of the program',
        'framework/window.cpp:4: #include "../core/app.h": the framework includes nothing of the program',
        'framework/window.cpp:5: #include <core/app.h>: the framework includes nothing of the program',
        "fuzz/scores.cpp:2: #include <QtNetwork/QTcpSocket>: the logic layer uses QtCore only",
        'logic/scores.cpp:2: #include <QWidget>: the logic layer uses QtCore only',
        'logic/scores.cpp:3: #include "core/app.h": the logic layer includes only headers of logic/',
        'logic/scores.cpp:5: #include "../core/app.h": the logic layer includes only headers of logic/',
        'logic/table.cpp:1: #include "stat_mt.h": the logic layer includes only headers of logic/',
        'logic/table.cpp:2: #include "../statistics/stat_mt.h": the logic layer includes only headers of logic/',
        "logic/unlisted.h: in logic/ but not in cmake/logic.cmake's list",
        'online/fetch.cpp:3: #include "schedule/page.h": online/ may not include another subsystem\'s header (schedule/)',
        'online/fetch.cpp:4: #include "../groups_bracket/bracket.h": online/ may not include another subsystem\'s header (groups_bracket/)',
    ]
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        found = check(root, os.path.join(root, "qtcore"))
    if found != expected:
        print("check_includes self-test failed; found:", *found, sep="\n  ", file=sys.stderr)
        return 1
    print(f"check_includes self-test: {len(expected)} problems found, no other")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--qtcore", help="the folder of QtCore's headers")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    problems = check(os.path.abspath(args.root), args.qtcore or find_qtcore())
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check_includes: {len(problems)} include(s) against the layers (see tools/check_includes.py)",
              file=sys.stderr)
        return 1
    print("check_includes: every include keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
