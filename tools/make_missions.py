#!/usr/bin/env python3
"""Writes the mission scene "Missions", the mission level selection and the level prefabs.

    tools/make_missions.py [--assets DIR]

Output (all committed; rerun after changing anything under tools/missions/):
  assets/scenes/Missions.json           the controller, UI, hero, follow camera, city, nine level groups
  assets/scenes/MissionSelection.json   nine mission cards behind their unlock keys
  assets/prefabs/MissionLevel<N>.json   each level's root: markers, intro, content

The hero is the prefab assets/prefabs/Hero.json with its camera and controls prefabs when they are
in the tree, else a stand-in. Standard library only.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gameplay.output import write_json  # noqa: E402
from missions import scene  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = parser.parse_args()
    assets = os.path.normpath(args.assets)

    has_hero = all(os.path.exists(os.path.join(assets, "prefabs", name + ".json"))
                   for name in (scene.HERO_PREFAB, "HeroCamera", "HeroControls"))
    data, levels = scene.missions_scene(has_hero, assets)
    for lv in levels:
        write_json(os.path.join(assets, "prefabs", lv.root + ".json"), {"object": lv.build()})
    size = write_json(os.path.join(assets, "scenes", "Missions.json"), data)
    write_json(os.path.join(assets, "scenes", "MissionSelection.json"), scene.selection_scene())
    print(f"Missions.json: {len(levels)} levels, {size // 1024} KiB, hero: {'Hero' if has_hero else 'stand-in'}")


if __name__ == "__main__":
    main()
