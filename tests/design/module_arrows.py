#!/usr/bin/python3
"""Every include between the program's modules follows an arrow that DESIGN.md draws, every
arrow drawn is an include that is there, and the arrows run one way:

    module_arrows.py SOURCE_DIR

The arrows are the lines of the block in DESIGN.md headed "module → the modules it includes".
Prints one line for each fault and the closing count; exits 1 where there is one."""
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

for fault in faults:
    print(fault)
if not faults:
    print(f"the includes of {len(drawn)} modules follow the arrows DESIGN.md draws")
sys.exit(1 if faults else 0)
