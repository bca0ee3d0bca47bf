#!/usr/bin/env python3
"""Writes the item, growth and meta tables of the sample content pack.

Run from anywhere: python3 scripts/gen_item_meta_tables.py
The output under assets/data/ is committed; the game never runs this script.
Lotto rows are made for every lotto id that the level, mob and reactor tables
name, so rerun it after changing those tables.
"""
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "assets", "data")


def write(name, rows):
    with open(os.path.join(DATA, name), "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join(json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows))
        f.write("\n]\n")


def load(name):
    try:
        with open(os.path.join(DATA, name), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return []


# ---------------------------------------------------------------- items
POSITIONS = ["Blade", "Crest", "Mantle", "Girdle", "Treads", "Band"]
COLOURS = ["Plain", "Verdant", "Tidal", "Dusk", "Ember"]
SERIES = {
    # (profession, first id, variants): equipment id = first + position * 100 + variant
    "Ashguard": (0, 10000, [10, 11, 12, 13, 14, 20, 21, 22, 23, 24]),
    "Veilrunner": (1, 12000, [10, 11, 12, 13, 14]),
    "Thornwake": (2, 13000, [10, 11, 12, 13, 14, 20, 21, 22, 23, 24]),
}
ARCHER_POSITIONS = ["Longbow", "Hood", "Jerkin", "Sash", "Striders", "Signet"]


def equipment_row(series, prof, item_id, position, variant):
    colour = variant % 10 if variant != 64 else 4
    tier = variant // 10  # 1 first tier, 2 second tier, 6 the Mars pieces
    level = {1: (1, 1, 1, 5, 10)[colour], 2: 20 + 5 * colour, 6: 1}[tier]
    power = (colour + 1) * (tier if tier < 6 else 3)
    noun = (ARCHER_POSITIONS if prof == 2 else POSITIONS)[position]
    atk = (12 if position == 0 else 3) * power
    dfn = (2 if position == 0 else 6) * power
    hp = (20 if position in (2, 3) else 10) * power
    crt = power if position in (0, 5) else 0
    return {
        "id": item_id, "icon": item_id, "name": f"{COLOURS[colour]} {series} {noun}",
        "desc": f"A {COLOURS[colour].lower()} piece of the {series} set.",
        "color": colour, "level": level, "gold": 40 + 60 * colour, "refineGold": 100 + 150 * colour,
        "refineCfg": 1 + colour, "stack": 1, "shareable": 1, "prof": prof, "type": position,
        "refineId": 1 + position, "strenthenIndex": 40 + 30 * colour,
        "atk": atk, "def": dfn, "hp": hp, "crtRate": crt,
        "refineAtk": atk * 2, "refineDef": dfn * 2, "refineHp": hp * 2,
        "strengthenAtk": max(1, atk // 5), "strengthenDef": max(1, dfn // 5), "strengthenHp": max(1, hp // 5),
    }


def other_item(item_id, name, desc, type_, stack, icon=None, colour=0, gold=0):
    return {"id": item_id, "icon": icon if icon is not None else item_id, "name": name, "desc": desc,
            "color": colour, "level": 1, "gold": gold, "refineGold": 0, "refineCfg": 0, "stack": stack,
            "shareable": 1, "prof": 0, "type": type_, "refineId": 1, "strenthenIndex": 0,
            "atk": 0, "def": 0, "hp": 0, "crtRate": 0}


def items():
    rows = []
    for series, (prof, base, variants) in SERIES.items():
        for position in range(6):
            for v in variants:
                rows.append(equipment_row(series, prof, base + position * 100 + v, position, v))
    # The two pieces of the "Mars" gift pack.
    rows.append(equipment_row("Marsfire", 0, 10064, 0, 64))
    rows.append(equipment_row("Marsfire", 0, 10164, 1, 64))
    rows += [
        other_item(2000, "Gold", "Coins of the realm.", 99, 99999),
        other_item(2100, "Faint Soul", "A wisp of soul.", 98, 999),
        other_item(2101, "Bright Soul", "A glowing soul.", 98, 999, colour=2),
        other_item(2110, "Raw Iron", "Unworked iron.", 98, 999, gold=10),
        other_item(2111, "Star Iron", "Iron that fell from the sky.", 98, 999, colour=2, gold=25),
        other_item(2200, "Roast Haunch", "Restores health at once.", 98, 1),
        other_item(2210, "Spring Water", "Restores spirit at once.", 98, 1),
        # The draught is never sold: its card offers more draughts for diamonds instead.
        other_item(20001, "Healing Draught", "Restores health in battle.", 10, 99, colour=1),
        other_item(20002, "Signal Horn", "Calls an ally to the fight.", 11, 99, colour=2),
        other_item(21002, "Starshard", "Trains pets and buys upgrades.", 12, 9999, colour=1),
        other_item(21010, "Forge Ember", "Needed for major slot blessings.", 12, 999, colour=2),
        other_item(21011, "Runestone", "Needed for major slot blessings.", 12, 999, colour=3),
    ]
    for base, what in ((20101, "health"), (20111, "health"), (20121, "health")):
        for k in range(3):
            rows.append(other_item(base + k, f"Berry {base - 20100 + k}", f"Restores a little {what}.", 98, 1))
    for k, amount in enumerate((10, 20, 50)):
        rows.append(other_item(20131 + k, f"Dewdrop {amount}", "Restores a little spirit.", 98, 1))
    rows += [
        other_item(99994, "Glimmer", "Only shines.", 99, 1),
        other_item(99995, "Dust", "Only sparkles.", 99, 1),
        other_item(99996, "Gold Heap", "A heap of gold.", 99, 99999),
        other_item(99997, "Gold Pouch", "A pouch of gold.", 99, 99999),
        other_item(99998, "Gold Coins", "A few gold coins.", 99, 99999),
        other_item(99999, "Crystal", "A rare crystal.", 99, 99999),
    ]
    rows.sort(key=lambda r: r["id"])
    return rows


def profs():
    rows = []
    for prof, (atk, dfn, hp, sp, crt) in ((0, (30, 18, 420, 100, 5)), (2, (36, 12, 360, 110, 8))):
        for level in range(1, 51):
            rows.append({"prof": prof, "level": level, "exp": 80 + 30 * level * level,
                         "atk": atk + level * (atk // 4), "def": dfn + level * (dfn // 4),
                         "hp": hp + level * (hp // 8), "sp": sp + level * 2, "crtRate": crt + level // 5})
    return rows


# The names of the pet skills in skill.json follow these.
PETS = ["Brindle", "Mossback", "Quillon", "Emberkit", "Frostnib", "Tallowmoth", "Skerry", "Gloamfox", "Auric"]


def pets():
    rows = []
    unlock = [  # (unlockType, unlockLevel, unlockGold, unlockDiamond, unlockDiamond1)
        (0, 0, 0, 0, 0), (2, 3, 5000, 80, 0), (2, 6, 12000, 120, 0), (1, 10, 0, 300, 150),
        (3, 15, 0, 400, 200), (1, 20, 0, 500, 250), (5, 25, 0, 600, 0), (4, 0, 0, 0, 0), (4, 0, 0, 0, 0)]
    for i, name in enumerate(PETS):
        kind, level, gold, dia, dia1 = unlock[i]
        row = {"id": i, "name": name, "sprite": "pet" + str(i), "scale": round(0.8 + 0.05 * i, 2),
               "skillId": 80001 + 100 * i, "atk": 20 + 6 * i, "def": 12 + 4 * i, "hp": 150 + 40 * i,
               "diamond": 60 + 10 * i, "itemId": 21002, "color": min(4, i // 2), "icon": i}
        for k in range(1, 20):
            row["itemNum" + str(k)] = 10 * k + 5 * i
        for k in range(1, 20):
            row["gold" + str(k)] = 500 * k + 200 * i
        row.update({"unlockDiamond": dia, "unlockDiamond1": dia1, "unlockLevel": level, "unlockType": kind,
                    "unlockGold": gold, "unlockLevelName": f"Chapter {1 + level // 10} stage {level % 10 or 10}" if level else ""})
        rows.append(row)
    return rows


def pet_train_factors():
    return [{"level": level, "factor": 100 + 25 * (level - 1)} for level in range(1, 21)]


def refines():
    rows = []
    for index in range(1, 6):
        row = {"index": index, "diamond": 8 * index}
        for n in range(11):
            row["exp" + str(n)] = (10 + 10 * n) * index
        rows.append(row)
    return rows


def refine_factors():
    rows = []
    for colour in range(5):
        row = {"color": colour}
        for n in range(1, 11):
            row["factor" + str(n)] = n * (10 + 5 * colour)
        rows.append(row)
    return rows


def refine_crits():
    rows = []
    for refine_id in range(1, 7):
        row = {"refineId": refine_id}
        for k, level in enumerate((2, 4, 6, 8, 10)):
            star = (refine_id + k - 1) % 4 + 1
            row["star" + str(level)] = star
            row["num" + str(level)] = {1: 15, 2: 10, 3: 80, 4: 2}[star] * (k + 1)
        rows.append(row)
    return rows


def slot_blesses():
    rows = []
    for t in range(6):
        for level in range(1, 51):
            rows.append({"type": t, "level": level, "atk": (4 if t == 0 else 1) * level,
                         "def": (1 if t == 0 else 3) * level, "hp": 12 * level})
    return rows


def slot_bless_materials():
    rows = []
    for level in range(1, 51):
        major = level in (11, 21, 31, 41)
        tier = (level - 1) // 10
        rows.append({"level": level, "gold": 0 if major else 300 + 150 * level,
                     "itemId1": 21010 if major else 0, "itemNum1": 5 * tier if major else 0,
                     "itemId2": 21011 if major and tier >= 2 else 0, "itemNum2": 2 * tier if major and tier >= 2 else 0,
                     "unlockLv": 10 * tier if major else 0})
    return rows


# ---------------------------------------------------------------- meta
def shops():
    rows = []

    def add(i, name, detail, diamond_cost=0, money_cost=0, money=0, diamond=0, goods="", discount=0):
        rows.append({"id": i, "diamondCost": diamond_cost, "moneyCost": money_cost, "name": name, "detail": detail,
                     "money": money, "diamond": diamond, "items": goods, "discount": discount})

    add(4, "Second Wind", "Rise again where you fell.", diamond_cost=10)
    add(40001, "Full Stamina", "Energy back to the brim.", diamond_cost=20)
    add(50009, "Warden's Favour", "The VIP pack: more spirit, a new look.", diamond_cost=300, discount=50)
    add(50010, "Marsfire Arms", "A blazing blade and crest, plus the fourth skill.", diamond_cost=500,
        goods="10064,1|10164,1", discount=40)
    add(50011, "Beast Tamer", "Two rare pets and Starshards.", diamond_cost=400, goods="21002,500", discount=40)
    add(50012, "Forgemaster", "Starshards, draughts and gold.", diamond_cost=200, money=0,
        goods="21002,2000|20001,15", discount=30)
    add(60001, "Brighter Notice", "Raise the colour of a daily quest.", diamond_cost=5)
    for k in range(5):
        add(60002 + k, f"Perfect Temper {k + 1}", "Bless an item to the maximum.", diamond_cost=30 + 20 * k)
    add(60007, "Arena Tickets", "Five more arena challenges.", diamond_cost=20)
    for k in range(9):
        add(60008 + k, f"Instant Training: {PETS[k]}", "Train a pet to the maximum.", diamond_cost=50 + 10 * k)
    for k in range(7):
        add(70001 + k, f"Pet Pact {k + 1}", "Unlock a pet at once.", diamond_cost=100 + 50 * k)
    for k, cost in enumerate((15, 20, 25, 30)):  # the revive view shows 15 + 5 per battle buff ticked
        add(80001 + k, f"Revival {k + 1}", "Return to the fight.", diamond_cost=cost)
    add(80005, "Battle Hymn", "A blessing for the next battle.", diamond_cost=20)
    add(90001, "Skill Mastery", "A skill chain to its maximum.", diamond_cost=100)
    add(90002, "Skill Study", "One skill level higher.", money_cost=1000)
    add(90003, "Draught Crate", "Ten healing draughts.", diamond_cost=30, goods="20001,10")
    add(90004, "Starshard Chest", "5000 Starshards.", diamond_cost=50, goods="21002,5000")
    add(90005, "Larger Pack", "32 more bag slots.", diamond_cost=50)
    for k in range(5):
        add(91001 + k, f"Traveller's Offer {k + 1}", "The equipment shown while loading.", diamond_cost=60 + 20 * k)
    return rows


def lotto_row(i, kind, entries):
    row = {"id": i, "type": kind}
    for n, (item, num, chance) in enumerate(entries):
        row["itemId" + str(n)] = item
        row["itemNum" + str(n)] = num
        row["itemChance" + str(n)] = chance
    return row


def equipment_ids(prof=None, max_colour=4):
    out = []
    for _series, (p, base, variants) in SERIES.items():
        if prof is not None and p != prof:
            continue
        for position in range(6):
            for v in variants:
                if v % 10 <= max_colour:
                    out.append(base + position * 100 + v)
    return out


def lottos(level_rewards, cards_free, cards_diamond, drops):
    rows = []
    eq_low = [i for i in equipment_ids(0, 1) if (i % 100) < 20]
    for lid in sorted(level_rewards):
        k = lid % 50
        # First-clear rewards go into the bag: no gold pickups here.
        rows.append(lotto_row(lid, 0, [(21002, 10 + k, 101), (20001, 1, 60),
                                       (eq_low[k % len(eq_low)], 1, 30), (2101, 1, 15)]))
    for lid in sorted(cards_free):
        k = lid % 50
        rows.append(lotto_row(lid, 1, [(99998, 300 + 10 * k, 40), (21002, 20, 25), (20001, 2, 20),
                                       (eq_low[(k + 3) % len(eq_low)], 1, 10), (2101, 1, 5)]))
    eq_mid = [i for i in equipment_ids(None, 3) if i % 10 >= 2]
    for lid in sorted(cards_diamond):
        k = lid % 50
        rows.append(lotto_row(lid, 1, [(99998, 1000 + 50 * k, 30), (21002, 80, 25), (20001, 5, 20),
                                       (eq_mid[k % len(eq_mid)], 1, 15), (99999, 20, 10)]))
    for lid in sorted(drops):
        k = lid % 40
        rows.append(lotto_row(lid, 0, [(99998, 15 + k, 80), (2200, 1, 12), (2210, 1, 10),
                                       (20101 + k % 3, 1, 8), (eq_low[k % len(eq_low)], 1, 4)]))
    # The Zava'r Irar chest.
    rows.append(lotto_row(7001, 0, [(21002, 300, 101), (20001, 5, 101), (2101, 3, 101), (21010, 2, 50)]))
    return rows


def referenced_lotto_ids():
    """Lotto ids named by the level, mob and reactor tables (when present)."""
    rewards, free, diamond, drops = set(), set(), set(), set()

    def ints(value):
        if isinstance(value, int):
            return [value]
        if isinstance(value, str):
            return [int(p) for p in re.split(r"[|,]", value) if re.fullmatch(r"-?\d+", p.strip() or "x")]
        return []

    def walk(node, out_by_key):
        if isinstance(node, dict):
            for key, value in node.items():
                target = out_by_key(key)
                if target is not None:
                    target.update(i for i in ints(value) if i > 0)
                walk(value, out_by_key)
        elif isinstance(node, list):
            for v in node:
                walk(v, out_by_key)

    def level_keys(key):
        return {"lottoId": rewards, "cardLotto0": free, "cardLotto1": diamond}.get(key)

    def drop_keys(key):
        return drops if re.fullmatch(r"lottoId\d*", key) else None

    walk(load("level.json"), level_keys)
    walk(load("mob.json"), drop_keys)
    walk(load("reactor.json"), drop_keys)
    return rewards, free, diamond, drops


def daily_gifts():
    rows = []
    for day in range(14):
        if day % 7 == 6:
            rows.append({"id": day, "itemId": 99999, "num": 20 + 10 * (day // 7)})
        else:
            rows.append({"id": day, "itemId": 2000, "num": 1000 + 500 * day})
    return rows


def guide_row(i, kind, next_id, content, hand=0, rect=(0, 0, 120, 80), intro=1, scene=2, delay=0):
    x, y, w, h = rect
    return {"id": i, "type": kind, "handType": hand, "posX": x, "posY": y, "width": w, "height": h,
            "nextId": next_id, "introPos": intro, "content": content, "scene": scene, "isDelay": delay}


def talk(text, side="left", portrait="Sefa"):
    return f"{text}|{portrait}|{side}|{portrait.lower()}|1"


def guides():
    rows = [
        # Battle steps of the tutorial level.
        # The pad comes in first, then the attack button (step 11, the one step that brings it in).
        guide_row(1, 0, 11, talk("Drag the pad to walk. Meet the first raider!"), hand=1, rect=(-300, -150, 160, 160), scene=1),
        guide_row(2, 0, 0, talk("Your skill is ready. Unleash it!"), hand=0, rect=(230, -100, 90, 90), scene=1),
        guide_row(11, 0, 12, talk("Tap the sword to strike; tap again to chain a combo."), hand=0, rect=(320, -170, 110, 110), scene=1),
        guide_row(12, 0, 0, talk("Well done. Press on through the gate.", "right", "Orin"), hand=-1, intro=1, scene=1),
        guide_row(21, 0, 0, talk("Call your pet with the paw button."), hand=0, rect=(150, -170, 80, 80), scene=1),
        guide_row(43, 0, 0, talk("Skills cost spirit. Watch the blue bar."), hand=-1, scene=1, delay=1),
        # First visit of the menu.
        guide_row(22, 1, 23, talk("Welcome to the Hollow Keep, wanderer."), hand=-1, intro=1),
        guide_row(23, 2, 24, talk("Open the map to choose your next battle.", "right", "Orin"), hand=0, rect=(250, -120, 140, 100)),
        guide_row(24, 3, 0, talk("Pick the first stage and fight!"), hand=0, rect=(-200, 20, 120, 120)),
        # Equipment after the first victory.
        # The first win's equip guide: a word first (any tap goes on), then the hub's hero tab
        # (200, 32), the crest in the hero panel's bag and the card's wear button; the game finds
        # the last three where they are drawn.
        guide_row(101, 1, 102, talk("You found armour. Let's wear it."), hand=-1),
        guide_row(102, 2, 103, talk("Open the hero's pack."), hand=0, rect=(-200, -238, 120, 52)),
        guide_row(103, 2, 104, talk("Tap the crest to see it."), hand=0, rect=(0, 0, 80, 80)),
        guide_row(104, 3, 0, talk("Now tap Wear."), hand=0, rect=(120, -80, 120, 60)),
        # Skills.
        guide_row(201, 1, 202, talk("Your skills can grow stronger.", "right", "Orin"), hand=0, rect=(-170, -190, 90, 90)),
        guide_row(202, 2, 203, talk("Choose a skill to study."), hand=0, rect=(-150, 60, 100, 100)),
        guide_row(203, 3, 0, talk("Tap Upgrade to learn its next rank."), hand=0, rect=(200, -150, 120, 60)),
        # Pets.
        guide_row(301, 1, 302, talk("A companion awaits in the kennel."), hand=0, rect=(-90, -190, 90, 90)),
        guide_row(302, 2, 303, talk("Pick your first pet."), hand=0, rect=(-260, 100, 90, 90)),
        guide_row(303, 3, 0, talk("Send it into battle."), hand=0, rect=(180, -160, 120, 60)),
        # Arena.
        guide_row(401, 1, 402, talk("The arena is open. Test your strength!", "right", "Orin"), hand=0, rect=(250, 160, 100, 100)),
        guide_row(402, 3, 0, talk("Challenge a rival of your rank."), hand=0, rect=(200, -40, 140, 70)),
        # Daily quests.
        guide_row(501, 1, 502, talk("The notice board has work for you."), hand=0, rect=(10, -190, 90, 90)),
        guide_row(502, 3, 0, talk("Finish quests for gold and experience."), hand=0, rect=(150, 80, 140, 60)),
        # Gift offer after giving up a battle.
        # The gift offer follows the end of 601, the last step of its chain.
        guide_row(601, 1, 0, talk("Even heroes need help sometimes. The merchant has something for you.", "right", "Orin"),
                  hand=-1),
    ]
    rows.sort(key=lambda r: r["id"])
    return rows


def ranks():
    return [{"id": i, "rankId": i - 1, "maxValue": 99999, "minValue": 0, "base": 1000 * i, "baseParam": 5,
             "bloodParam": 3, "timeParam": 4, "comboParam": 1, "tuner": 10} for i in (1, 2, 3)]


SYLLABLES = ["ka", "ri", "mo", "sen", "ul", "tha", "vor", "ne", "dra", "lis", "ko", "em", "bar", "zi", "fen", "ot"]


def made_name(n):
    a = SYLLABLES[n % 16]
    b = SYLLABLES[(n // 16) % 16]
    c = SYLLABLES[(n // 256 + n) % 16]
    return (a + b + c).capitalize()


def fake_ranks():
    rows = []
    for rank in range(1, 51):
        rows.append({"id": rank, "rankId": 0, "rank": rank, "maxValue": 99999, "minValue": 0,
                     "baseValue": 60000 - 1100 * rank, "charName": made_name(rank * 7)})
    for rank in range(1, 21):
        rows.append({"id": 50 + rank, "rankId": 1, "rank": rank, "maxValue": 99999, "minValue": 0,
                     "baseValue": 40000 - 1500 * rank, "charName": made_name(rank * 11 + 3)})
    return rows


def achievements():
    plan = [  # (id, name, what, targets)
        (1, "Trailblazer", "Clear story stage {0}-{1}.", [10, 20, 30, 40, 50]),
        (2, "Raider's Bane", "Defeat {0} enemies.", [100, 500, 2000, 5000, 10000]),
        (3, "Seasoned", "Reach hero level {0}.", [10, 20, 30, 40, 50]),
        (4, "Might", "Reach a combat power of {0}.", [500, 1500, 3000, 6000, 10000]),
        (5, "Collector", "Obtain equipment of colour {0}.", [1, 2, 3, 4]),
        (6, "Tempered", "Bless {0} items to the maximum.", [1, 3, 6]),
        (7, "Refiner", "Refine an item to level {0} x2.", [1, 3, 5]),
        (8, "Gladiator", "Reach arena rank {0}.", [1000, 500, 100, 10, 1]),
        (9, "Endurance", "Clear {0} endless waves.", [5, 10, 20, 30]),
        (10, "Beastfriend", "Unlock a pet of colour {0}.", [1, 2, 3, 4]),
        (11, "Trainer", "Train {0} pets to the maximum.", [1, 3, 5]),
        (12, "Spender", "Spend {0} gold.", [10000, 100000, 500000, 2000000]),
        (13, "Patron", "Spend {0} diamonds.", [100, 500, 2000]),
        (14, "Spiked", "Step on {0} spike traps.", [10, 50, 200]),
        (15, "Singed", "Be burnt {0} times.", [10, 50, 200]),
        (16, "Wrecker", "Destroy {0} objects.", [20, 100, 500]),
    ]
    # The row shows the name followed by the stage's numeral, and the text with {0} filled by the
    # target (type 1: {0}-{1}, chapter and level; types 5 and 10: the colour's name).
    rows = []
    for i, name, what, targets in plan:
        n = len(targets)
        rows.append({"type": i, "name": name + " ", "desc": what, "obj": "|".join(map(str, targets)), "values": n,
                     "maxObj": 2000 if i == 8 else max(targets),
                     "gold": "|".join(str(1000 * (k + 1) * (1 + i % 3)) for k in range(n)),
                     "cash": "|".join(str(5 * (k + 1)) for k in range(n)),
                     "exps": "|".join(str(200 * (k + 1)) for k in range(n))})
    return rows


def quests():
    plan = {  # type: (name, desc, targets)
        1: ("Stage Sweep", "Win |0| story battles.", [3, 5, 8]),
        2: ("Thin the Ranks", "Defeat |0| enemies.", [50, 100, 200]),
        3: ("Generous Hand", "Spend |0| diamonds.", [10, 30, 60]),
        4: ("At the Anvil", "Bless items |0| times.", [1, 3, 5]),
        5: ("Kennel Duty", "Train pets |0| times.", [1, 3, 5]),
        6: ("Ceaseless Tide", "Begin |0| endless waves.", [5, 10, 15]),
        7: ("Arena Glory", "Win |0| arena battles.", [1, 2, 3]),
        8: ("Refinement", "Refine equipment |0| times.", [1, 2, 4]),
        9: ("Trials", "Win |0| special stages.", [1, 2, 3]),
    }
    # A quest's text is shown as it stands: its target is written into it here.
    rows = []
    for t, (name, desc, targets) in plan.items():
        for k, (target, record) in enumerate(zip(targets, (0, 5, 15))):
            rows.append({"id": t * 100 + k + 1, "name": f"{name} {'I' * (k + 1)}", "desc": desc.replace("|0|", str(target)), "type": t,
                         "gold": 500 * (k + 1) * t, "diamond": 2 * (k + 1), "exps": 100 * (k + 1) + 20 * t,
                         "obj": target, "num": 0, "level": 1, "record": record, "rate": 50 - 15 * k,
                         "color1": 70, "color2": 20, "color3": 8, "color4": 2})
    return rows


def arena():
    rows = []
    for rank in range(1, 2001):
        rows.append({"id": rank, "level": max(1, 50 - rank // 45), "power": max(200, 12000 - rank * 6),
                     "ranking": rank, "name": made_name(rank), "time": max(1, 60 - rank // 35)})
    return rows


def main():
    os.makedirs(DATA, exist_ok=True)
    write("item.json", items())
    write("prof.json", profs())
    write("petProp.json", pets())
    write("petTrainFactor.json", pet_train_factors())
    write("equipItemRefine.json", refines())
    write("equipItemRefineFactor.json", refine_factors())
    write("EquipItemRefineCrit.json", refine_crits())
    write("equipSlotBless.json", slot_blesses())
    write("equipSlotBlessMaterial.json", slot_bless_materials())
    write("shop.json", shops())

    rewards, free, diamond, drops = referenced_lotto_ids()
    # A lotto id named twice keeps the first role found: rewards, cards, drops.
    free -= rewards
    diamond -= rewards | free
    drops -= rewards | free | diamond
    write("lotto.json", lottos(rewards - {7001}, free - {7001}, diamond - {7001}, drops - {7001}))

    write("dailyGift.json", daily_gifts())
    write("guide.json", guides())
    write("rank.json", ranks())
    write("fakeRank.json", fake_ranks())
    write("achievement.json", achievements())
    write("quest.json", quests())
    write("arena.json", arena())


if __name__ == "__main__":
    main()
