#!/usr/bin/env python3
"""Writes the battle's authored layouts from the art's measurements and the card set:

  prefabs/Battle/CardFace.json     one card face: art, rarity frame, cost/attack/health badges
                                   with their numbers, status icons and glows (off)
  prefabs/Battle/HeroCastle.json   a castle with its three states (Normal active) and health badge
  prefabs/Battle/Tower.json        a tower, the same way
  scenes/BattleBoardArt.json       the board with both sides' castles and towers, table cards,
                                   slot and target markers, a hand, mana crystals and an emote
  scenes/CardGallery.json          the card faces of every rarity of the card set, a spell, the
                                   card backs and the status icons
  scenes/BattleEffectsArt.json     the particle textures, the emotes in their bubbles, the markers
  prefabs/Battle/CardView.json     the battle's card view: a table face and a hand face, each a
                                   card face with its status markers, and the tap collider
  scenes/StandardMatchVertical.json the battle scene: the board view with both sides' castles,
                                   towers, table quarters and hands, bound to a board at run time

World units are those of the battle: a portrait 10.8 x 19.2 board at 100 pixels per unit.
Standard library only. Run from anywhere: python3 data/media/make_battle_layouts.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hud_layouts  # noqa: E402  (the HUD trees placed in the battle scene)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "resources")
CARDS = os.path.join(ROOT, "game_data", "cards_main", "cards.asset.json")

STATUSES = ["HasAbility", "HasNotification", "Silence", "PositiveTarget", "NegativeTarget", "DyingAbility",
            "IsSelected", "IsLocked", "HeavyArmor", "MagicImmune", "DivineShield", "HasAttackAction", "CanPlay",
            "IsInvalid"]
# Where each status icon sits on a card face (units from its centre); glows are drawn behind.
STATUS_SPOTS = {
    "HasAbility": (0, -1.28), "HasNotification": (1.3, 1.9), "Silence": (0, 0.5), "PositiveTarget": (0, 0.5),
    "NegativeTarget": (0, 0.5), "DyingAbility": (0, -1.28), "IsSelected": (1.3, 1.9), "IsLocked": (0, 0.5),
    "HeavyArmor": (-1.3, 0.2), "MagicImmune": (1.3, 0.2), "DivineShield": (-1.3, 0.9),
    "HasAttackAction": (1.3, 0.9), "CanPlay": (1.3, 1.9), "IsInvalid": (0, 0.5),
}
# The rules' own card statuses with no card-view marker of their own (icons for other screens).
RULE_STATUSES = ["HiddenFromOpponent", "Taunt", "Enrage", "Initiative", "CantAttackMinion", "CantAttackPlayer",
                 "WeakenAttack", "WeakenHealth"]
GLOWS = {"CanPlay": "glow_can_play", "HasAttackAction": "glow_attack", "PositiveTarget": "glow_target_own",
         "NegativeTarget": "glow_target_enemy"}

WHITE = [1, 1, 1, 1]
INK = [0.08, 0.05, 0.03, 0.75]


def node(name, position=(0, 0, 0), components=(), children=(), scale=None, rotation=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if any(position):
        n["position"] = [round(v, 4) for v in position]
    if rotation:
        n["rotation"] = list(rotation)
    if scale is not None:
        n["scale"] = [scale, scale, 1]
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def sprite(path, order, size=None, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if size:
        c["drawMode"] = "Sliced"
        c["size"] = list(size)
    if color:
        c["color"] = color
    return c


def text(value, size, order, color=WHITE, bold=True, alignment="Center", area=None):
    c = {"type": "TextRenderer", "font": "Fonts/DejaVuSans-Bold" if bold else "Fonts/DejaVuSans",
         "fontSize": size, "text": value, "color": color, "alignment": alignment, "sortingOrder": order}
    if area:
        c["area"] = list(area)
    return c


def corner_sprite(corner, order):
    """The target marker's top-left bracket mirrored into `corner`."""
    c = sprite("Battle/Board/target_corner", order)
    if corner.endswith("Right"):
        c["flipX"] = True
    if corner.startswith("Bottom"):
        c["flipY"] = True
    return c


def number_badge(name, picture, position, value):
    """A badge with its number; the number's text is the first text below the badge."""
    return node(name, (position[0], position[1], 0), [sprite(picture, 3)], [
        node("Text", (0, -0.02, 0), [text(str(value), 0.5, 5)]),
        node("Shadow", (0.035, -0.055, 0), [text(str(value), 0.5, 4, color=INK)]),
    ], active=value is not None)


def card_face(name="CardFace", art="", rarity="Common", cost=None, attack=None, health=None, position=(0, 0),
              scale=None, order=0, statuses=(), back=None):
    """A card face as the card view draws it: the art under the frame's window, the rarity
    frame, three badges (a missing value hides its badge), then status markers, all off unless
    named. `back` draws a card back instead of the face."""
    children = []
    for status in STATUSES:
        if status in GLOWS:
            children.append(node("Glow" + status, components=[sprite("Battle/Cards/" + GLOWS[status], -1)],
                                 active=status in statuses))
    if back:
        children.append(node("Art", components=[sprite(back, 0)]))
        children.append(node("Frame", components=[{"type": "SpriteRenderer", "sortingOrder": 1}]))
    else:
        children.append(node("Art", (0, 0.4, 0), [sprite(art, 0)]))
        children.append(node("Frame", components=[sprite("Battle/Cards/frame_" + rarity.lower(), 1)]))
    children.append(number_badge("ManaCost", "Battle/Cards/badge_mana", (-1.3, 1.86), cost))
    children.append(number_badge("Attack", "Battle/Cards/badge_attack", (-1.3, -1.84), attack))
    children.append(number_badge("Health", "Battle/Cards/badge_health", (1.3, -1.84), health))
    status_nodes = []
    for status in STATUSES:
        x, y = STATUS_SPOTS[status]
        status_nodes.append(node(status, (x, y, 0), [sprite("Battle/Status/" + status, 6)], scale=0.7,
                                 active=status in statuses))
    children.append(node("Statuses", children=status_nodes))
    return node(name, (position[0], position[1], 0), [{"type": "SortGroup", "sortingOrder": order}], children,
                scale=scale)


def face_of(card, **kw):
    spell = card["health"] == 0
    return card_face(name=kw.pop("name", card["uniqueKind"]), art=card["illustration"], rarity=card["rarity"],
                     cost=card["manaCost"], attack=None if spell else card["attack"],
                     health=None if spell else card["health"], **kw)


def building(name, kind, side, position, health, state="normal", scale=0.8, order=-40):
    """A castle or tower with one child per state (only `state` active) and its health badge."""
    states = []
    for s in ("normal", "damaged", "destroyed"):
        states.append(node(s.capitalize(), components=[sprite("Battle/Castles/%s_%s_%s" % (kind, side, s), order)],
                           active=s == state))
    badge_at = (0.95, 0.35) if kind == "castle" else (0.7, 0.3)
    states.append(node("Health", (badge_at[0], badge_at[1], 0), [sprite("Battle/Cards/badge_health", order + 2)], [
        node("Text", (0, -0.02, 0), [text(str(health), 0.5, order + 4)]),
        node("Shadow", (0.035, -0.055, 0), [text(str(health), 0.5, order + 3, color=INK)]),
    ], scale=1.0))
    return node(name, (position[0], position[1], 0), [], states, scale=scale)


def camera():
    return node("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 9.6,
                                              "clearColour": [0.05, 0.05, 0.07, 1]}])


def label(name, value, position, size=0.3, color=(0.95, 0.9, 0.8, 1), order=20):
    return node(name, (position[0], position[1], 0), [text(value, size, order, color=list(color))])


# -- the board ---------------------------------------------------------------------------------

# Quarter centres (units) and the slot offsets of the table layout: two columns 1.8 apart, rows
# 2.3 apart, the second column 0.25 further from the first row; the enemy's quarters fill from
# their top row, the player's from their bottom row.
QUARTERS = {"EnemyLeft": (-2.3, 3.05), "EnemyRight": (2.3, 3.05), "OwnLeft": (-2.3, -3.05), "OwnRight": (2.3, -3.05)}
SLOTS_TOP = [(-0.9, 1.15), (0.9, 0.9), (-0.9, -1.15), (0.9, -1.4)]


def slot(quarter, index):
    qx, qy = QUARTERS[quarter]
    sx, sy = SLOTS_TOP[index]
    if quarter.startswith("Own"):
        sy = -sy
    return (qx + sx, qy + sy)


def board_scene(cards):
    by = {c["uniqueKind"]: c for c in cards}
    objects = [camera()]
    objects.append(node("Board", components=[sprite("Battle/Board/board_background", -100)]))
    objects.append(building("EnemyCastle", "castle", "enemy", (0, 6.0), 30))
    objects.append(building("EnemyTowerLeft", "tower", "enemy", (-3.6, 5.85), 0, state="destroyed"))
    objects.append(building("EnemyTowerRight", "tower", "enemy", (3.6, 5.85), 12))
    objects.append(building("OwnCastle", "castle", "own", (0, -8.35), 30))
    objects.append(building("OwnTowerLeft", "tower", "own", (-3.6, -8.15), 15))
    objects.append(building("OwnTowerRight", "tower", "own", (3.6, -8.15), 6, state="damaged"))
    table = [
        ("EnemyLeft", 0, "c15_iron_juggernaut", ()), ("EnemyLeft", 1, "c19_bone_collector", ()),
        ("EnemyRight", 0, "c10_spellward_golem", ("MagicImmune",)),
        ("OwnLeft", 0, "c01_shield_maiden", ("DivineShield", "HasAttackAction")),
        ("OwnLeft", 1, "c05_wolf_caller", ("HasAttackAction",)),
        ("OwnRight", 0, "c14_time_warden", ()), ("OwnRight", 1, "t01_wolf", ("HasAttackAction",)),
    ]
    for i, (quarter, index, kind, statuses) in enumerate(table):
        objects.append(face_of(by[kind], name="Table" + quarter + str(index), position=slot(quarter, index),
                               scale=0.5, order=10 + i, statuses=statuses))
    # markers: where a dragged card may go, which enemy card it may hit, and the aimed tower
    objects.append(node("SlotOwn", slot("OwnRight", 2) + (0,), [sprite("Battle/Board/slot_own", 5)]))
    objects.append(node("SlotEnemy", slot("EnemyLeft", 0) + (0,), [sprite("Battle/Board/slot_enemy", 30)]))
    corners = []
    for name, (x, y) in (("TopLeft", (-0.85, 1.05)), ("TopRight", (0.85, 1.05)),
                         ("BottomRight", (0.85, -0.25)), ("BottomLeft", (-0.85, -0.25))):
        # above the tower (-40), under its health badge (-38)
        corners.append(node(name, (x, y, 0), [corner_sprite(name, -39)]))
    objects.append(node("TargetMarker", (3.6, 6.55, 0), children=corners))
    # the player's hand: a fan along the bottom edge
    hand = ["s03_firebolt", "c09_duelist", "s10_scales_of_balance", "c20_rampart_archer"]
    for i, kind in enumerate(hand):
        x = -2.7 + i * 1.8
        rot = (1.5 - i) * 5
        objects.append(face_of(by[kind], name="Hand%d" % i, position=(x, -8.7 - abs(1.5 - i) * 0.12), scale=0.6,
                               order=50 + i, statuses=("CanPlay",) if i < 3 else ()))
        objects[-1]["rotation"] = [0, 0, rot]
    # the opponent's hand: backs peeking from the top edge
    for i in range(4):
        objects.append(card_face(name="EnemyHand%d" % i, back="Battle/Cards/card_back_enemy",
                                 position=(-1.95 + i * 1.3, 9.3), scale=0.4, order=50 + i))
        objects[-1]["rotation"] = [0, 0, 180 + (1.5 - i) * 4]
    # mana: six of ten crystals full, down the right edge of the player's half
    crystals = [node("Crystal%d" % i, (0, -i * 0.48, 0),
                     [sprite("Battle/Cards/badge_mana" if i < 6 else "Battle/Cards/badge_mana_empty", 20)], scale=0.5)
                for i in range(10)]
    objects.append(node("ManaCrystals", (4.92, -0.75, 0), children=crystals))
    objects.append(node("ManaText", (4.92, -5.7, 0), [text("6/10", 0.32, 21)]))
    # the opponent greets
    objects.append(node("EmoteEnemy", (1.5, 8.2, 0), [sprite("Battle/Emotes/bubble_enemy", 60)], [
        node("Picture", (0, -0.12, 0), [sprite("Battle/Emotes/emote_hello", 61)], scale=0.95)], scale=0.8))
    return {"objects": objects}


# -- the gallery -------------------------------------------------------------------------------


def gallery_scene(cards):
    by_rarity = {}
    for c in cards:
        if c["health"] > 0 and c.get("obtainableInGame"):
            by_rarity.setdefault(c["rarity"], c)
    rarities = [r for r in ("Common", "Uncommon", "Rare", "Epic", "Legendary") if r in by_rarity]
    objects = [camera()]
    objects[0]["components"][0]["clearColour"] = [0.1, 0.09, 0.12, 1]
    objects.append(node("Backdrop", components=[sprite("Battle/Board/board_background", -100,
                                                       color=[0.45, 0.45, 0.5, 1])]))
    objects.append(label("Title", "Card faces", (0, 8.9), size=0.55))
    spots = [(-3.6, 5.3), (0, 5.3), (3.6, 5.3), (-3.6, -0.1), (0, -0.1), (3.6, -0.1)]
    faces = [(r, by_rarity[r]) for r in rarities]
    spell = next(c for c in cards if c["health"] == 0 and c["rarity"] == "Rare")
    i = 0
    for rarity, card in faces:
        x, y = spots[i]
        objects.append(face_of(card, name="Face" + rarity, position=(x, y), scale=0.95, order=i))
        objects.append(label("Label" + rarity, rarity, (x, y - 2.45)))
        i += 1
    x, y = spots[i]
    objects.append(face_of(spell, name="FaceSpell", position=(x, y), scale=0.95, order=i))
    objects.append(label("LabelSpell", "Spell", (x, y - 2.45)))
    i += 1
    x, y = spots[i]
    objects.append(card_face(name="BackOwn", back="Battle/Cards/card_back_own", position=(x - 0.6, y + 0.3),
                             scale=0.75, order=i))
    objects.append(card_face(name="BackEnemy", back="Battle/Cards/card_back_enemy", position=(x + 0.4, y - 0.3),
                             scale=0.75, order=i + 1))
    objects.append(label("LabelBacks", "Backs", (x, y - 2.45)))
    icons = []
    for k, status in enumerate(STATUSES + RULE_STATUSES):
        col, row = k % 8, k // 8
        icons.append(node(status, (-4.55 + col * 1.3, -3.55 - row * 1.3, 0), [sprite("Battle/Status/" + status, 10)],
                          [node("Label", (0, -0.5, 0), [text(status, 0.14, 11, color=[0.95, 0.9, 0.8, 1])])],
                          scale=0.9))
    objects.append(node("StatusIcons", children=icons))
    # a row of small cards: every card of the set at hand size would not fit; a sample of six
    sample = [c for c in cards if c["uniqueKind"] in ("s01_leaf_storm", "c03_flame_archer", "c18_plague_bringer",
                                                       "s06_hush", "t03_bog_toad", "c12_banner_bearer")]
    for k, c in enumerate(sample):
        objects.append(face_of(c, name="Small" + c["uniqueKind"], position=(-4.5 + k * 1.8, -8.2), scale=0.5,
                               order=20 + k))
    return {"objects": objects}


def effects_scene():
    """The particle textures, emotes in their bubbles and the markers, laid out for a look."""
    objects = [camera()]
    objects.append(node("Backdrop", components=[sprite("Battle/Board/board_background", -100,
                                                       color=[0.35, 0.35, 0.4, 1])]))
    objects.append(label("Title", "Effects and emotes", (0, 8.9), size=0.55))
    effects = ["projectile", "explosion", "hex", "face_damage", "spark", "smoke"]
    for k, kind in enumerate(effects):
        x, y = -3.6 + (k % 3) * 3.6, 6.2 - (k // 3) * 3.0
        objects.append(node("Effect_" + kind, (x, y, 0), [sprite("Battle/Particles/" + kind, 10)], scale=1.5))
        objects.append(label("Label_" + kind, kind, (x, y - 1.4), size=0.28))
    emotes = ["emote_hello", "emote_well_played", "emote_wow", "emote_oops", "emote_threaten", "emote_thanks"]
    for k, kind in enumerate(emotes):
        own = k < 3
        x, y = -3.6 + (k % 3) * 3.6, -0.4 - (k // 3) * 3.2
        objects.append(node("Emote_" + kind, (x, y, 0),
                            [sprite("Battle/Emotes/bubble_own" if own else "Battle/Emotes/bubble_enemy", 10)], [
            node("Picture", (0, 0.12 if own else -0.12, 0), [sprite("Battle/Emotes/" + kind, 11)], scale=0.95),
            label("Label", kind, (0, -1.35), size=0.26)]))
    objects.append(node("SlotOwn", (-3.2, -7.4, 0), [sprite("Battle/Board/slot_own", 10)]))
    objects.append(node("SlotEnemy", (-1.0, -7.4, 0), [sprite("Battle/Board/slot_enemy", 10)]))
    corners = []
    for name, (x, y) in (("TopLeft", (-0.8, 0.8)), ("TopRight", (0.8, 0.8)), ("BottomRight", (0.8, -0.8)),
                         ("BottomLeft", (-0.8, -0.8))):
        corners.append(node(name, (x, y, 0), [corner_sprite(name, 10)]))
    objects.append(node("TargetMarker", (1.4, -7.4, 0), children=corners))
    crystals = [node("Crystal%d" % i, ((i % 2) * 0.6, -(i // 2) * 0.6, 0),
                     [sprite("Battle/Cards/badge_mana" if i < 3 else "Battle/Cards/badge_mana_empty", 10)], scale=0.6)
                for i in range(6)]
    objects.append(node("ManaCrystals", (3.4, -6.6, 0), children=crystals))
    return {"objects": objects}


# -- the battle scene ---------------------------------------------------------------------------

CARD_SIZE = (3.2, 4.4)  # the frame's picture at 100 pixels per unit


def view_badge(name, picture, position, component=None, order=3):
    """A number badge of a view: its number is the first text below it (no shadow: a view
    rewrites only that one)."""
    components = [sprite(picture, order)]
    if component:
        components.append({"type": component})
    return node(name, (position[0], position[1], 0), components, [
        node("Text", (0, -0.02, 0), [text("0", 0.5, order + 2)])])


def view_face(name, illustration, active=True):
    """One face of the card view: a CardView over the face's art, frame and badges, a status
    marker per status (icon, and the glow behind for the four that glow), the tap collider."""
    children = []
    markers = []
    for status in STATUSES:
        if status in GLOWS:
            children.append(node("Glow" + status, components=[sprite("Battle/Cards/" + GLOWS[status], -1)],
                                 active=False))
            markers.append({"type": "CardStatusWidget", "status": status, "widget": "Glow" + status})
    children.append(node("Art", (0, 0.4, 0), [sprite("", 0)]))
    children.append(node("Frame", components=[sprite("Battle/Cards/frame_common", 1)]))
    children.append(view_badge("ManaCost", "Battle/Cards/badge_mana", (-1.3, 1.86)))
    children.append(view_badge("Attack", "Battle/Cards/badge_attack", (-1.3, -1.84)))
    children.append(view_badge("Health", "Battle/Cards/badge_health", (1.3, -1.84)))
    icons = []
    for status in STATUSES:
        x, y = STATUS_SPOTS[status]
        icons.append(node(status, (x, y, 0), [sprite("Battle/Status/" + status, 6)], scale=0.7, active=False))
        markers.append({"type": "CardStatusWidget", "status": status, "widget": "Statuses/" + status})
    children.append(node("Statuses", children=icons))
    view = {"type": "CardView", "art": "Art", "border": "Frame", "attackPoints": "Attack", "healthPoints": "Health",
            "manaCost": "ManaCost", "backSprite": "Battle/Cards/card_back_enemy", "illustration": illustration,
            "rarityBorder": [{"rarity": r, "border": "Battle/Cards/frame_" + r.lower()}
                             for r in ("Common", "Uncommon", "Rare", "Epic", "Legendary")],
            "defaultBorder": "Battle/Cards/frame_common"}
    components = [view, {"type": "BoxCollider2D", "size": list(CARD_SIZE)}] + markers
    return node(name, components=components, children=children, active=active)


def card_view_prefab():
    return node("CardView", components=[{"type": "SortGroup", "sortingOrder": 0},
                                        {"type": "CardUI", "boardView": "BoardFace", "handView": "HandFace"}],
                children=[view_face("BoardFace", "Board", active=False), view_face("HandFace", "Hand")])


def building_view(name, kind, side, position, view, scale=0.8, order=-40, label=None, badge_at=None):
    """A castle or tower bound to its entity: the view, an animator that shows the destroyed
    picture and tints a target, the building's picture and its health badge (beside its foot
    unless `badge_at` says where)."""
    picture = "Battle/Castles/%s_%s_%s" % (kind, side, "%s")
    animator = {"type": "Animator", "target": "Picture", "sprite": picture % "normal",
                "rules": [{"parameter": "isDestroyed", "sprite": picture % "destroyed"},
                          {"parameter": "isTarget", "useTint": True, "tint": [1, 0.72, 0.62, 1]}]}
    if badge_at is None:
        badge_at = (0.95, 0.35) if kind == "castle" else (0.7, 0.3)
    view_component = {"type": view, "healthPoints": "Health"}
    children = [node("Picture", components=[sprite(picture % "normal", order)]),
                view_badge("Health", "Battle/Cards/badge_health", badge_at, "HealthPointsUI", order + 2)]
    components = [view_component, animator]
    if label:
        children.append(node("Name", (label[0], label[1], 0),
                             [text("", 0.34, order + 5, color=[0.98, 0.93, 0.8, 1])]))
        components.append({"type": "NameCustomization", "nameLabel": "Name"})
    # the collider covers the building's picture (pivot near its foot)
    size = (3.2, 3.2) if kind == "castle" else (2.2, 2.8)
    components.append({"type": "BoxCollider2D", "size": list(size), "offset": [0, size[1] * 0.38]})
    return node(name, (position[0], position[1], 0), components, children, scale=scale)


def side_panel(name, side, y_sign):
    own = side == "own"
    castle_y, tower_y = (-8.35, -8.15) if own else (6.0, 5.85)
    quarter_y = -3.05 if own else 3.05
    corners = ("BottomLeft", "BottomRight") if own else ("TopLeft", "TopRight")
    # the player's hand fans out over the foot of their castle and the inner side of their left
    # tower: the castle's badge and name sit above its roof, the left tower's badge on its outer side
    hero = building_view("Hero", "castle", side, (0, castle_y), "BattleHeroUI",
                         label=(-2.0, 2.45) if own else (-2.45, 2.25), badge_at=(0.9, 2.45) if own else None)
    # the player's emotes pop up beside the castle's top; the bubbles' spawn halves their scale
    hero["children"].append(node("EmoteSpawn", (1.9, 2.6 if own else 2.75, 0), scale=0.5))
    hero["components"].append({"type": "EmoteComponent", "spawnPoint": "EmoteSpawn",
                               "emoteTemplate": "prefabs/Battle/Hud/EmoteBubble" + ("Own" if own else "Enemy")})
    if own:
        hero["components"].append({"type": "EmoteCustomization", "emote": "../EmotePanel"})
    children = [
        hero,
        building_view("Tower Left", "tower", side, (-3.6, tower_y), "BattleTowerUI",
                      badge_at=(-0.7, 0.3) if own else None),
        building_view("Tower Right", "tower", side, (3.6, tower_y), "BattleTowerUI"),
    ]
    for quarter, x, corner in (("TableLeft", -2.3, corners[0]), ("TableRight", 2.3, corners[1])):
        children.append(node(quarter, (x, quarter_y, 0), [
            {"type": "TableQuarterUI", "firstCardPosition": corner, "CardHorizontalSpacingConstant": 0.9,
             "CardVerticalSpacingConstant": 1.15, "CardVerticalSpacingConstant2": 0.25, "CardScaleConstant": 0.5},
            {"type": "BoxCollider2D", "size": [3.8, 4.8]}]))
    children.append(make_hud_layouts.mana_panel(side))
    children += [make_hud_layouts.emote_panel()] if own else make_hud_layouts.mute_panel()
    return node(name, components=[{"type": "PlayerUI"}], children=children)


def match_scene():
    objects = [camera()]
    objects[0]["components"][0]["isMain"] = True
    objects.append(node("Taps", components=[{"type": "TapController"}, {"type": "CursorManager"}]))
    objects.append(node("Board", components=[sprite("Battle/Board/board_background", -100)]))
    # the glow that drifts along the river on the side whose turn it is
    for name, side, y, colour in (("GlowWavePlayer", 1, -0.55, [1, 0.78, 0.4, 0]),
                                  ("GlowWaveOpponent", 2, 0.55, [0.55, 0.75, 1, 0])):
        glow = sprite("Battle/Particles/spark", -90, color=colour)
        objects.append(node(name, (-5.4, y, 0), [glow, {"type": "GlowWave", "side": side}], scale=None))
        objects[-1]["scale"] = [3.2, 0.7, 1]
    hands = [
        node("PlayerHand", (0, -7.95, 0), [{"type": "HandUI", "RotationConstant": 4, "CardSpacingFromCenterConstant": 1.3,
                                           "CardVerticalOffsetConstant": -0.1, "CardScaleConstant": 0.6}]),
        node("OpponentHand", (0, 9.35, 0), [{"type": "HandUI", "RotationConstant": 4,
                                             "CardSpacingFromCenterConstant": 1.05, "CardVerticalOffsetConstant": -0.08,
                                             "CardScaleConstant": 0.4}], rotation=(0, 0, 180)),
    ]
    board = node("BoardUI", components=[{"type": "BoardUI", "cardTemplate": "prefabs/Battle/CardView",
                                         "player1HandUI": "PlayerHand", "player2HandUI": "OpponentHand"}],
                 children=[side_panel("PlayerUI", "own", -1), side_panel("OpponentUI", "enemy", 1)] + hands)
    objects.append(board)
    objects += make_hud_layouts.scene_objects()
    objects.append(make_hud_layouts.windows())
    return {"objects": objects}


def slot_pointer_prefab():
    """The marker on an empty slot a dragged card would reach: four brackets the program moves,
    scales and tints (green own side, red the other)."""
    corners = []
    for name, corner in (("top_left", "TopLeft"), ("top_right", "TopRight"), ("bottom_left", "BottomLeft"),
                         ("bottom_right", "BottomRight")):
        corners.append(node(name, children=[node("bracket", components=[corner_sprite(corner, 30)], scale=0.25)]))
    root = node("SlotPointer", components=[{"type": "TargetingPointUI", "pointSprite": "Battle/Board/target_corner",
                                            "areaSprite": "Battle/Board/target_corner"}], children=corners, scale=3.5)
    return root


def can_place_card_prefab():
    """Where the dragged creature would stand in the quarter under the pointer (sized to the slot's card)."""
    return node("CanPlaceCard", children=[node("Glow", components=[sprite("Battle/Board/slot_own", 5)], scale=1.8)])


def write(rel, doc):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        # scenes are large and read by the program only: compact; prefabs stay readable
        json.dump(doc, f, indent=None if rel.startswith("scenes/") else 2, separators=(",", ":") if rel.startswith("scenes/") else None)
        f.write("\n")


def main():
    with open(CARDS) as f:
        cards = json.load(f)
    write("prefabs/Battle/CardFace.json", card_face(cost=0, attack=0, health=0))
    write("prefabs/Battle/HeroCastle.json", building("HeroCastle", "castle", "own", (0, 0), 30))
    write("prefabs/Battle/Tower.json", building("Tower", "tower", "own", (0, 0), 15))
    write("scenes/BattleBoardArt.json", board_scene(cards))
    write("scenes/CardGallery.json", gallery_scene(cards))
    write("scenes/BattleEffectsArt.json", effects_scene())
    write("prefabs/Battle/CardView.json", card_view_prefab())
    write("prefabs/Battle/SlotPointer.json", slot_pointer_prefab())
    write("prefabs/Battle/CanPlaceCard.json", can_place_card_prefab())
    write("scenes/StandardMatchVertical.json", match_scene())


if __name__ == "__main__":
    main()
