"""The mission scene's UI: one canvas at a 1280x720 reference size, readable on a phone.

Bottom-left the touch joystick, bottom-right the hero's buttons, top-right pause; the objective
card top-centre (play goes on under it); the chat panel along the bottom; the black-out, the pause,
level failed and level complete menus over everything. Menus that stop time cover the whole screen
so nothing under them can be pressed.

The card, the chat and the menus take the colour theme the player chose (gameplay.theme); the
result titles, the portrait, the black-out and the touch controls keep their own colours.
"""

from gameplay.shapes import obj, rect, stretch, image, text, button, action
from gameplay.theme import themed_menu, themed_screen

C = "Canvas"
PANEL = "#0e1626ee"
PANEL_LIGHT = "#18233af5"
ACCENT = "#ffd21f"
AGENT = "#38d1ff"
DIM = "#000000b0"
GM = "GameManager"


def call(target, component, method, arg=None):
    return [action(target, component, method, arg)]


def gm(method, arg=None):
    return call(GM, "GameManager", method, arg)


def joystick():
    knob = image("Knob", rect((0.5, 0.5), (0, 0), (104, 104)), "#ffffffd0", "Knob", raycast=False)
    return image("Joystick", rect((0, 0), (180, 180), (230, 230)), "#ffffff40", "Circle",
                 extra=[{"type": "TouchJoystick", "movementRange": 80, "knob": f"{C}/Joystick/Knob"}],
                 children=[image("Ring", rect((0.5, 0.5), (0, 0), (230, 230)), "#ffffff70", "Ring",
                                 raycast=False), knob])


def hero_buttons():
    """Stand-in controls until the hero's own control set is in the scene: jump only."""
    jump = image("JumpButton", rect((1, 0), (-130, 150), (150, 150)), "#2fb36ad0", "Circle",
                 extra=[{"type": "TouchButton", "buttonName": "Jump"}],
                 children=[text("Label", stretch(), "JUMP", 30, "#ffffff", bold=True)])
    return [jump]


def themed_panel(panel, main_buttons=(), keep=()):
    """Themes a panel that sits straight on the canvas: the panel itself, its texts and buttons."""
    return themed_screen({"name": "", "children": [panel]}, main_buttons=main_buttons, keep=keep,
                         panels=(panel["name"],))["children"][0]


def objective_panel():
    # Tall enough for a three-line objective between the title and the button.
    panel = rect((0.5, 1), (0, -24), (760, 250), pivot=(0.5, 1))
    return themed_panel(image("ObjectivePanel", panel, PANEL, "RoundedRect", active=False, children=[
                     text("Title", rect((0.5, 1), (0, -30), (680, 40)), "MISSION OBJECTIVE", 26, ACCENT, bold=True),
                     text("ObjectiveText", rect((0.5, 0.5), (0, 12), (700, 112)),
                          "Complete the task to finish this mission", 26, "#ffffff"),
                     button("ReadyButton", rect((0.5, 0), (0, 40), (220, 62)), "GOT IT",
                            call(GM, "ObjectiveManager", "ready"), color="#2fb36a", label_size=26),
                 ]), main_buttons=("ReadyButton",))


def chat_panel():
    portrait = image("Portrait", rect((0, 0.5), (96, 8), (124, 124)), AGENT, "Circle", raycast=False, children=[
        text("Initial", stretch(), "C", 64, "#0e1626", bold=True)])
    panel = rect((0.5, 0), (0, 24), (1180, 230), pivot=(0.5, 0))
    return themed_panel(image("ChatMenu", panel, PANEL_LIGHT, "RoundedRect", active=False, children=[
                     portrait,
                     text("Speaker", rect((0, 1), (420, -32), (520, 36), pivot=(0.5, 0.5)), "AGENT CHARLIE", 24,
                          AGENT, "MiddleLeft", bold=True),
                     text("ChatText", rect((0.5, 0.5), (-20, 0), (760, 150)), "", 28, "#ffffff", "MiddleLeft"),
                     button("NextButton", rect((1, 0.5), (-110, -50), (180, 72)), "NEXT",
                            call("GameComplete", "GameCompleteScript", "nextButtonClick"), color="#3b82f6",
                            label_size=28),
                 ]), main_buttons=("NextButton",), keep=("Portrait",))


def black_out():
    return image("BlackOut", stretch(), "#000000", active=False, children=[
        text("Label", rect((0.5, 0.5), (0, 0), (900, 80)), "Agent X slips away unseen...", 30, "#9aa4b8")])


def menu(name, title, colour, line, buttons, width=820):
    return image(name, stretch(), DIM, active=False, children=[
        image("Panel", rect((0.5, 0.5), (0, 0), (width, 420)), PANEL_LIGHT, "RoundedRect", children=[
            text("Title", rect((0.5, 1), (0, -56), (740, 70)), title, 48, colour, bold=True),
            text("Line", rect((0.5, 0.5), (0, 36), (720, 110)), line, 27, "#e8eef8"),
        ] + buttons)])


def menus():
    back, again = gm("backToMain"), gm("restartGame")
    pause = themed_menu(image("PauseMenu", stretch(), DIM, active=False, children=[
        image("Panel", rect((0.5, 0.5), (0, 0), (520, 440)), PANEL_LIGHT, "RoundedRect", children=[
            text("Title", rect((0.5, 1), (0, -54), (400, 60)), "PAUSED", 44, ACCENT, bold=True),
            # Which mission is paused: the selection stores its number as the selected level.
            text("Mission", rect((0.5, 1), (0, -100), (400, 34)), "MISSION", 24, "#c8d0dc",
                 extra=[{"type": "RefreshLevelNoOnStart", "LevelPrefix": "MISSION "}]),
            button("ResumeButton", rect((0.5, 0.5), (0, 40), (320, 84)), "RESUME", gm("resumeGame"),
                   color="#2fb36a", label_size=28),
            button("RestartButton", rect((0.5, 0.5), (0, -58), (320, 84)), "RESTART", again, color="#3b82f6",
                   label_size=28),
            button("MenuButton", rect((0.5, 0.5), (0, -156), (320, 84)), "MENU", back, color="#6b7280",
                   label_size=28),
        ])]), main_buttons=("ResumeButton",))
    failed = themed_menu(menu("LevelFailedMenu", "MISSION FAILED", "#ff6b5e",
                              "The mission went wrong. Try again, Agent X.", [
        button("RetryButton", rect((0.5, 0), (-140, 70), (250, 84)), "RETRY", again, color="#3b82f6", label_size=28),
        button("MenuButton", rect((0.5, 0), (140, 70), (250, 84)), "MENU", back, color="#6b7280", label_size=28),
    ]), main_buttons=("RetryButton",), keep=("Title",))
    complete = themed_menu(menu("LevelCompleteMenu", "MISSION COMPLETE", "#4be08a",
                                "Well done, Agent X. The next mission is open.", [
        button("NextButton", rect((0.5, 0), (-250, 70), (230, 84)), "NEXT", gm("nextLevel"), color="#2fb36a",
               label_size=28),
        button("ReplayButton", rect((0.5, 0), (0, 70), (230, 84)), "REPLAY", again, color="#3b82f6", label_size=28),
        button("MenuButton", rect((0.5, 0), (250, 70), (230, 84)), "MENU", back, color="#6b7280", label_size=28),
    ], width=860), main_buttons=("NextButton",), keep=("Title",))
    return [pause, failed, complete]


def canvas(stand_in_controls):
    """`stand_in_controls`: the stick and jump of the stand-in hero (the hero brings its own)."""
    controls = [
        # Swipes outside the controls orbit the follow camera; below every other control.
        image("Touchpad", rect((0.5, 0), (0, 0), (0, 0), pivot=(0, 0), anchor_max=(1, 1)), "#00000000",
              extra=[{"type": "TouchPad"}]),
        joystick(),
    ] + hero_buttons() if stand_in_controls else []
    children = controls + [
        button("PauseButton", rect((1, 1), (-60, -60), (84, 84)), "", gm("pauseGame"), color="#ffffff40",
               sprite="Circle", children=[
                   image("Icon", rect((0.5, 0.5), (0, 0), (42, 42)), "#ffffff", "Pause", raycast=False)]),
        objective_panel(),
        chat_panel(),
        black_out(),
    ] + menus()
    # Above the hero's controls: the chat and the menus must take the taps over them.
    return obj(C, layer="UI", comps=[
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 5}],
        children=children)


def hint_canvas(line):
    """A level's standing hint: what to do next, on a bar along the top (the objective card covers it
    while it shows, the chat and the menus sit over it)."""
    bar = image("Bar", rect((0.5, 1), (0, -40), (740, 56)), "#0e1626cc", "RoundedRect", raycast=False, children=[
        text("Line", stretch(), line, 24, "#ffffff", bold=True)])
    return obj("HintCanvas", layer="UI", comps=[
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 3}],
        children=[bar])


def intro_canvas(level_root):
    """The intro's own canvas inside a level: the typed line on a bar along the bottom, skip top-right."""
    p = f"{level_root}/Intro/IntroCanvas"
    bar = image("BottomBar", rect((0, 0), (0, 0), (0, 150), pivot=(0.5, 0), anchor_max=(1, 0)), "#05080fd8",
                raycast=False)
    label = text("HelpLabel", rect((0.5, 0), (0, 22), (1100, 110), pivot=(0.5, 0)), "", 32, "#ffffff",
                 extra=[{"type": "TextCharacterByCharacterAppearance", "CharactersChangedPerSecond": 40,
                         "bottomBar": f"{p}/BottomBar"},
                        {"type": "AudioSource", "clip": "typing_tick", "loop": True, "playOnAwake": True,
                         "volume": 0.35, "outputGroup": "UI", "enabled": False}])
    bars = [image("LetterboxTop", rect((0, 1), (0, 0), (0, 64), pivot=(0.5, 1), anchor_max=(1, 1)), "#000000",
                  raycast=False)]
    skip = button("SkipButton", rect((1, 1), (-100, -110), (170, 70)), "SKIP", [], color="#ffffff38",
                  label_size=26)
    return obj("IntroCanvas", layer="UI", active=False, comps=[
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 10}],
        children=bars + [bar, label, skip])
