"""What the generator shares with the game: layer names and the UI palette (assets/resources/).

Both are read from the source tree, whatever folder the output goes to.
"""

import json
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def _load(name):
    with open(os.path.join(ASSETS, "resources", name)) as f:
        return json.load(f)


LAYERS = _load("Layers.json")
PALETTE = _load("UiColours.json")


def colour(name):
    """A colour of the UI palette by its name."""
    return PALETTE[name]


def all_but(*names):
    """The layer mask of every layer but `names`, as scene data writes it."""
    for n in names:
        if n not in LAYERS:
            raise ValueError(f"no layer is named {n!r} in resources/Layers.json")
    return {"allBut": list(names)}
