#!/usr/bin/env python3
"""Refuses an include that reaches a layer not below the including one.

The layers, each seeing only those below it:
  core <- prep, seasonal, trend <- freqdomain <- graphs <- steps <- graphs/qt <- pages, console
  steps <- python (the module kestran, without Qt)
A test folder sees what the layer it tests sees, and the shared test support.
The numerical layers (prep, seasonal, trend, freqdomain) take their inputs and return their
results: none of their files may include the Workbench or the Host, though their tests may.
Each layer's names live in a namespace of their own, sa::<layer> (sa::graphs_qt for graphs/qt),
which its namespace.h opens onto the layers below: a file of a layer that declares its names
elsewhere (or in the global namespace) is refused too. Only a program's main() stays global.
Usage: check_layers.py SOURCE_ROOT   (exit status 1 and one line per fault when refused)
"""
import pathlib
import re
import sys

BELOW = {
    "core": set(),
    "prep": {"core"},
    "seasonal": {"core"},
    "trend": {"core"},
    "freqdomain": {"core", "prep", "seasonal", "trend"},
    "graphs": {"core", "prep", "seasonal", "trend", "freqdomain"},
    "steps": {"core", "prep", "seasonal", "trend", "freqdomain", "graphs"},
    "graphs/qt": {"core", "prep", "seasonal", "trend", "freqdomain", "graphs", "steps"},
    "pages": {"core", "prep", "seasonal", "trend", "freqdomain", "graphs", "steps", "graphs/qt"},
    "console": {"core", "prep", "seasonal", "trend", "freqdomain", "graphs", "steps", "graphs/qt"},
    "python": {"core", "prep", "seasonal", "trend", "freqdomain", "graphs", "steps"},
}
TEST_FOLDERS = {"graphs_qt": "graphs/qt"}
NUMERICAL = {"prep", "seasonal", "trend", "freqdomain"}
STATE = {"core/workbench.h", "core/host.h"}
OWN_NAMESPACE = re.compile(r"^namespace sa::(\w+) \{", re.MULTILINE)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path: str):
    """The layer a project path belongs to, or None for other folders."""
    if path.startswith("graphs/qt/"):
        return "graphs/qt"
    head = path.split("/", 1)[0]
    return head if head in BELOW and "/" in path else None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or "build" in file.relative_to(root).parts[:1]:
            continue
        rel = file.relative_to(root).as_posix()
        parts = rel.split("/")
        if parts[0] == "tests" and len(parts) > 2:
            tested = TEST_FOLDERS.get(parts[1], parts[1])
            if tested not in BELOW:
                continue
            own, extra = tested, {"support"}
        else:
            own, extra = layer_of(rel), set()
            if own is None:
                continue
        allowed = BELOW[own] | {own}
        text = file.read_text(encoding="utf-8", errors="replace")
        if parts[0] != "tests" and not re.search(r"\bint main\(", text):
            spaces = set(OWN_NAMESPACE.findall(text)) - {n.replace("/", "_") for n in BELOW[own]}
            wanted = own.replace("/", "_")
            if spaces != {wanted}:
                faults.append(f"{rel}: declares its names in {sorted(spaces) or 'the global namespace'}, "
                              f"not in sa::{wanted}")
        for name in INCLUDE.findall(text):
            target = layer_of(name)
            if own in NUMERICAL and parts[0] != "tests" and name in STATE:
                faults.append(f"{rel}: includes {name}, but numerical code takes its inputs "
                              f"and returns its results")
            elif target is not None and target not in allowed:
                faults.append(f"{rel}: includes {name}, but {own} may use only "
                              f"{', '.join(sorted(allowed))}")
            elif target is None and name.split("/", 1)[0] in extra:
                continue
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
