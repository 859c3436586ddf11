"""The colour theme on generated menus.

A themed control carries a UI_ColorApply component that paints it, every frame, with the theme the
player chose in the settings (assets/resources/UiPalette.json holds the themes): panels and texts
on panels take the secondary colours, texts on the background the main ones, buttons the main or
secondary ones. A themed button's own picture is white, or grey for a secondary button on a panel
so that it shows darker than the panel under it.
"""

SHADE = "#b3b3b3"


def apply(kind):
    return {"type": "UI_ColorApply", "Type": kind}


def _theme(root, main_buttons, keep, background_text, panels, on_panel=False):
    def label_of(o):
        label = o.get("overrides", {}).get("PrankUiButton/Label")
        if label is not None:
            return label
        return next((c for c in o.get("children", []) if c.get("name") == "Label"), None)

    def walk(o, on_panel):
        if o["name"] in keep:
            return
        comps = o.get("components", [])
        types = [c["type"] for c in comps]
        if o.get("prefab") == "PrankUiButton" or "Button" in types:
            kind = "Main" if o["name"] in main_buttons else "Secondary"
            for c in comps:
                if c["type"] == "Image":
                    c["color"] = SHADE if kind == "Secondary" and on_panel else "#ffffff"
            comps.append(apply(kind))
            label = label_of(o)
            if label is not None:
                label.setdefault("components", []).append(apply(kind))
            return
        panel = o["name"] in panels and "Image" in types
        if panel:
            comps.append(apply("Secondary"))
        elif "Text" in types:
            comps.append(apply("Secondary" if on_panel else background_text))
        for ch in o.get("children", []):
            walk(ch, on_panel or panel)

    for child in root.get("children", []):
        walk(child, on_panel)
    return root


def themed_menu(menu, main_buttons=(), keep=(), on_panel=False):
    """Themes a menu subtree in place: `main_buttons` are the names of its main buttons, `keep` the
    names of objects that keep their own colours (a result's green or red title); `on_panel` when
    the subtree itself lies on a panel."""
    return _theme(menu, main_buttons, keep, "Secondary", ("Panel",), on_panel)


def themed_screen(canvas, main_buttons=(), keep=(), panels=("Panel",)):
    """Themes a whole menu screen in place: as `themed_menu`, but its texts outside the `panels`
    stand on the background and take the main text colour."""
    return _theme(canvas, main_buttons, keep, "Main", panels)
