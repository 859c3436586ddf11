"""Small builders for scene-file JSON: objects, shapes, colliders, lights and UI pieces.

Every function returns plain dicts/lists in the format of docs/SCENES.md, so the level builders
read like a description of the set. Standard library only.
"""

import math

from .resources import colour


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None,
        active=None, prefab=None, overrides=None):
    o = {}
    if prefab:
        o["prefab"] = prefab
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(float(c), 4) for c in pos]
    if rot is not None:
        o["rotation"] = [round(float(c), 4) for c in rot]
    if scale is not None:
        o["scale"] = [round(float(c), 4) for c in scale]
    if comps:
        o["components"] = comps
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = [c for c in children if c is not None]
    return o


def renderer(mesh, color, emission=None, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if emission:
        c["emission"] = emission
    if not shadows:
        c["castShadows"] = False
    return c


def shape(name, mesh, pos, size, color, rot=None, collide=False, emission=None, shadows=True,
          active=None, children=None, layer=None, extra=None):
    """A primitive of `size` (its scale) at `pos`; `collide` adds a matching static collider."""
    comps = [renderer(mesh, color, emission, shadows)]
    if collide:
        comps.append(collider_for(mesh))
    if extra:
        comps.extend(extra)
    return obj(name, pos, rot, size, comps, children, active=active, layer=layer)


def collider_for(mesh):
    if mesh == "Sphere":
        return {"type": "SphereCollider"}
    if mesh in ("Cylinder", "Capsule"):
        # The unit cylinder is 2 tall and 1 wide: a capsule of the same extent is close enough for
        # bumping into it.
        return {"type": "CapsuleCollider", "radius": 0.5, "height": 2}
    return {"type": "BoxCollider"}


def box(name, pos, size, color, **kw):
    return shape(name, "Box", pos, size, color, **kw)


def block(name, x0, y0, z0, x1, y1, z1, color, **kw):
    """A box given by two opposite corners (easier for walls and floors)."""
    pos = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
    size = (abs(x1 - x0), abs(y1 - y0), abs(z1 - z0))
    return box(name, pos, size, color, **kw)


def cyl(name, pos, radius, height, color, **kw):
    """An upright cylinder standing on pos (its base)."""
    p = (pos[0], pos[1] + height / 2, pos[2])
    return shape(name, "Cylinder", p, (radius * 2, height / 2, radius * 2), color, **kw)


def disc(name, pos, radius, color, thickness=0.02, **kw):
    p = (pos[0], pos[1] + thickness / 2, pos[2])
    return shape(name, "Cylinder", p, (radius * 2, thickness / 2, radius * 2), color, shadows=False, **kw)


def sphere(name, pos, diameter, color, **kw):
    d = diameter if isinstance(diameter, (list, tuple)) else (diameter, diameter, diameter)
    return shape(name, "Sphere", pos, d, color, **kw)


def cone(name, pos, radius, height, color, **kw):
    """An upright cone standing on pos."""
    p = (pos[0], pos[1] + height / 2, pos[2])
    return shape(name, "Cone", p, (radius * 2, height, radius * 2), color, **kw)


def invisible_wall(name, x0, y0, z0, x1, y1, z1):
    """A collider with nothing drawn: keeps the player inside the set."""
    pos = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
    size = (abs(x1 - x0), abs(y1 - y0), abs(z1 - z0))
    return obj(name, pos, None, size, [{"type": "BoxCollider"}])


def point_light(name, pos, color="#fff2d8", intensity=1.0, light_range=10):
    return obj(name, pos, comps=[{"type": "Light", "lightType": "Point", "color": color,
                                  "intensity": intensity, "range": light_range}])


def look_rotation(frm, to):
    """Euler angles [pitch, yaw, 0] (degrees) of a camera at `frm` looking at `to` (forward +z)."""
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    yaw = math.degrees(math.atan2(dx, dz))
    flat = math.hypot(dx, dz)
    pitch = -math.degrees(math.atan2(dy, flat))
    return [round(pitch, 3), round(yaw, 3), 0]


def camera(name, pos, look_at, fov=55, depth=0, active=None, rect=None, extra=None, clear=None,
           background=None):
    c = {"type": "Camera", "fieldOfView": fov, "depth": depth, "farClipPlane": 250,
         "nearClipPlane": 0.1}
    if rect:
        c["rect"] = list(rect)
    if clear:
        c["clearFlags"] = clear
    if background:
        c["backgroundColor"] = background
    comps = [c] + (extra or [])
    return obj(name, pos, look_rotation(pos, look_at), comps=comps, active=active)


def particles(name, pos, color, end_color=None, count=0, rate=0.0, speed=2.0, size=0.2, end_size=None,
              lifetime=0.8, gravity=0.0, looping=False, shape_="Sphere", angle=25.0, radius=0.1,
              active=False, duration=1.0, additive=False, rot=None):
    ps = {"type": "ParticleSystem", "duration": duration, "looping": looping, "playOnAwake": True,
          "startLifetime": lifetime, "startSpeed": speed, "speedVariation": 0.4, "startSize": size,
          "endSize": size * 0.3 if end_size is None else end_size, "startColor": color,
          "endColor": end_color or (color[:7] + "00"), "gravityModifier": gravity,
          "rateOverTime": rate, "burstCount": count, "shape": shape_, "shapeAngle": angle,
          "shapeRadius": radius, "additive": additive, "maxParticles": 400}
    return obj(name, pos, rot, comps=[ps], active=active)


# ---------------------------------------------------------------------------------------------
# UI

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor),
         "anchorMax": list(anchor_max if anchor_max else anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(margin=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * margin, -2 * margin]}


def ui(name, r, comps=None, children=None, active=None, rot=None, scale=None):
    return obj(name, None, rot, scale, [r] + (comps or []), children, active=active)


def image(name, r, color="#ffffff", sprite=None, children=None, active=None, raycast=True, extra=None,
          rot=None, scale=None):
    img = {"type": "Image", "color": color}
    if sprite:
        img["sprite"] = sprite
        if sprite == "RoundedRect":
            img["imageType"] = "Sliced"  # keeps the corners round at any size
    if not raycast:
        img["raycastTarget"] = False
    return ui(name, r, [img] + (extra or []), children, active, rot, scale)


def text(name, r, value, size=24, color="#ffffff", align="MiddleCenter", bold=False, active=None,
         extra=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        t["fontStyle"] = "Bold"
    return ui(name, r, [t] + (extra or []), active=active)


def action(target, component, method, arg=None):
    a = {"target": target, "component": component, "method": method}
    if arg is not None:
        a["arg"] = arg
    return a


def button(name, r, label, on_click, color=colour("HudBlue"), label_color="#ffffff", label_size=26, active=None,
           sprite="RoundedRect", icon=None, children=None):
    """A PrankUiButton prefab instance: its picture, its click actions and its label."""
    overrides = {"PrankUiButton/Label": {"components": [{"type": "Text", "text": label, "fontSize": label_size,
                                                     "color": label_color}]}}
    kids = list(children or [])
    if icon:
        kids.insert(0, image("Icon", rect((0.5, 0.5), (0, 14), (54, 54)), label_color, icon, raycast=False))
        overrides["PrankUiButton/Label"]["components"][0]["alignment"] = "LowerCenter"
    o = obj(name, prefab="PrankUiButton", active=active,
            comps=[r, {"type": "Image", "color": color, "sprite": sprite,
                        "imageType": "Sliced" if sprite == "RoundedRect" else "Simple"},
                   {"type": "Button", "onClick": on_click}],
            overrides=overrides, children=kids)
    return o
