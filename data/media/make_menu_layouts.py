#!/usr/bin/env python3
"""Writes the main menu's authored layouts:

  prefabs/Popups/SettingsPopup.json             music, sound and turn-end boxes; language, surrender,
                                                tutorial, support and Google Play buttons
  prefabs/Popups/SelectLangPopup.json           the radio buttons "en" and "ru" and a close button
  prefabs/Popups/ChangeNickPopup.json           the name field and its OK button
  prefabs/Popups/OpponentSearchPopup.json       the search clock and the cancel button
  prefabs/Popups/DisconnectCloudSavePopup.json  the platform's confirmation
  prefabs/Popups/CurrencySelectPopup.json       two price panels with their buy buttons
  prefabs/Menu/DeckTile.json                    one deck tile: plate, main card art, name, mana
  prefabs/Menu/DeckCarousel.json                five anchor slots, the wings smaller
  prefabs/Menu/PlayerProfile.json               the profile screen

World units are the UI's: 100 pixels per unit on a 10.8 x 19.2 portrait screen. Popups are
parchment panels (UI/popup) over a shade, in the draw layer the window stack sorts.
Standard library only. Run from anywhere: python3 data/media/make_menu_layouts.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PREFABS = os.path.join(ROOT, "resources", "prefabs")

INK = [0.22, 0.16, 0.1, 1]
WHITE = [1, 1, 1, 1]
GOLD = [0.98, 0.84, 0.42, 1]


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


def sprite(path, size, order, color=None):
    # Drawn at `size` (sliced by the sprite's borders; a sprite without borders is stretched).
    c = {"type": "SpriteRenderer", "sprite": path, "size": list(size), "sortingOrder": order, "drawMode": "Sliced"}
    if color:
        c["color"] = color
    return c


def text(size, order, color=INK, bold=False, align=None, area=None, wrap=False, value=None):
    c = {"type": "TextRenderer", "font": "Fonts/DejaVuSans-Bold" if bold else "Fonts/DejaVuSans", "fontSize": size,
         "sortingOrder": order, "color": color}
    if align:
        c["alignment"] = align
    if area:
        c["area"] = list(area)
    if wrap:
        c["wrap"] = True
    if value is not None:
        c["text"] = value
    return c


def localized(key):
    return {"type": "LocalizeTextComponent", "text": key}


def label(name, position, key, size=0.3, order=3, color=INK, bold=False, align=None, area=None, wrap=False):
    comps = [text(size, order, color, bold, align, area, wrap)]
    if key:
        comps.append(localized(key))
    return node(name, position, comps)


def button(name, position, key, size=(3.2, 0.8), order=2, danger=False):
    # A danger button has red faces of its own: a tint would also darken its grey disabled face.
    normal, down = ("Menu/button_danger", "Menu/button_danger_down") if danger else ("UI/button", "UI/button_down")
    comps = [{"type": "BoxCollider2D", "size": list(size)},
             sprite(normal, size, order),
             {"type": "Button", "dimensions": list(size), "text": "Label", "collider2d": ".", "background": ".",
              "normalSprite": normal, "downSprite": down, "disabledSprite": "UI/button_disabled",
              "notification": "Badge"}]
    children = [label("Label", (0, 0), key, 0.28, order + 1, WHITE, bold=True),
                node("Badge", (size[0] / 2 - 0.12, size[1] / 2 - 0.12), [sprite("UI/badge", (0.36, 0.36), order + 2)],
                     active=False)]
    return node(name, position, comps, children)


def check_box(name, position, key, order=2):
    return node(name, position,
                [{"type": "BoxCollider2D", "size": [0.6, 0.6]}, sprite("UI/check_box", (0.6, 0.6), order),
                 {"type": "CheckBox"}],
                [node("Check", (0, 0), [sprite("UI/check_mark", (0.5, 0.5), order + 1)]),
                 label("Label", (2.8, 0), key, 0.3, order + 1, INK, align="Left", area=(4.6, 0.5))])


def radio(name, position, caption, order=2):
    return node(name, position,
                [{"type": "BoxCollider2D", "size": [4.4, 0.7]}, sprite("UI/radio", (0.6, 0.6), order),
                 {"type": "RadioButton"}],
                [node("Check", (0, 0), [sprite("UI/radio_dot", (0.3, 0.3), order + 1)], active=False),
                 node("Label", (2.3, 0), [text(0.32, order + 1, INK, align="Left", area=(3.6, 0.5), value=caption)])])


def popup(name, window, size, children, title_key=None):
    """A window over a shade: its component, the panel of `size`, a title along the top."""
    kids = [node("Shade", (0, 0), [sprite("UI/loading_backdrop", (40, 40), 0, [0, 0, 0, 0.45])]),
            node("Panel", (0, 0), [sprite("UI/popup", size, 1)],
                 ([label("Title", (0, size[1] / 2 - 0.55), title_key, 0.4, 2, INK, bold=True)] if title_key else [])
                 + children)]
    return {"name": name, "components": [window, {"type": "SortGroup", "sortingLayer": "Windows"}], "children": kids}


def settings_popup():
    rows = [check_box("Music", (-2.2, 1.9), "SettingsPopupUI::Music"),
            check_box("Sound", (-2.2, 1.1), "SettingsPopupUI::Sound"),
            check_box("AutoTurnEnd", (-2.2, 0.3), "SettingsPopupUI::AutoTurnEnd"),
            label("LanguageCaption", (-1.5, -0.6), "SettingsPopupUI::Language", 0.3, 2, INK, align="Left",
                  area=(2.0, 0.5)),
            button("Language", (1.2, -0.6), None, (2.8, 0.8)),
            button("Tutorial", (-1.55, -1.6), "SettingsPopupUI::Button::PlayTutorial", (2.9, 0.8)),
            button("Support", (1.55, -1.6), "SettingsPopupUI::Button::Support", (2.9, 0.8)),
            button("Surrender", (1.55, -1.6), "SettingsPopupUI::Button::Surrender", (2.9, 0.8), danger=True),
            button("GooglePlay", (0, -2.6), "SettingsPopupUI::Button::Connect", (6.0, 0.8))]
    window = {"type": "SettingsPopupUI", "surrenderButton": "Panel/Surrender", "languageButton": "Panel/Language",
              "tutorialButton": "Panel/Tutorial", "supportButton": "Panel/Support",
              "googlePlayButton": "Panel/GooglePlay", "soundEffectsCheckbox": "Panel/Sound",
              "musicCheckbox": "Panel/Music", "autoTurnEndCheckbox": "Panel/AutoTurnEnd"}
    p = popup("SettingsPopup", window, (7.0, 7.0), rows, "SettingsPopupUI::Title")
    p["children"][1]["children"].append(close_button((3.1, 3.1)))
    p["components"].append({"type": "PopupWindowUI", "closeButton": "Panel/Close"})
    return p


def close_button(position):
    return node("Close", position, [{"type": "BoxCollider2D", "size": [0.7, 0.7]},
                                    sprite("UI/badge", (0.62, 0.62), 3), {"type": "GenericTapListener"}],
                [node("X", (0, 0), [text(0.34, 4, WHITE, bold=True, value="×")])])


def select_lang_popup():
    langs = node("Langs", (0, 0), [{"type": "RadioSelection"}],
                 [radio("en", (-1.4, 0.5), "English"), radio("ru", (-1.4, -0.4), "Русский")])
    window = {"type": "SelectLangPopupUI", "ButtonClose": "Panel/Close", "Buttons": "Panel/Langs"}
    return popup("SelectLangPopup", window, (5.6, 3.8), [langs, close_button((2.45, 1.55))], "SelectLangPopupUI::Title")


def change_nick_popup():
    field = node("Input", (0, 0.1),
                 [sprite("UI/bar_back", (5.0, 0.8), 2), {"type": "Canvas"},
                  {"type": "InputField", "textComponent": "Text"}],
                 [node("Text", (0, 0), [{"type": "RectTransform", "size": [4.6, 0.6]},
                                        {"type": "CanvasText", "font": "Fonts/DejaVuSans", "fontSize": 0.34,
                                         "color": WHITE, "alignment": "Left", "sortingOrder": 3}])])
    window = {"type": "NameChangePopupUI", "ButtonOK": "Panel/OK", "InputField": "Panel/Input"}
    return popup("ChangeNickPopup", window, (6.2, 3.6),
                 [field, button("OK", (0, -1.1), "NameChangePopupUI::OK", (2.4, 0.8))], "NameChangePopupUI::Title")


def opponent_search_popup():
    window = {"type": "OpponentSearchPopupUI", "ButtonCancel": "Panel/Cancel", "TimeText": "Panel/Time"}
    children = [node("Crossed", (0, 0.45), [sprite("Battle/Cards/card_back_own", (1.0, 1.4), 2)]),
                node("Time", (0, -0.55), [text(0.5, 2, INK, bold=True, value="00:00")]),
                button("Cancel", (0, -1.5), "OpponentSearchPopupUI::Cancel", (2.8, 0.8), danger=True)]
    return popup("OpponentSearchPopup", window, (6.0, 4.6), children, "OpponentSearchPopupUI::Title")


def disconnect_popup():
    window = {"type": "DisconnectCloudSavePopupUI", "cancelButton": "Panel/Cancel",
              "disconnectButton": "Panel/Disconnect", "headerText": "Panel/Title/LocalizeTextComponent",
              "descriptionText": "Panel/Description/LocalizeTextComponent"}
    children = [label("Description", (0, 0.2), "DisconnectCloudSavePopupUI::Description", 0.28, 2, INK,
                      area=(5.4, 1.4), wrap=True),
                button("Disconnect", (-1.45, -1.2), "DisconnectCloudSavePopupUI::Disconnect", (2.6, 0.8), danger=True),
                button("Cancel", (1.45, -1.2), "DisconnectCloudSavePopupUI::Cancel", (2.6, 0.8))]
    p = popup("DisconnectCloudSavePopup", window, (6.4, 3.8), children, "DisconnectCloudSavePopupUI::Header")
    return fix_refs(p)


def currency_popup():
    def panel(name, x):
        return node(name, (x, -0.2), [{"type": "GameItemBuyPanel", "label": "Price", "buy": "Buy"}],
                    [node("Price", (0, 0.5), [text(0.36, 3, INK, bold=True, value="")]),
                     button("Buy", (0, -0.45), "CurrencySelectPopupUI::Buy", (2.4, 0.8))])
    window = {"type": "CurrencySelectPopupUI", "panel1": "Panel/Panel1", "panel2": "Panel/Panel2",
              "title": "Panel/Title/LocalizeTextComponent"}
    p = popup("CurrencySelectPopup", window, (6.4, 3.8), [panel("Panel1", -1.55), panel("Panel2", 1.55)],
              "CurrencySelectPopupUI::Title")
    p["children"][1]["children"].append(close_button((2.85, 1.55)))
    p["components"].append({"type": "PopupWindowUI", "closeButton": "Panel/Close"})
    return fix_refs(p)


def fix_refs(p):
    """A component reference is written as the object's path; the text's own object here."""
    comp = p["components"][0]
    for k, v in list(comp.items()):
        if isinstance(v, str) and v.endswith("/LocalizeTextComponent"):
            comp[k] = v[: -len("/LocalizeTextComponent")]
    return p


def deck_tile():
    return {"name": "DeckTile",
            "components": [{"type": "DeckWidgetUI", "title": "Title", "mainCard": "Art",
                            "averageManaCost": "Mana/Value", "invalidBadge": "Invalid"}],
            "children": [node("Plate", (0, 0), [sprite("Menu/deck_tile", (2.6, 3.5), 1)]),
                         node("Art", (0, 0.3), [sprite("", (2.1, 2.22), 2)]),
                         node("Title", (0, -1.3), [text(0.26, 3, GOLD, bold=True, area=(2.4, 0.5))]),
                         node("Mana", (-1.05, 1.45), [sprite("Battle/Cards/badge_mana", (0.8, 0.8), 4)],
                              [node("Value", (0, 0), [text(0.26, 5, WHITE, bold=True)])]),
                         node("Invalid", (1.05, 1.45), [sprite("UI/badge", (0.6, 0.6), 4)],
                              [node("Mark", (0, 0), [text(0.34, 5, WHITE, bold=True, value="!")])], active=False)]}


def deck_carousel():
    slots = []
    for i, (x, s) in enumerate([(-6.2, 0.6), (-3.2, 0.85), (0, 1.15), (3.2, 0.85), (6.2, 0.6)]):
        slots.append(node("Slot%d" % i, (x, 0), scale=s))
    return {"name": "DeckCarousel",
            "components": [{"type": "DeckCarouselUI", "positions": ["Slots/Slot%d" % i for i in range(5)],
                            "container": "Tiles", "elementTemplate": "prefabs/Menu/DeckTile", "tweenTime": 0.3}],
            "children": [node("Slots", (0, 0), children=slots), node("Tiles")]}


def player_profile():
    stat = lambda name, y, key: label(name, (0.3, y), key, 0.32, 3, INK, align="Left", area=(5.2, 0.5))
    panel = node("Panel", (0, 1.2), [sprite("UI/popup", (9.4, 10.6), 1)],
                 [node("Avatar", (-2.9, 3.6), [sprite("Menu/avatar_knight", (2.4, 2.4), 2)]),
                  node("Name", (1.2, 4.1), [text(0.5, 3, INK, bold=True, align="Left", area=(5.0, 0.7))]),
                  # The league row starts under the name's first letter, a clear line below it.
                  node("LeagueIcon", (-0.85, 2.95), [sprite("Menu/league_silver", (0.9, 0.9), 3)]),
                  node("League", (1.75, 2.95), [text(0.34, 3, INK, bold=True, align="Left", area=(4.0, 0.6))]),
                  stat("Rating", 1.6, "PlayerProfileUI::Rating"),
                  stat("TopRating", 0.9, "PlayerProfileUI::TopRating"),
                  stat("Rank", 0.2, "PlayerProfileUI::Rank"),
                  stat("Wins", -0.5, "PlayerProfileUI::Wins"),
                  stat("Cards", -1.2, "PlayerProfileUI::Cards"),
                  label("BestDeck", (-0.3, -2.3), "PlayerProfileUI::BestDeck", 0.34, 3, INK, bold=True, align="Left",
                        area=(4.0, 0.6)),
                  node("ManaBadge", (2.6, -2.3), [sprite("Battle/Cards/badge_mana", (0.8, 0.8), 3)],
                       [node("Value", (0, 0), [text(0.26, 4, WHITE, bold=True)])]),
                  button("CopyDeck", (0, -3.8), "PlayerProfileUI::CopyDeck", (4.0, 0.9))])
    return {"name": "PlayerProfile",
            "components": [{"type": "PlayerProfileUI", "avatar": "Panel/Avatar", "playerName": "Panel/Name",
                            "playerWins": "Panel/Wins", "playerTopRating": "Panel/TopRating",
                            "playerRank": "Panel/Rank", "playerCurrentRating": "Panel/Rating",
                            "playerCardCount": "Panel/Cards", "leagueName": "Panel/League",
                            "bestDeckAvgManaCost": "Panel/ManaBadge/Value", "leagueIcon": "Panel/LeagueIcon",
                            "copyDeckButton": "Panel/CopyDeck", "backButton": "Back"}],
            "children": [node("Backdrop", (0, 0), [sprite("Menu/menu_backdrop", (10.8, 19.2), 0)]),
                         panel, button("Back", (-3.6, 8.6), "PlayerProfileUI::Back", (2.6, 0.9))]}


def write(rel, data):
    path = os.path.join(PREFABS, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    write("Popups/SettingsPopup", settings_popup())
    write("Popups/SelectLangPopup", select_lang_popup())
    write("Popups/ChangeNickPopup", change_nick_popup())
    write("Popups/OpponentSearchPopup", opponent_search_popup())
    write("Popups/DisconnectCloudSavePopup", disconnect_popup())
    write("Popups/CurrencySelectPopup", currency_popup())
    write("Menu/DeckTile", deck_tile())
    write("Menu/DeckCarousel", deck_carousel())
    write("Menu/PlayerProfile", player_profile())


if __name__ == "__main__":
    main()
