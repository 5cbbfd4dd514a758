#!/usr/bin/python3
"""Writes the battle HUD's layouts into prefabs/Battle/Hud/ (one prefab per panel) and gives
make_battle_layouts.py the same trees to place in the battle scene "StandardMatchVertical":
the mana panels (one below each side's player panel), the end-turn button, the turn timer, the
round and score counters, the mulligan panel, the reconnect notice, the settings button, the
emote panel and its bubbles, the emote mute panel, the window stack, the history column, the
result panel, and the enlarged card's overlay and popup.

Places are in world units of the portrait board (10.8 x 19.2 units at 1080 x 1920).
Standard library only:
    python3 data/media/make_hud_layouts.py
"""
import json
import os

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
HUD = "Battle/Hud/"
FONT = "Fonts/DejaVuSans-Bold"
GOLD = [1, 0.86, 0.52, 1]
WHITE = [1, 1, 1, 1]
INK = [0.12, 0.07, 0.03, 1]


def node(name, position=(0, 0), components=(), children=(), scale=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if any(position):
        n["position"] = [round(position[0], 4), round(position[1], 4), 0]
    if scale is not None:
        n["scale"] = [scale, scale, 1]
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def sprite(name, order, size=None, layer="AboveBoard"):
    c = {"type": "SpriteRenderer", "sprite": HUD + name, "sortingOrder": order, "sortingLayer": layer}
    if size:
        c["drawMode"] = "Sliced"
        c["size"] = list(size)
    return c


def text(value, size, order, color=WHITE, layer="AboveBoard", area=None, bold=True):
    c = {"type": "TextRenderer", "font": FONT if bold else "Fonts/DejaVuSans", "fontSize": size, "text": value,
         "color": color, "alignment": "Center", "sortingOrder": order, "sortingLayer": layer}
    if area:
        c["area"] = list(area)
    return c


def label(name, value, size, order, position=(0, 0), color=WHITE, layer="AboveBoard", area=None):
    return node(name, position, [text(value, size, order, color, layer, area)])


def button(name, picture, size, caption, position=(0, 0), layer="AboveBoard", order=30, font=0.3, color=INK):
    return node(name, position, [
        {"type": "BoxCollider2D", "size": list(size)},
        sprite(picture, order, size, layer),
        {"type": "Button", "dimensions": list(size), "text": "Label", "collider2d": ".", "background": ".",
         "normalSprite": HUD + picture, "downSprite": HUD + picture, "disabledSprite": "UI/button_disabled"},
    ], [label("Label", caption, font, order + 1, color=color, layer=layer)])


def mana_panel(side):
    own = side == "own"
    plate = "mana_plate_own" if own else "mana_plate_enemy"
    return node("ManaPanel", (4.62, -1.55 if own else 1.55), [
        {"type": "ManaPanelUI", "current": "Current", "next": "Next/Value", "nextMax": "Next/Max",
         "nextNormalColor": [0.85, 0.95, 1, 1], "nextOverflowColor": [1, 0.45, 0.35, 1]},
        {"type": "BoxCollider2D", "size": [1.3, 1.3]},
        {"type": "ComponentWithTooltip", "text": "Mana {0}. Next turn {1} of {2} (+{3})."},
        sprite(plate, 20),
    ], [
        label("Current", "", 0.5, 22, (0, 0.02)),
        node("Next", (0, -0.92), [sprite("mana_next_plate", 20)], [
            label("Value", "0", 0.3, 22, (-0.3, 0)),
            label("Slash", "/", 0.26, 22, (0.02, 0), color=GOLD),
            label("Max", "0", 0.3, 22, (0.33, 0), color=GOLD),
        ]),
    ], scale=0.85)


def end_turn():
    return node("EndTurnPanel", (4.3, 0), [{"type": "EndTurnPanelUI", "endTurnButton": "EndTurnButton"}], [
        node("EndTurnButton", components=[
            {"type": "BoxCollider2D", "size": [2.0, 0.8]},
            sprite("end_turn", 24, (2.0, 0.8)),
            {"type": "GenericTapListener", "touchPriority": 1},
        ], children=[label("Label", "END TURN", 0.27, 25, color=INK)]),
    ])


def timer():
    return node("Timer", (0, 0), [{"type": "TimerUI", "fillBack": "FillBack", "fill": "Fill", "marker": "Marker",
                                   "fillAnimator": "Fill", "markerAnimator": "Marker"}], [
        node("FillBack", (-0.86, 0), [sprite("timer_back", 18, (8.4, 0.36))], active=False),
        node("Fill", (3.2, 0), [sprite("timer_fill", 19, (8.13, 0.26)),
                                {"type": "Animator", "target": ".", "sprite": HUD + "timer_fill",
                                 "rules": [{"parameter": "time_remaining", "minimum": -1, "maximum": 0.3,
                                            "useTint": True, "tint": [1, 0.35, 0.3, 1]}]}],
             active=False),
        node("Marker", (-4.85, 0), [sprite("timer_marker", 21),
                                    {"type": "Animator", "target": ".", "sprite": HUD + "timer_marker", "rules": []}],
             active=False),
    ])


def round_panel():
    return node("RoundPanel", (-4.78, -1.05), [{"type": "RoundPanelUI"}, sprite("round_plate", 20, (1.15, 0.7))], [
        label("Title", "ROUND", 0.15, 21, (0, 0.17), color=GOLD),
        label("roundCount", "1", 0.3, 21, (0, -0.1)),
    ])


def score_panel():
    return node("ScorePanel", (-4.78, -2.0), [{"type": "ScorePanelUI", "myScore": "Mine", "enemyScore": "Theirs"},
                                              sprite("score_plate", 20, (1.15, 0.7))], [
        node("Star", (0, 0.17), [sprite("score_star", 21)], scale=0.22),
        label("Mine", "0", 0.28, 21, (-0.3, -0.12), color=GOLD),
        label("Dash", ":", 0.26, 21, (0, -0.12)),
        label("Theirs", "0", 0.28, 21, (0.3, -0.12), color=[0.7, 0.82, 1, 1]),
    ])


def mulligan_panel():
    return node("MulliganPanel", (0, -4.3), [{"type": "MulliganUI", "StartButton": "Finish",
                                               "MulliganCountText": "Count"},
                                              sprite("mulligan_plate", 40, (6.0, 1.5), "Windows")], [
        label("Title", "Tap cards to swap them", 0.26, 41, (-0.9, 0.32), layer="Windows"),
        label("Count", "0/2", 0.32, 41, (-0.9, -0.22), color=GOLD, layer="Windows"),
        button("Finish", "button_green", (2.2, 0.8), "READY", (1.75, 0), layer="Windows", order=41),
    ])


def reconnect_notice():
    return node("ReconnectNotice", (0, 1.6), [{"type": "ReconnectUI"}, sprite("reconnect_plate", 60, (6.8, 1.3), "AboveAll")], [
        label("Text", "Connection lost. Reconnecting...", 0.3, 61, layer="AboveAll"),
    ])


def settings_button():
    return node("SettingsButton", (4.82, 9.02), [{"type": "SettingsButtonUI"}, {"type": "BoxCollider2D", "size": [1.0, 1.0]},
                                                 sprite("settings_button", 30)], scale=0.85)


def emote_panel():
    """The local player's emotes: the button beside the score, and the panel it opens over the
    player's half with one element per emote of the look (the grid's first cell at top left)."""
    return node("EmotePanel", components=[
        {"type": "EmotePanelUI", "elementContainer": "List/Grid", "elementTemplate": "prefabs/Battle/Hud/EmoteElement",
         "list": "List", "toggleButton": "Toggle", "columns": 3, "spacing": [1.75, 1.55]},
        {"type": "BattleEmoteUI", "hero": "../Hero"},
    ], children=[
        node("Toggle", (-4.82, -3.1), [{"type": "BoxCollider2D", "size": [1.0, 1.0]},
                                       {"type": "GenericTapListener", "touchPriority": 1},
                                       sprite("emote_button", 30)], scale=0.85),
        node("List", (-1.25, -5.0), [{"type": "BoxCollider2D", "size": [6.2, 3.8]},
                                      {"type": "GenericTapListener", "touchPriority": 1.5},
                                      sprite("emote_panel", 44, (6.2, 3.8), "Windows")], [
            node("Grid", (-1.75, 0.78))], active=False),
    ])


def emote_element():
    return node("EmoteElement", components=[
        {"type": "EmoteElementUI", "image": "Picture"},
        {"type": "BoxCollider2D", "size": [1.5, 1.4]},
        {"type": "GenericTapListener", "touchPriority": 1.6},
    ], children=[node("Picture", components=[{"type": "SpriteRenderer", "sprite": "", "sortingOrder": 45,
                                               "sortingLayer": "Windows"}], scale=1.05)])


def emote_bubble(own):
    """A bubble over a castle; the emote shows in the first sprite below its root."""
    return node("EmoteBubbleOwn" if own else "EmoteBubbleEnemy", components=[
        {"type": "SpriteRenderer", "sprite": "Battle/Emotes/bubble_own" if own else "Battle/Emotes/bubble_enemy",
         "sortingOrder": 70, "sortingLayer": "Windows"},
    ], children=[node("Picture", (0, 0.12 if own else -0.12), [
        {"type": "SpriteRenderer", "sprite": "", "sortingOrder": 71, "sortingLayer": "Windows"}], scale=0.95)])


def mute_panel():
    """The opponent's emotes muted for the battle: a button in the top left corner opens the
    question over the opponent's half."""
    mute_button = button("Button", "button_green", (2.0, 0.7), "", (0, -0.42), layer="Windows", order=45, font=0.28)
    mute_button["components"][2]["touchPriority"] = 1.6  # above the panel's own blocker
    return [
        node("MuteToggle", (-4.82, 9.02), [{"type": "BoxCollider2D", "size": [1.0, 1.0]},
                                           {"type": "GenericTapListener", "touchPriority": 1},
                                           sprite("mute_button", 30)], scale=0.85),
        node("MutePanel", (-2.0, 7.7), [
            {"type": "EmotesMutePanelUI", "toggleButton": "../MuteToggle", "button": "Button", "text": "Text",
             "emoteComponent": "../Hero"},
            {"type": "BoxCollider2D", "size": [4.6, 2.0]},
            {"type": "GenericTapListener", "touchPriority": 1.5},
            sprite("mute_panel", 44, (4.6, 2.0), "Windows"),
        ], [
            label("Text", "", 0.24, 45, (0, 0.42), layer="Windows", area=(4.2, 0.6)),
            mute_button,
        ]),
    ]


def history_column():
    return node("History", (-4.8, 4.6), [sprite("history_back", 14, (1.3, 7.6))], [
        node("List", (0, 3.15), [
            {"type": "HistoryPanelUI", "elementRound": "prefabs/Battle/Hud/HistoryRound",
             "elementPlayerCard": "prefabs/Battle/Hud/HistoryPlayerCard",
             "elementOpponentCard": "prefabs/Battle/Hud/HistoryOpponentCard", "container": ".",
             "scrollTime": 0.5, "rowHeight": 0.9, "visibleRows": 8},
            {"type": "HistoryPanelUIController"}]),
    ])


def history_round():
    return node("HistoryRound", components=[sprite("history_round", 16, (1.15, 0.4))], children=[
        label("Text", "Round 1", 0.2, 17, color=GOLD)])


def history_card(own):
    return node("HistoryPlayerCard" if own else "HistoryOpponentCard", components=[
        {"type": "BoxCollider2D", "size": [1.15, 0.75]},
        {"type": "CardExpandedOnLongTap", "touchPriority": 1, "longPressDuration": 0.2},
        sprite("history_tile_own" if own else "history_tile_enemy", 16, (1.15, 0.75)),
    ], children=[node("Art", (0, 0), [{"type": "SpriteRenderer", "sprite": "", "sortingOrder": 17,
                                        "sortingLayer": "AboveBoard", "drawMode": "Sliced", "size": [0.95, 0.58]}])])


def score_pad(name, position, title):
    stars = [node("Star%d" % i, (-0.7 + 0.7 * i, 0.1), [sprite("score_star_empty", 52, None, "Windows")], scale=0.6)
             for i in range(3)]
    return node(name, position, [
        {"type": "BattleCompleteScorePadUI", "ratingDeltaText": "Delta", "ratingText": "Rating",
         "scoreIcons": ["Star0", "Star1", "Star2"], "fillIcon": HUD + "score_star", "emptyIcon": HUD + "score_star_empty",
         "ratingGainColour": [0.6, 1, 0.6, 1], "ratingLossColour": [1, 0.45, 0.35, 1]},
        sprite("score_pad", 51, (3.6, 1.9), "Windows"),
    ], stars + [
        label("Title", title, 0.24, 53, (0, 0.7), color=GOLD, layer="Windows"),
        label("Rating", "0", 0.3, 53, (-0.5, -0.55), layer="Windows"),
        label("Delta", "0", 0.3, 53, (0.6, -0.55), color=[0.6, 1, 0.6, 1], layer="Windows"),
    ])


def result_panel():
    return node("BattleComplete", (0, 0), [
        {"type": "BattleCompleteUI", "continueButton": "Continue", "resultText": "Banner/Text",
         "resultBanner": "Banner", "player1Score": "MyScore", "player2Score": "EnemyScore",
         "drawBanner": HUD + "banner_draw", "victoryBanner": HUD + "banner_victory",
         "defatBanner": HUD + "banner_defeat", "showDelay": 5, "victoryText": "BattleComplete::Victory",
         "defeatText": "BattleComplete::Defeat", "drawText": "BattleComplete::Draw",
         "buttonText": "BattleComplete::Continue"},
        {"type": "BoxCollider2D", "size": [10.8, 19.2]},
        {"type": "GenericTapListener", "touchPriority": 1.5},
    ], [
        node("Shade", components=[{"type": "SpriteRenderer", "sprite": "Battle/Hud/shade", "drawMode": "Sliced",
                                   "size": [60, 24], "color": [0, 0, 0, 0.6], "sortingOrder": 48,
                                   "sortingLayer": "Windows"}]),
        node("Back", (0, 0), [sprite("result_panel", 49, (9.0, 10.6), "Windows")]),
        node("Banner", (0, 3.6), [sprite("banner_victory", 50, (7.6, 1.8), "Windows")], [
            label("Text", "", 0.75, 51, color=INK, layer="Windows")]),
        score_pad("MyScore", (0, 1.0), "YOU"),
        score_pad("EnemyScore", (0, -1.5), "OPPONENT"),
        button("Continue", "button_green", (3.4, 1.0), "", (0, -3.8), layer="Windows", order=52, font=0.36),
    ])


def card_widget(name, window):
    """The enlarged card: a full card face with its name and text on a dark plate; the overlay
    removes itself when the touch ends, the popup is a window closed by a tap."""
    import make_battle_layouts  # the card face's layout (imported here: it imports this module)
    layer, order = "Windows", 80
    comps = [{"type": "SortGroup", "sortingLayer": layer, "sortingOrder": order},
             {"type": "CardExpandedWidget", "cardView": "Card", "nameLabel": "Name", "descriptionLabel": "Description"}]
    if window:
        comps += [{"type": "BoxCollider2D", "size": [60, 40]}, {"type": "GenericTapListener", "touchPriority": 1.9}]
    else:
        comps += [{"type": "DestroyOnTapEnd"}]
    face = make_battle_layouts.view_face("Card", "Full")
    face["position"] = [0, 1.1, 0]
    face["scale"] = [1.3, 1.3, 1]
    return node(name, components=comps, children=[
        node("Shade", components=[{"type": "SpriteRenderer", "sprite": HUD + "shade", "drawMode": "Sliced",
                                   "size": [60, 24], "color": [0, 0, 0, 0.55], "sortingOrder": -3}]),
        node("Back", (0, -0.5), [{"type": "SpriteRenderer", "sprite": HUD + "card_window", "drawMode": "Sliced",
                                  "size": [6.4, 9.4], "sortingOrder": -2}]),
        face,
        node("Name", (0, -2.45), [dict(text("", 0.42, 20, GOLD), sortingLayer="Default")]),
        node("Description", (0, -3.55), [dict(text("", 0.3, 20, WHITE, area=(5.6, 1.6), bold=False), sortingLayer="Default",
                                                wrap=True)]),
    ])


def windows():
    """The battle's window stack (the settings popup of the settings button and what it opens),
    with the tap layers that keep the board from taps while a window is open: the menu's."""
    with open(os.path.join(RES, "prefabs", "UI", "WindowsUI.json")) as f:
        stack = json.load(f)
    stack["name"] = "Windows"
    stack["components"].insert(0, {"type": "TapControllerRestrictions"})
    return stack


def scene_objects():
    """The HUD trees of the battle scene, besides the two mana panels (see mana_panel)."""
    return [end_turn(), timer(), round_panel(), score_panel(), mulligan_panel(), reconnect_notice(),
            settings_button(), history_column(), result_panel()]


def write(rel, doc):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    for tree in scene_objects() + [mana_panel("own")]:
        write("prefabs/Battle/Hud/%s.json" % tree["name"], tree)
    write("prefabs/Battle/Hud/EmotePanel.json", emote_panel())
    write("prefabs/Battle/Hud/EmoteElement.json", emote_element())
    write("prefabs/Battle/Hud/EmoteBubbleOwn.json", emote_bubble(True))
    write("prefabs/Battle/Hud/EmoteBubbleEnemy.json", emote_bubble(False))
    write("prefabs/Battle/Hud/HistoryRound.json", history_round())
    write("prefabs/Battle/Hud/HistoryPlayerCard.json", history_card(True))
    write("prefabs/Battle/Hud/HistoryOpponentCard.json", history_card(False))
    write("prefabs/Battle/Hud/CardExpandedOverlay.json", card_widget("CardExpandedOverlay", False))
    write("prefabs/Battle/Hud/CardExpandedPopup.json", card_widget("CardExpandedPopup", True))


if __name__ == "__main__":
    main()
