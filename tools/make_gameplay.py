#!/usr/bin/env python3
"""Writes the prank scene "GamePlay" and what it is made of.

    tools/make_gameplay.py            rewrite the files below in assets/
    tools/make_gameplay.py --check    regenerate into a temporary folder; exit 1 naming every file
                                      that differs from the committed one (the test suite runs it)
    tools/make_gameplay.py --out DIR  write into DIR instead of assets/

Output (all committed; rerun after changing anything under tools/gameplay/ or the shared inputs):
  assets/scenes/GamePlay.json         the scene: hub, UI, player, prank controller, stage, ten levels
  assets/prefabs/generated/*.json     player, opponent, items, start zone, prank door, props, UI button
  assets/animators/PrankDoor.json     the room door the prank opens ("openDoor")
  assets/sprites/Meter*.png           one meter frame per meter type, zones drawn at its thresholds

Generated prefabs live in prefabs/generated/, which this tool owns but for the mission levels of
tools/make_missions.py: a file of its own there that it no longer writes is removed (and reported
by --check). Hand-kept prefabs stay in prefabs/.

Inputs, read from the source tree: assets/prefabs/Humanoid.json (the player's body),
assets/resources/Layers.json (layer masks by name) and assets/resources/UiColours.json (the UI
colours the game's code uses too). Standard library only.
"""

import argparse
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gameplay import pictures, prefabs, scene  # noqa: E402
from gameplay.output import GENERATED_PREFABS, generated_by, json_text  # noqa: E402
from gameplay.resources import ASSETS  # noqa: E402



def outputs():
    """Every generated file: path relative to the assets folder -> bytes."""
    def as_json(data):
        return json_text(data).encode()

    out = {}
    for name, data in prefabs.all_prefabs().items():
        out[os.path.join(GENERATED_PREFABS, name + ".json")] = as_json(data)
    out[os.path.join("animators", "PrankDoor.json")] = as_json(prefabs.prank_door_controller())
    for name, thresholds in scene.METERS:
        out[os.path.join("sprites", name + ".png")] = pictures.meter_png(thresholds)
    data, levels = scene.build()
    out[os.path.join("scenes", "GamePlay.json")] = as_json(data)
    return out, len(levels)


def write(root, files):
    for rel, content in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)


def stale(root, files):
    """Files in the generated prefab folder under `root` that the generator does not write."""
    folder = os.path.join(root, GENERATED_PREFABS)
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(GENERATED_PREFABS, f) for f in os.listdir(folder)
                  if generated_by(f) == "make_gameplay.py" and os.path.join(GENERATED_PREFABS, f) not in files)


def check(files):
    """Regenerates into a temporary folder and compares with the committed files."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="make_gameplay_") as tmp:
        write(tmp, files)
        for rel in sorted(files):
            committed = os.path.join(ASSETS, rel)
            with open(os.path.join(tmp, rel), "rb") as f:
                fresh = f.read()
            if not os.path.exists(committed):
                problems.append(f"{rel}: missing; the generator writes it")
                continue
            with open(committed, "rb") as f:
                if f.read() != fresh:
                    problems.append(f"{rel}: differs from what the generator writes")
    problems += [f"{rel}: not written by the generator" for rel in stale(ASSETS, files)]
    for p in problems:
        print("assets/" + p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} generated file(s) out of date: run tools/make_gameplay.py and commit",
              file=sys.stderr)
        return 1
    print(f"{len(files)} generated files match tools/make_gameplay.py")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=ASSETS, help="assets folder to write (default: the source tree's)")
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = parser.parse_args()
    files, levels = outputs()
    if args.check:
        return check(files)
    root = os.path.normpath(args.out)
    for rel in stale(root, files):
        os.remove(os.path.join(root, rel))
    write(root, files)
    size = len(files[os.path.join("scenes", "GamePlay.json")])
    print(f"GamePlay.json: {levels} levels, {size // 1024} KiB; {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
