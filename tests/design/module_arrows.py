#!/usr/bin/python3
"""Every include between the program's modules follows an arrow that DESIGN.md draws, every
arrow drawn is an include that is there, and the arrows run one way; and the build's own graph
agrees: each module's targets link only modules it has arrows to, and reach every one of them.

    module_arrows.py SOURCE_DIR [MODULE_LINKS]

The arrows are the lines of the block in DESIGN.md headed "module → the modules it includes".
MODULE_LINKS (tests/design/CMakeLists.txt writes it) has a line "module target: linked ..." for
each module's target. Prints one line for each fault; exits 1 where there is one."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
design = (root / "DESIGN.md").read_text(encoding="utf-8")
block = re.search(r"```text\nmodule → the modules it includes\n(.*?)```", design, re.S)
if block is None:
    sys.exit("DESIGN.md draws no block of the modules' arrows")
drawn = {}
for line in block.group(1).splitlines():
    module, _, targets = line.partition("→")
    drawn[module.strip()] = {t.strip() for t in targets.split(",") if t.strip()}

faults = []
included = {}
for module in drawn:
    found = set()
    for path in (root / module).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            for target in re.findall(r'#include "([a-z_]+)/', path.read_text(encoding="utf-8")):
                if target != module:
                    found.add(target)
                    if target not in drawn[module]:
                        faults.append(f"{path.relative_to(root)} includes {target}/, which "
                                      f"DESIGN.md draws no arrow {module} → {target} for")
    included[module] = found
    for target in sorted(drawn[module] - found):
        faults.append(f"DESIGN.md draws {module} → {target}, which no file of {module}/ includes")
for folder in sorted(p.name for p in root.iterdir() if p.is_dir()):
    if folder not in drawn and any((root / folder).glob("*.cpp")) and folder not in (
            "bench", "fuzz", "tests"):
        faults.append(f"{folder}/ holds code and DESIGN.md draws it nowhere")

# One way: no module reaches itself.
def reaches(start, module, seen):
    for target in drawn.get(module, ()):
        if target == start or (target not in seen and reaches(start, target, seen | {target})):
            return True
    return False
faults += [f"the arrows from {m} come back to it" for m in drawn if reaches(m, m, {m})]

# The build's graph: the modules each module's targets link, directly and through others.
if len(sys.argv) > 2:
    target_module, linked = {}, {}
    for line in pathlib.Path(sys.argv[2]).read_text(encoding="utf-8").splitlines():
        head, _, libraries = line.partition(":")
        module, target = head.split()
        target_module[target] = module
        linked.setdefault(module, set()).update(libraries.split())
    direct = {m: {target_module[t] for t in ts if t in target_module} - {m}
              for m, ts in linked.items()}
    def reached(module, seen=frozenset()):
        out = set()
        for target in direct.get(module, ()):
            if target not in seen:
                out |= {target} | reached(target, seen | {module})
        return out
    for module, targets in sorted(direct.items()):
        for target in sorted(targets - drawn.get(module, set())):
            faults.append(f"the build links {module} → {target}, which DESIGN.md draws no arrow for")
        for target in sorted(drawn.get(module, set()) - reached(module)):
            faults.append(f"DESIGN.md draws {module} → {target}, which the build does not link")

for fault in faults:
    print(fault)
if not faults:
    print(f"the includes of {len(drawn)} modules follow the arrows DESIGN.md draws")
sys.exit(1 if faults else 0)
