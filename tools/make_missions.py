#!/usr/bin/env python3
"""Writes the mission scene "Missions", the mission level selection and the level prefabs.

    tools/make_missions.py            rewrite the files below in assets/
    tools/make_missions.py --check    regenerate into memory; exit 1 naming every file that differs
                                      from the committed one (the test suite runs it)

Output (all committed; rerun after changing anything under tools/missions/):
  assets/scenes/Missions.json                     the controller, UI, hero, follow camera, city, nine level groups
  assets/scenes/MissionSelection.json             nine mission cards behind their unlock keys
  assets/prefabs/generated/MissionLevel<N>.json   each level's root: markers, intro, content

The hand-kept prefabs the levels instance (Level1Drama, Level2Lab, Level3Bank, Level4Taxi,
Level6Passengers, Level7Fight, Level8Car, the hero's three) stay in assets/prefabs/ and are edited
there. The hero is the prefab assets/prefabs/Hero.json with its camera and controls prefabs when they
are in the tree, else a stand-in. Standard library only.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gameplay.output import GENERATED_PREFABS, generated_by, json_text  # noqa: E402
from missions import scene  # noqa: E402

ME = "make_missions.py"


def outputs(assets):
    """Every generated file: path relative to the assets folder -> text."""
    has_hero = all(os.path.exists(os.path.join(assets, "prefabs", name + ".json"))
                   for name in (scene.HERO_PREFAB, "HeroCamera", "HeroControls"))
    data, levels = scene.missions_scene(has_hero, assets)
    out = {os.path.join(GENERATED_PREFABS, lv.root + ".json"): json_text({"object": lv.build()}) for lv in levels}
    out[os.path.join("scenes", "Missions.json")] = json_text(data)
    out[os.path.join("scenes", "MissionSelection.json")] = json_text(scene.selection_scene())
    return out, len(levels), has_hero


def stale(assets, files):
    """Generated prefabs of this generator that it no longer writes (a level removed, say)."""
    folder = os.path.join(assets, GENERATED_PREFABS)
    if not os.path.isdir(folder):
        return []
    return sorted(rel for rel in (os.path.join(GENERATED_PREFABS, f) for f in os.listdir(folder))
                  if generated_by(os.path.basename(rel)) == ME and rel not in files)


def check(assets, files):
    problems = []
    for rel in sorted(files):
        path = os.path.join(assets, rel)
        if not os.path.exists(path):
            problems.append(f"{rel}: missing; the generator writes it")
            continue
        with open(path) as f:
            if f.read() != files[rel]:
                problems.append(f"{rel}: differs from what the generator writes")
    problems += [f"{rel}: not written by the generator" for rel in stale(assets, files)]
    for p in problems:
        print("assets/" + p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} mission file(s) out of date: run tools/make_missions.py and commit", file=sys.stderr)
        return 1
    print(f"{len(files)} generated files match tools/make_missions.py")
    return 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = parser.parse_args()
    assets = os.path.normpath(args.assets)
    files, levels, has_hero = outputs(assets)
    if args.check:
        return check(assets, files)
    for rel in stale(assets, files):
        os.remove(os.path.join(assets, rel))
    for rel, text in files.items():
        path = os.path.join(assets, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    size = len(files[os.path.join("scenes", "Missions.json")])
    print(f"Missions.json: {levels} levels, {size // 1024} KiB, hero: {'Hero' if has_hero else 'stand-in'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
