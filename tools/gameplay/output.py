"""How every generator writes its JSON: one layout, so regenerating changes nothing by itself."""

import json
import os

# Prefabs a generator writes live here, apart from the hand-kept ones in prefabs/.
GENERATED_PREFABS = os.path.join("prefabs", "generated")

# Which generator writes a file of GENERATED_PREFABS, by name prefix; the prank's writes the rest.
# Each generator checks and cleans up only its own files there.
GENERATED_ELSEWHERE = {"MissionLevel": "make_missions.py"}


def generated_by(filename):
    for prefix, tool in GENERATED_ELSEWHERE.items():
        if filename.startswith(prefix):
            return tool
    return "make_gameplay.py"


def json_text(data):
    return json.dumps(data, indent=1) + "\n"


def write_json(path, data):
    """Writes `data` to `path` (making its folder) and returns the size written."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json_text(data)
    with open(path, "w") as f:
        f.write(text)
    return len(text)
