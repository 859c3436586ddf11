#!/usr/bin/env python3
"""Writes the prank scene "GamePlay" and what it is made of.

    tools/make_gameplay.py [--assets DIR]

Output (all committed; rerun after changing anything under tools/gameplay/):
  assets/scenes/GamePlay.json      the scene: hub, UI, player, prank controller, stage, ten levels
  assets/prefabs/<Name>.json       player, opponent, items, start zone, prank door, props, UI button
  assets/animators/PrankDoor.json  the room door the prank opens ("openDoor")
  assets/sprites/Meter*.png        one meter frame per meter type, zones drawn at its thresholds

Standard library only. Nothing is read but assets/prefabs/Humanoid.json (the player's body).
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gameplay import pictures, prefabs, scene  # noqa: E402


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1) + "\n"
    with open(path, "w") as f:
        f.write(text)
    return len(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = parser.parse_args()
    assets = os.path.normpath(args.assets)

    for name, data in prefabs.all_prefabs(assets).items():
        write_json(os.path.join(assets, "prefabs", name + ".json"), data)
    write_json(os.path.join(assets, "animators", "PrankDoor.json"), prefabs.prank_door_controller())
    os.makedirs(os.path.join(assets, "sprites"), exist_ok=True)
    for name, thresholds in scene.METERS:
        with open(os.path.join(assets, "sprites", name + ".png"), "wb") as f:
            f.write(pictures.meter_png(thresholds))
    data, levels = scene.build()
    size = write_json(os.path.join(assets, "scenes", "GamePlay.json"), data)
    print(f"GamePlay.json: {len(levels)} levels, {size // 1024} KiB")


if __name__ == "__main__":
    main()
