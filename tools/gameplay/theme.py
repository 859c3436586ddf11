"""The colour theme on the prank menus.

A themed control carries a UI_ColorApply component that paints it, every frame, with the theme the
player chose in the settings (assets/resources/UiPalette.json holds the themes): panels and texts
take the secondary colours, buttons the main or secondary ones. A themed button's own picture is
white, or grey for a secondary button on a panel so that it shows darker than the panel under it.
"""

SHADE = "#b3b3b3"


def apply(kind):
    return {"type": "UI_ColorApply", "Type": kind}


def themed_menu(menu, main_buttons=(), keep=()):
    """Themes a menu subtree in place: `main_buttons` are the names of its main buttons, `keep` the
    names of texts that keep their own colour (a result's green or red)."""
    def walk(o, on_panel):
        comps = o.get("components", [])
        types = [c["type"] for c in comps]
        if o.get("prefab") == "PrankUiButton" or "Button" in types:
            kind = "Main" if o["name"] in main_buttons else "Secondary"
            for c in comps:
                if c["type"] == "Image":
                    c["color"] = SHADE if kind == "Secondary" and on_panel else "#ffffff"
            comps.append(apply(kind))
            label = o.get("overrides", {}).get("PrankUiButton/Label")
            if label is not None:
                label.setdefault("components", []).append(apply(kind))
            return
        panel = o["name"] == "Panel" and "Image" in types
        if panel or ("Text" in types and o["name"] not in keep):
            o.setdefault("components", []).append(apply("Secondary"))
        for ch in o.get("children", []):
            walk(ch, on_panel or panel)

    for child in menu.get("children", []):
        walk(child, False)
    return menu
