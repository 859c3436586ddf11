"""The prank scene's UI: one canvas at a 1280x720 reference size.

Bottom-left the touch joystick; bottom-right the pick-up, start, door and prank buttons; top-left
the objective panel; top-right pause; the meter on the right; the intro bar along the bottom; the
objective, pause, pass and fail menus in the middle. Menus that stop time cover the whole screen so
nothing under them (the pause button above all) can be pressed while they show.
"""

from .resources import colour
from .shapes import obj, rect, stretch, image, text, button, action
from .theme import themed_menu

C = "Canvas"
PANEL = colour("HudPanel")
PANEL_LIGHT = colour("HudPanelLight")
ACCENT = colour("HudAccent")
DIM = colour("HudDim")
# Menu panels ease in from off-screen each time they show (per frame, so also while paused).
SLIDE_UP = {"type": "UI_SlideIn", "slideType": "FromBottom"}
SLIDE_DOWN = {"type": "UI_SlideIn", "slideType": "FromTop"}


def hub(m):
    """Path of a method target: the hub (GameController), the UI or the prank controller."""
    return {"GameController": "Hub", "UIController": "Canvas", "ClownPrankManager": "Prank"}[m]


def click(component, method, arg=None):
    return [action(hub(component), component, method, arg)]


def objective_panel():
    lines = [text("Objective0", rect((0, 1), (20, -16), (400, 56), pivot=(0, 1)), "", 22, "#ffffff",
                  "UpperLeft", bold=True)]
    for i in range(3):
        # An item's line shows with its box; its check mark (a child too) once it is picked up.
        line = text(f"Item{i + 1}", rect((0, 1), (64, -80 - i * 40), (340, 34), pivot=(0, 1)), "", 22, "#e8eef8",
                    "MiddleLeft", active=False)
        line["children"] = [
            image("Box", rect((0, 0.5), (-26, 0), (28, 28)), "#ffffff30", "RoundedRect", raycast=False),
            image("Check", rect((0, 0.5), (-26, 2), (32, 32)), colour("HudPassed"), "CheckMark", active=False, raycast=False),
        ]
        lines.append(line)
    return image("ObjectivePanel", rect((0, 1), (16, -16), (440, 210), pivot=(0, 1)), PANEL, "RoundedRect",
                 raycast=False, active=False, children=lines)


def joystick():
    knob = image("Knob", rect((0.5, 0.5), (0, 0), (104, 104)), "#ffffffd0", "Knob", raycast=False)
    return image("Joystick", rect((0, 0), (180, 180), (230, 230)), "#ffffff40", "Circle", active=False,
                 extra=[{"type": "TouchJoystick", "movementRange": 80, "knob": f"{C}/Joystick/Knob"}],
                 children=[image("Ring", rect((0.5, 0.5), (0, 0), (230, 230)), "#ffffff70", "Ring",
                                 raycast=False), knob])


def meter():
    needle = image("Needle", rect((0.5, 0.5), (0, 0), (112, 16)), "#ffffff", "RoundedRect", raycast=False,
                   children=[image("Tip", rect((0, 0.5), (-10, 0), (26, 26)), "#ffffff", "Triangle",
                                   raycast=False, rot=(0, 0, -90))])
    needle["position"] = [0, -112, 0]  # the needle starts at the bottom and swings up first
    # The zones differ per meter type (they are in its picture); only the centre is always "hard".
    legend = [text("HardLabel", rect((0, 0.5), (-82, 0), (90, 30)), "HARD", 20, "#56c45c", "MiddleRight",
                   bold=True)]
    return image("Meter", rect((1, 0.5), (-90, 70), (72, 248)), "#ffffff", "MeterNormal", active=False,
                 raycast=False, children=legend + [needle])


def intro():
    bar = image("IntroBar", rect((0, 0), (0, 0), (0, 130), pivot=(0.5, 0), anchor_max=(1, 0)), "#0b1220cc",
                raycast=False)
    label = text("IntroText", rect((0.5, 0), (-40, 18), (980, 96), pivot=(0.5, 0)), "", 28, "#ffffff",
                 "MiddleCenter", extra=[
                     {"type": "TextCharacterByCharacterAppearance", "CharactersChangedPerSecond": 45,
                      "bottomBar": f"{C}/IntroBar"},
                     {"type": "AudioSource", "clip": "typing_tick", "loop": True, "playOnAwake": True,
                      "volume": 0.35, "outputGroup": "UI"}])
    skip = button("SkipButton", rect((1, 0), (-96, 64), (150, 64)), "SKIP", click("UIController", "skipButtonOnStart"),
                  color="#ffffff30", label_size=24)
    return [bar, label, skip]


def objective_menu():
    return themed_menu(image("ObjectiveMenu", stretch(), DIM, active=False, children=[
        image("Panel", rect((0.5, 0.5), (0, 10), (700, 360)), PANEL_LIGHT, "RoundedRect", extra=[SLIDE_DOWN], children=[
            text("Title", rect((0.5, 1), (0, -38), (600, 50)), "OBJECTIVE", 30, ACCENT, bold=True),
            text("ObjectiveText", rect((0.5, 0.5), (0, 18), (620, 170)), "", 26, "#ffffff"),
            button("OkButton", rect((0.5, 0), (0, 58), (220, 76)), "OK", click("ClownPrankManager", "objectiveMenuOkButton"),
                   color=colour("HudGo"), label_size=30),
        ])]), main_buttons=("OkButton",))


def lift_panel():
    return image("LiftPanel", rect((0.5, 1), (0, -150), (250, 110)), "#0a0c10f0", "RoundedRect", active=False,
                 raycast=False, children=[
                     text("FloorLabel", rect((0.5, 1), (-30, -20), (160, 28)), "FLOOR", 18, colour("HudLift"), bold=True),
                     text("FloorText", rect((0.5, 0.5), (-30, -12), (140, 70)), "0", 56, colour("HudLift"), bold=True),
                     image("LiftArrow", rect((0.5, 0.5), (72, -6), (64, 64)), colour("HudLift"), "Arrow", active=False,
                           raycast=False, scale=(-1, 1, 1)),
                 ])


def menu(name, title, title_colour, explanation, buttons, main_button):
    return themed_menu(image(name, stretch(), DIM, active=False, children=[
        image("Panel", rect((0.5, 0.5), (0, 0), (760, 420)), PANEL_LIGHT, "RoundedRect", extra=[SLIDE_UP], children=[
            text("Title", rect((0.5, 1), (0, -50), (680, 64)), title, 44, title_colour, bold=True),
            text(explanation, rect((0.5, 0.5), (0, 30), (660, 150)), "", 27, "#ffffff"),
        ] + buttons)]), main_buttons=(main_button,), keep=("Title",))


def pass_menu(again, nxt, back):
    """The pass menu, with the gift card offer under its panel (one gift per pass)."""
    m = menu("PassMenu", "PRANK PASSED!", "#4be08a", "PassText", [
        button("AgainButton", rect((0.5, 0), (-240, 70), (210, 80)), "PLAY AGAIN", again, color="#3b82f6",
               label_size=24),
        button("NextButton", rect((0.5, 0), (0, 70), (210, 80)), "NEXT LEVEL", nxt, color="#2fb36a",
               label_size=24),
        button("BackButton", rect((0.5, 0), (240, 70), (210, 80)), "GAME MODES", back, color="#6b7280",
               label_size=24),
    ], "NextButton")
    # Under the panel, on the dim backdrop: a second button of the theme.
    gift = button("GiftButton", rect((0.5, 0.5), (0, -268), (360, 84)), "OPEN YOUR GIFT",
                  [action(f"{C}/GiftCards", "SceneObject", "SetActive", True),
                   action(f"{C}/PassMenu/GiftButton", "SceneObject", "SetActive", False)],
                  color="#6c4cd6", label_size=28, icon="Star")
    for icon in gift["children"]:  # the star keeps its gold on a light or a dark theme
        icon["components"][1]["color"] = ACCENT
    m["children"].append(themed_menu({"children": [gift]})["children"][0])
    return m


def gift_cards():
    """The gift card screen over the pass menu; its done button goes back to the menu."""
    done = [action(f"{C}/GiftCards", "RandomCardGiftGenerator", "GiftMessage"),
            action(f"{C}/GiftCards", "SceneObject", "SetActive", False)]
    return obj("GiftCards", prefab="GiftCardScreen", active=False,
               overrides={"GiftCardScreen/DoneButton": {"components": [{"type": "Button", "onClick": done}]}})


def canvas(prank_failed, prank_passed):
    back = click("GameController", "backToMain")
    again = click("GameController", "restartGame")
    nxt = click("GameController", "NextLevelButtonPressed")
    children = [
        # Swipes on the right half orbit the follow camera; below every other control.
        image("Touchpad", rect((0.5, 0), (0, 0), (0, 0), pivot=(0, 0), anchor_max=(1, 1)), "#00000000",
              extra=[{"type": "TouchPad"}]),
        joystick(),
        objective_panel(),
        image("PrankBanner", rect((0.5, 1), (0, -34), (560, 52)), PANEL, "RoundedRect", active=False, raycast=False,
              children=[text("Label", stretch(4), "Time your prank!", 26, ACCENT, bold=True)]),
        lift_panel(),
        image("MeterHint", rect((0.5, 1), (0, -96), (620, 40)), "#00000000", active=False, raycast=False,
              children=[text("Label", stretch(), "Wait for the ticking clock, then hit PRANK in the green.", 20,
                             "#ffffff")]),
        meter(),
    ] + intro() + [
        button("PickUpButton", rect((1, 0), (-112, 330), (170, 96)), "PICK UP", click("GameController", "PickUpItems"),
               color=colour("HudWarn"), active=False),
        button("StartButton", rect((1, 0), (-126, 190), (200, 110)), "START", click("GameController", "ActivateLevel"),
               color=colour("HudGo"), label_size=32, active=False),
        button("DoorButton", rect((1, 0), (-350, 190), (170, 96)), "DOOR", click("GameController", "Open"),
               color="#8b5a2b", active=False),
        button("PrankButton", rect((1, 0), (-140, 150), (200, 200)), "PRANK!",
               click("ClownPrankManager", "checkForCurrentState"), color=colour("HudDanger"), label_size=34, active=False,
               sprite="Circle"),
        # Shown and pulsing while the prank window is open: the ticking must also be seen.
        image("NowBadge", rect((1, 0), (-140, 290), (150, 64)), "#2fb36a", "RoundedRect", active=False, raycast=False,
              extra=[{"type": "ScaleUpDown", "length": 0.12, "scalingSpeed": 0.6}], children=[text("Label", stretch(2), "NOW!", 34, "#ffffff", bold=True)]),
        button("PauseButton", rect((1, 1), (-56, -56), (76, 76)), "", click("UIController", "pauseGame"),
               color="#ffffff40", sprite="Circle", children=[
                   image("Icon", rect((0.5, 0.5), (0, 0), (40, 40)), "#ffffff", "Pause", raycast=False)]),
        objective_menu(),
        # Its own sorting, so it covers the first level's tutorial tips (a canvas above this one).
        themed_menu(image("PauseMenu", stretch(), DIM, active=False,
              extra=[{"type": "Canvas", "overrideSorting": True, "sortingOrder": 100}], children=[
            image("Panel", rect((0.5, 0.5), (0, 0), (520, 560)), PANEL_LIGHT, "RoundedRect",
                  extra=[SLIDE_UP, {"type": "SceneButtons"}], children=[
                text("Title", rect((0.5, 1), (0, -44), (400, 60)), "PAUSED", 42, ACCENT, bold=True),
                button("ResumeButton", rect((0.5, 0.5), (0, 122), (300, 76)), "RESUME",
                       click("UIController", "resumeGame"), color=colour("HudGo")),
                button("RestartButton", rect((0.5, 0.5), (0, 34), (300, 76)), "RESTART", again, color=colour("HudBlue")),
                # The shared settings panel (prefab SettingsPanel, one instance in the scene).
                button("SettingsButton", rect((0.5, 0.5), (0, -54), (300, 76)), "SETTINGS",
                       [action("SettingsPanel/Logic", "SocailManager", "SettingsClick")], color=colour("HudGrey")),
                # Back to the level list the start menu came through (the stored loading target), at once.
                button("LevelsButton", rect((0.5, 0.5), (0, -142), (300, 76)), "LEVELS",
                       [action(f"{C}/PauseMenu/Panel", "SceneButtons", "LoadDirectly", "QuickLoading")],
                       color=colour("HudGrey")),
                button("MenuButton", rect((0.5, 0.5), (0, -230), (300, 76)), "GAME MODES", back, color=colour("HudGrey")),
            ])]), main_buttons=("ResumeButton",)),
        pass_menu(again, nxt, back),
        gift_cards(),
        menu("FailMenu", "PRANK FAILED", "#ff6b5e", "FailText", [
            button("AgainButton", rect((0.5, 0), (-130, 70), (230, 80)), "TRY AGAIN", again, color=colour("HudBlue"),
                   label_size=24),
            button("BackButton", rect((0.5, 0), (130, 70), (230, 80)), "GAME MODES", back, color=colour("HudGrey"),
                   label_size=24),
        ], "AgainButton"),
    ]
    controller = {
        "type": "UIController",
        "doorsObj": f"{C}/DoorButton",
        "objectiveText": [f"{C}/ObjectivePanel/Objective0", f"{C}/ObjectivePanel/Item1",
                          f"{C}/ObjectivePanel/Item2", f"{C}/ObjectivePanel/Item3"],
        "objectTextObj": f"{C}/ObjectivePanel",
        "objectiveCheckMarks": [f"{C}/ObjectivePanel/Item1/Check", f"{C}/ObjectivePanel/Item2/Check",
                                f"{C}/ObjectivePanel/Item3/Check"],
        "pauseMenu": f"{C}/PauseMenu",
        "HelpLabel": f"{C}/IntroText",
        "NextHelpTextDelay": 2.5,
        "skipButton": f"{C}/SkipButton",
        "textOnLevelStart": f"{C}/IntroText",
        # Only the buttons that come back by themselves (near an item, the zone or a door): the
        # joystick and the prank button would stay hidden after resuming.
        "buttonsActivateDeactivateOnPopUps": [f"{C}/PickUpButton", f"{C}/StartButton", f"{C}/DoorButton",
                                              f"{C}/SkipButton"],
        "prankFailedExplanation": f"{C}/FailMenu/Panel/FailText",
        "prankFailedMenu": f"{C}/FailMenu",
        "prankFailedStr": prank_failed,
        "prankPassedExplanation": f"{C}/PassMenu/Panel/PassText",
        "prankPassedMenu": f"{C}/PassMenu",
        "prankPassedStrList": prank_passed,
    }
    return obj(C, layer="UI", comps=[
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        controller,
        {"type": "PrankWindowCue", "badge": f"{C}/NowBadge"},
    ], children=children)
