"""How every generator writes its JSON: one layout, so regenerating changes nothing by itself."""

import json
import os


def json_text(data):
    return json.dumps(data, indent=1) + "\n"


def write_json(path, data):
    """Writes `data` to `path` (making its folder) and returns the size written."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json_text(data)
    with open(path, "w") as f:
        f.write(text)
    return len(text)
