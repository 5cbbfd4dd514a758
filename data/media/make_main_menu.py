#!/usr/bin/env python3
"""Writes the main menu scene and its screens:

  scenes/MainMenu.json                  camera, taps and swipes, the player's data services, the window
                                        stack, the shell with its navigation panel and the battle
                                        preparation
  prefabs/Menu/ArenaScreen.json         the home screen: header, battle and training, links
  prefabs/Menu/PrepareForBattle.json    the deck carousel (or one tile), the look check box, the
                                        battle, training and back buttons
  prefabs/Menu/EmptyScreen<Mode>.json   the screens whose content comes later: a title and a way back

Reuses the building blocks of make_menu_layouts.py (same style, same units: 100 pixels per unit on
a 10.8 x 19.2 portrait screen). Standard library only. Run from anywhere:
python3 data/media/make_main_menu.py
"""
import copy
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_layouts = importlib.util.spec_from_file_location("menu_layouts", os.path.join(HERE, "make_menu_layouts.py"))
L = importlib.util.module_from_spec(_layouts)
_layouts.loader.exec_module(L)

node, sprite, text, label, button, check_box = L.node, L.sprite, L.text, L.label, L.button, L.check_box
INK, WHITE, GOLD = L.INK, L.WHITE, L.GOLD
SCENES = os.path.join(L.ROOT, "resources", "scenes")

# The strip: swiping left goes right along it.
STRIP = [("Shop", 0), ("Main", 1), ("Collection", 2)]
# Screens off the strip whose content is not built yet.
LATER = ["RatingRewards", "Leaderboard", "SeasonQuests", "Mail", "RewardCalendar", "Reward", "Campaign"]


def backdrop():
    return node("Backdrop", (0, 0), [sprite("Menu/menu_backdrop", (10.8, 19.2), 0)])


def header():
    """The player's plate along the top: avatar, name and card count."""
    return node("Header", (0, 8.3), [sprite("UI/popup", (10.4, 1.9), 1, [0.36, 0.28, 0.22, 1])],
                [node("Avatar", (-4.3, 0), [sprite("Menu/avatar_knight", (1.4, 1.4), 2)]),
                 node("Name", (-1.2, 0.3), [text(0.42, 3, GOLD, bold=True, align="Left", area=(5.0, 0.6))]),
                 label("Cards", (-1.2, -0.35), "PlayerWidget::CardsAvailable", 0.26, 3, WHITE, align="Left",
                       area=(5.0, 0.5))])


def arena_screen():
    children = [backdrop(), header(),
                label("Title", (0, 5.6), "MainMenu.Arena", 0.8, 3, GOLD, bold=True),
                node("Emblem", (0, 2.2), [sprite("Menu/league_silver", (4.2, 4.2), 2)]),
                button("Battle", (0, -1.6), "MainMenu.Battle", (6.0, 1.5)),
                button("Training", (0, -3.5), "MainMenu.Training", (4.6, 1.1)),
                button("Settings", (3.9, 6.8), "MainMenu.Settings", (2.4, 0.8)),
                button("Leaderboard", (-3.0, -5.4), "MainMenu.Leaderboard", (3.6, 0.9)),
                button("Mail", (3.0, -5.4), "MainMenu.Mail", (3.6, 0.9)),
                node("Notice", (-3.9, 6.8), [], [button("Button", (0, 0), "MainMenu.Notice", (2.4, 0.8), danger=True)],
                     active=False),
                node("Hand", (2.6, -2.3), [{"type": "BattleHandGuide", "firstGame": 0, "lastGame": 2, "timeout": 1.0,
                                            "hand": "Pointer"}],
                     [node("Pointer", (0, 0), [sprite("UI/badge", (0.7, 0.7), 6)], active=False)])]
    return {"name": "ArenaScreen",
            "components": [{"type": "MenuSlideAnimator", "index": 1},
                           {"type": "ArenaScreenUI", "NamePanel": "Header/Name", "AvatarPanel": "Header/Avatar",
                            "RatingPanel": "Emblem", "settingsButton": "Settings", "battleButton": "Battle",
                            "trainingButton": "Training", "leaderBoardButton": "Leaderboard", "MailButton": "Mail",
                            "notificationButton": "Notice/Button"},
                           {"type": "PlayerWidget", "nameText": "Header/Name", "avatar": "Header/Avatar",
                            "cardsAvailable": "Header/Cards"}],
            "children": children}


def prepare_screen():
    carousel = L.deck_carousel()
    carousel["name"] = "Carousel"
    carousel["position"] = [0, 1.0, 0]
    single = L.deck_tile()
    single["name"] = "Single"
    single["position"] = [0, 1.0, 0]
    single["scale"] = [1.15, 1.15, 1]
    children = [backdrop(),
                label("Title", (0, 7.6), "PrepareForBattleUI::Title", 0.6, 3, GOLD, bold=True),
                node("DeckName", (0, 4.4), [text(0.5, 3, WHITE, bold=True, area=(9.0, 0.7))]),
                carousel, single,
                button("Left", (-4.2, -2.4), None, (1.2, 1.0)), button("Right", (4.2, -2.4), None, (1.2, 1.0)),
                check_box("UseLook", (-2.6, -3.3), "PrepareForBattleUI::UseDeckLook"),
                button("Battle", (0, -5.0), "MainMenu.Battle", (5.6, 1.3)),
                button("Training", (0, -6.6), "MainMenu.Training", (4.6, 1.0)),
                button("Back", (-3.6, 8.6), "PlayerProfileUI::Back", (2.6, 0.9))]
    # On the dark backdrop the check box's caption is white.
    for b in children:
        if b["name"] == "UseLook":
            b["children"][1]["components"][0]["color"] = WHITE
    # Arrows: a caption of their own.
    for b in children:
        if b["name"] in ("Left", "Right"):
            b["children"][0]["components"][0]["text"] = "<" if b["name"] == "Left" else ">"
    # The swipe area covers the carousel.
    children.append(node("Swipe", (0, 1.0), [{"type": "BoxCollider2D", "size": [10.8, 4.6]},
                                               {"type": "SwipeComponent", "touchPriority": -1}]))
    return {"name": "PrepareForBattle",
            "components": [{"type": "PrepareForBattleUI", "deckNameField": "DeckName", "deckCarousel": "Carousel",
                            "singleDeck": "Single", "leftButton": "Left", "rightButton": "Right", "selectedIndex": 2,
                            "useDeckCustomization": "UseLook", "battleButton": "Battle",
                            "trainingButton": "Training", "backButton": "Back", "swipeComponent": "Swipe"}],
            "children": children}


def back_to_arena(position):
    b = button("Back", position, "PlayerProfileUI::Back", (2.6, 0.9))
    b["components"].append({"type": "NavigationButton", "linkToMode": "Main"})
    return b


def empty_screen(mode, index=None):
    comps = [{"type": "MenuSlideAnimator", "index": index}] if index is not None else []
    kids = [backdrop(), label("Title", (0, 5.6), "MainMenu." + mode, 0.7, 3, GOLD, bold=True),
            label("Soon", (0, 0), "MainMenu.ComingSoon", 0.4, 3, WHITE)]
    if index is None:
        kids.append(back_to_arena((-3.6, 8.6)))
    return {"name": "EmptyScreen" + mode, "components": comps, "children": kids}


def nav_button(name, x, mode, key, icon):
    """An icon; the selected one also shows its caption under the icon and a tip along its top."""
    b = button(name, (x, 0), key, (3.3, 1.1))
    for c in b["components"]:
        if c["type"] == "Button":
            c.update({"icon": icon, "iconSize": [0.75, 0.75], "iconTextMode": "Icon", "textHeight": 0.3,
                      "iconSpriteRenderer": "Icon"})
    b["components"].append({"type": "NavigationButton", "linkToMode": mode, "selectedTip": "Tip",
                            "selectedSprite": "UI/button_down", "disabledSprite": "UI/button_disabled",
                            "defaultOffset": 0, "selectedOffset": 0.05, "defaultIconSize": [0.75, 0.75],
                            "selectedIconSize": [0.6, 0.6]})
    b["children"].append(node("Icon", (0, 0), [sprite(icon, (0.75, 0.75), 4)]))
    b["children"].append(node("Tip", (0, 0.55), [sprite("UI/bar_fill", (3.3, 0.23), 4)], active=False))
    return b


def main_menu_scene():
    placeholder_camera = {"name": "Main Camera", "position": [0, 0, -10],
                          "components": [{"type": "Camera", "orthographicSize": 9.6, "isMain": True,
                                          "clearColour": [0.09, 0.14, 0.27, 1]}]}
    with open(os.path.join(L.PREFABS, "UI", "WindowsUI.json")) as f:
        windows = json.load(f)
    windows["name"] = "Windows"
    if not any(c["type"] == "TapControllerRestrictions" for c in windows.get("components", [])):
        windows.setdefault("components", []).insert(0, {"type": "TapControllerRestrictions"})
    screens = [{"mode": "Main", "template": "prefabs/Menu/ArenaScreen"}]
    for mode, index in STRIP:
        if mode != "Main":
            screens.append({"mode": mode, "template": "prefabs/Menu/EmptyScreen" + mode})
    for mode in LATER:
        screens.append({"mode": mode, "template": "prefabs/Menu/EmptyScreen" + mode})
    shell = {"name": "Menu",
             "components": [{"type": "SwipeController", "minXthreshold": 1.5, "maxYthreshold": 1.0},
                            {"type": "FirstScreenController", "screens": screens, "defaultMode": "Main",
                             "swipeController": ".", "navigationPanel": "Navigation", "screenSpot": "Screens"}],
             "children": [node("Screens"),
                          node("Navigation", (0, -8.7), [sprite("UI/popup", (10.8, 1.6), 5, [0.36, 0.28, 0.22, 1])],
                               [nav_button("Shop", -3.5, "Shop", "MainMenu.Shop", "UI/icon_coin"),
                                nav_button("Arena", 0, "Main", "MainMenu.Arena", "Menu/league_silver"),
                                nav_button("Collection", 3.5, "Collection", "MainMenu.Collection",
                                           "Menu/deck_tile")]),
                          node("Preparation", components=[{"type": "BattleContext",
                                                           "screenTemplate": "prefabs/Menu/PrepareForBattle"}])]}
    # Above the screens: the panel sorts after them.
    for b in shell["children"][1]["children"]:
        for c in b["components"]:
            if c["type"] == "SpriteRenderer":
                c["sortingOrder"] = 6
        for ch in b["children"]:
            for c in ch.get("components", []):
                if "sortingOrder" in c:
                    c["sortingOrder"] += 5
    # The player's data the menu waits for: the inventory and the deck lists, loaded from the
    # backend when the menu first starts and kept for the rest of the run.
    services = {"name": "PlayerServices", "components": [{"type": "InventoryContext"},
                                                         {"type": "ServerDeckComponent"},
                                                         {"type": "PredefinedDecksComponent"}]}
    return {"objects": [placeholder_camera, {"name": "Taps", "components": [{"type": "TapController"},
                                                                            {"type": "CursorManager"}]},
                        services, windows, shell]}


def main():
    L.write("Menu/ArenaScreen", arena_screen())
    L.write("Menu/PrepareForBattle", prepare_screen())
    for mode, index in STRIP:
        if mode != "Main":
            L.write("Menu/EmptyScreen" + mode, empty_screen(mode, index))
    for mode in LATER:
        L.write("Menu/EmptyScreen" + mode, empty_screen(mode))
    os.makedirs(SCENES, exist_ok=True)
    with open(os.path.join(SCENES, "MainMenu.json"), "w") as f:
        json.dump(main_menu_scene(), f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
