#!/usr/bin/env python3
"""Fails when a source file includes a folder its box may not depend on."""
import pathlib, re, sys

ALLOWED = {
    "engine": {"engine"},
    "core": {"engine", "host", "assets", "services", "screen"},
    "slots": {"engine", "host", "assets", "services", "screen", "slots"},
    "roulette": {"engine", "host", "assets", "services", "screen", "roulette"},
    "sliderroulette": {"engine", "host", "assets", "services", "screen", "sliderroulette", "roulette"},
    "blackjack": {"engine", "host", "assets", "services", "screen", "blackjack"},
    "sliderblackjack": {"engine", "host", "assets", "services", "screen", "sliderblackjack", "blackjack"},
}
BOX_OF = {"host": "core", "assets": "core", "services": "core", "screen": "core"}
FOLDERS = {"engine", "host", "assets", "services", "screen", "slots", "roulette", "sliderroulette",
           "blackjack", "sliderblackjack", "bridge"}

RECORDS = "blackjack/records/"

root = pathlib.Path(sys.argv[1])
bad = []
for f in root.rglob("*"):
    if f.suffix not in (".h", ".hpp", ".cpp"):
        continue
    top = f.relative_to(root).parts[0]
    box = BOX_OF.get(top, top)
    if box not in ALLOWED:
        continue  # bridge may include everything
    rel = f.relative_to(root).as_posix()
    for n, line in enumerate(f.read_text(errors="replace").splitlines(), 1):
        m = re.match(r'\s*#\s*include\s*"(([^/"]+)/[^"]*)"', line)
        if not m:
            continue
        path, folder = m.group(1), m.group(2)
        if folder in FOLDERS and folder not in ALLOWED[box]:
            bad.append(f"{f}:{n}: {top} may not include {folder}/")
        # Slider blackjack shares the blackjack records only; the records stand alone.
        elif folder == "blackjack" and not path.startswith(RECORDS) and (
                box == "sliderblackjack" or rel.startswith(RECORDS)):
            bad.append(f"{f}:{n}: {rel.split('/')[0]} may include only {RECORDS} of blackjack/")
print("\n".join(bad) if bad else "layering ok")
sys.exit(1 if bad else 0)
