"""The first mission's first-time tutorial: walk, jump, take off (an instance of the prefab "Tutorial").

Three tip cards beside the controls they are about (the tip look of the prank's tutorial), each
answered by the game event it teaches: the hero walked two metres, he rose off the ground, his
flight controls came up. It starts once the objective card has been read and put away, so it never
sits on the intro or the objective, and is shown once per installation ("TutorialSeenMission").
The references to the scene's hero, controls and objective card are set on the level's instance.
"""

from gameplay.shapes import obj
from gameplay.tutorial import card, praise

NAME = "Tutorial"

# name, title, text, card (anchor, position), slide side, pointer (anchor, position, z rotation),
# delay, event (its scene reference filled in by the level's instance)
STEPS = [
    ("Walk", "WALK", "Drag the stick to walk. Agent Charlie waits up the park path.",
     ((0, 0), (300, 400)), "FromLeft", ((0.5, 0), (-80, -30), 180), 0.6,
     ({"WalkDistance": 2}, {"Walker": "Hero"})),
    ("Jump", "JUMP", "Tap JUMP to leap over a bench or a hedge.",
     ((1, 0), (-300, 330)), "FromRight", ((1, 0), (-70, -30), 180), 0.8,
     ({"JumpHeight": 0.4}, {"Jumper": "Hero"})),
    ("TakeOff", "TAKE OFF", "Tap TAKE OFF to fly with your jet pack. LAND brings you down again.",
     ((1, 0), (-330, 330)), "FromRight", ((0.5, 0), (0, -30), 180), 0.8,
     ({}, {"Shown": "HeroControls/FlightControls"})),
]

# A word of praise where a tip was, as the step is done; the last step's answer (flying) speaks
# for itself, and the tutorial goes with it.
PRAISE = {"Walk": "Nice walking!", "Jump": "What a jump!"}


def mission_tutorial(root):
    """The tutorial object under the level root `root`, and the scene fields its instance needs."""
    t = f"{root}/{NAME}"
    cards, events, steps = [], [], []
    # Charlie's chat covers the buttons the tips point at, and the menus end or stop the play: the
    # tips wait under them.
    covers = ["ChatMenu", "BlackOut", "PauseMenu", "LevelCompleteMenu", "LevelFailedMenu"]
    scene_fields = {NAME: [{"type": "TutorialOnce", "StartWhenGone": "Canvas/ObjectivePanel",
                            "HideWhileShown": [f"Canvas/{c}" for c in covers]}]}
    for i, (name, title, words, place, side, pointer, delay, (fields, refs)) in enumerate(STEPS):
        cards.append(card(name, f"TIP {i + 1} OF {len(STEPS)}  -  {title}", words, place, side, pointer))
        step = {"HelpGO": f"{t}/{name}", "Delay": delay}
        if name in PRAISE:
            cards.append(praise(name, PRAISE[name], place))
            step["GoOnCompletion"] = f"{t}/{name}Done"
        events.append(obj(name, comps=[dict({"type": "TutorialStepEvent", "Tutorial": t, "Step": i}, **fields)]))
        scene_fields[f"{NAME}/Events/{name}"] = [dict({"type": "TutorialStepEvent"}, **refs)]
        steps.append(step)
    tutorial = obj(NAME, prefab="Tutorial", comps=[
        # Over the hero's controls and the level's own panels, under the mission canvas: Charlie's
        # chat, the black-out and the menus cover a tip still waiting for its answer.
        {"type": "Canvas", "sortingOrder": 4},
        {"type": "TutorialOnce", "TutorialName": "Mission"},
        {"type": "TutorialManager", "Tutorial": steps},
    ], children=cards + [obj("Events", children=events)])
    return tutorial, scene_fields
