"""The first-time tutorial of the first prank level, an instance of the prefab "Tutorial".

Five tip cards (prefab "TutorialCard"), each next to what it is about, and one TutorialStepEvent
per step that reports it done by the game event it teaches: the player walked, the item was
picked up (the start zone's beacon lights), the level started (its OnStart objects show), the
objective's OK and the PRANK button were pressed. It starts when the joystick first shows (after
the intro) and is shown once per installation ("TutorialSeenPrank").
"""

from .shapes import obj, rect, image, text, stretch

T = "Level0/Tutorial"

# name, title, text, card (anchor, position), slide side, pointer (anchor, position, z rotation),
# delay, event
STEPS = [
    ("Walk", "WALK", "Drag the stick to walk around the park.",
     ((0, 0), (300, 400)), "FromLeft", ((0.5, 0), (-80, -30), 180), 0.6,
     {"Walker": "Player", "WalkDistance": 2}),
    ("PickUp", "PICK UP", "Walk up to the balloon cart and press PICK UP next to the balloon.",
     ((1, 0), (-330, 480)), "FromRight", ((1, 0), (-70, -30), 180), 0.8,
     {"Shown": "Level0/StartZone/Beacon"}),
    ("StartZone", "START ZONE", "Now stand on the glowing green circle and press START.",
     ((1, 0), (-330, 350)), "FromRight", ((1, 0), (-80, -30), 180), 0.6,
     {"Shown": "Level0/OnStart"}),
    ("Objective", "YOUR PRANK", "This is your prank. Read it, then press OK.",
     ((0.5, 0), (0, 92)), "FromBottom", ((0.5, 1), (0, 30), 0), 2.3,
     {"Clicked": "Canvas/ObjectiveMenu/Panel/OkButton"}),
    ("Meter", "THE METER", "When the clock ticks, press PRANK with the swinging needle in the green!",
     ((1, 0.5), (-420, 40)), "FromRight", ((1, 0.5), (30, 0), -90), 0.5,
     {"Clicked": "Canvas/PrankButton"}),
]


# A word of praise where a tip was, as the step is done; it fades in and out and goes.
PRAISE = {"Walk": "Nice walking!", "PickUp": "Got the balloon!", "StartZone": "Prank time!"}


def praise(name, words, place):
    anchor, pos = place
    return image(name + "Done", rect(anchor, pos, (300, 60)), "#2fb36ae8", "RoundedRect", active=False,
                 raycast=False, extra=[
                     {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                     {"type": "FadeGroup", "speed": 4},
                     {"type": "FadeInOutAdvanced", "StartDelay": 0, "VisibleDuration": 1.2, "FadeDuration": 0.4,
                      "Count": 1, "SelfDestructAfter": True}],
                 children=[text("Label", stretch(), words, 26, "#ffffff", bold=True)])


def card(name, title, words, place, side, pointer):
    (anchor, pos), (p_anchor, p_pos, p_rot) = place, pointer
    return obj(name, prefab="TutorialCard", comps=[
        rect(anchor, pos, (460, 118)), {"type": "UI_SlideIn", "slideType": side}], overrides={
        "TutorialCard/Title": {"components": [{"type": "Text", "text": title}]},
        "TutorialCard/Text": {"components": [{"type": "Text", "text": words}]},
        "TutorialCard/Pointer": {"rotation": [0, 0, p_rot], "components": [rect(p_anchor, p_pos, (44, 44))]},
    })


def prank_tutorial():
    cards, events, steps = [], [], []
    for i, (name, title, words, place, side, pointer, delay, event) in enumerate(STEPS):
        cards.append(card(name, f"TIP {i + 1} OF {len(STEPS)}  -  {title}", words, place, side, pointer))
        events.append(obj(name, comps=[dict({"type": "TutorialStepEvent", "Tutorial": T, "Step": i}, **event)]))
        step = {"HelpGO": f"{T}/{name}", "Delay": delay}
        if name in PRAISE:
            cards.append(praise(name, PRAISE[name], place))
            step["GoOnCompletion"] = f"{T}/{name}Done"
        steps.append(step)
    return obj("Tutorial", prefab="Tutorial", comps=[
        {"type": "TutorialOnce", "TutorialName": "Prank", "StartWhenShown": "Canvas/Joystick"},
        {"type": "TutorialManager", "Tutorial": steps},
    ], children=cards + [obj("Events", children=events)])
