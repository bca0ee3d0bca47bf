#!/usr/bin/env python3
"""Writes the small, level and combat tables of the sample content pack.

Run from anywhere: python3 scripts/gen_level_combat_tables.py
The output under assets/data/ is committed; the game never runs this script.
Scene numbers are level * 1000 + n (scene 90001 is the tutorial's first scene).
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "assets", "data")


def write(name, rows):
    with open(os.path.join(DATA, name), "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join(json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in rows))
        f.write("\n]\n")


CHAPTERS = {
    1: ("Ashen Vale", "ashvale"),
    2: ("Glasswood", "glasswood"),
    3: ("Tidehollow", "tidehollow"),
    4: ("Cinder Peaks", "cinder"),
    5: ("Duskspire", "duskspire"),
}

# ---------------------------------------------------------------- mobs
MOB_KINDS = {
    1: [("Cinderpup", "pup"), ("Ash Stalker", "stalker"), ("Soot Archer", "sootarcher"), ("Emberling", "emberling")],
    2: [("Glass Beetle", "beetle"), ("Shardling", "shardling"), ("Thorn Sniper", "thornsniper"), ("Mirror Wisp", "wisp")],
    3: [("Brine Crab", "crab"), ("Drowned Oarsman", "oarsman"), ("Reef Spitter", "spitter"), ("Kelp Lurker", "lurker")],
    4: [("Magma Hound", "hound"), ("Slag Brute", "brute"), ("Flare Slinger", "slinger"), ("Cinder Monk", "monk")],
    5: [("Dusk Sentry", "sentry"), ("Veil Knight", "veilknight"), ("Night Caster", "nightcaster"), ("Hollow Wraith", "wraith")],
}
BOSSES = {1: ("Korrath the Smoldering", "korrath"), 2: ("Vitrea, Glass Matron", "vitrea"),
          3: ("Old Maw of the Tide", "oldmaw"), 4: ("Pyrrh Forgeheart", "pyrrh"), 5: ("Sable Duskregent", "sable")}

# AI kinds: 2 hero-like, 3 ambush archer, 4 stand, 5 ranged, 10 boss, others the base AI
TEMPLATE_BY_SLOT = [1, 2, 5, 4]


def mob_skill_ids(mob_id, count):
    return [30000 + (mob_id % 10000) * 10 + j for j in range(1, count + 1)]


def mob_row(mob_id, name, avatar, chapter, slot, boss=False):
    power = chapter * (3 if boss else 1)
    skills = mob_skill_ids(mob_id, 4)
    return {
        "id": mob_id, "name": name, "flags": "", "templateID": 10 if boss else TEMPLATE_BY_SLOT[slot],
        "walkSpeed": 70 + 5 * slot + (10 if boss else 0), "HP": (300 if boss else 60) * power + 40 * slot,
        "ATK": 8 * power + 2 * slot, "DEF": 3 * power + slot, "level": chapter * 10, "voice": "", "sound": avatar + "_hit",
        "avatar": avatar, "canNotFall": 1 if boss else 0, "scale": 1.2 if boss else 1.0, "shadowScale": 1.4 if boss else 1.0,
        "skin": -1, "weapon": "", "walk": "",
        "skillId": "%d,%d|%d,%d" % tuple(skills), "skillPer": "30,20",
        "exp": (60 if boss else 12) * chapter, "lottoId": 0,
        "lottoId1": 5000 + chapter, "lottoProb1": 60 if boss else 25,
        "lottoId2": 5100 + chapter if boss else 0, "lottoProb2": 40 if boss else 0,
        "lottoId3": 0, "lottoProb3": 0,
        "beforeTime": 400, "attackCd": 1500 - 100 * chapter, "paPercent": 0.3, "attackMode": 1 if slot == 2 else 0,
        "sType": 2 if boss else 1, "buffId": "3_1|4_1" if boss else "",
    }


def mobs():
    rows = []
    for c, kinds in MOB_KINDS.items():
        for k, (name, avatar) in enumerate(kinds):
            rows.append(mob_row(1000 + 100 * c + k + 1, name, avatar, c, k))
        rows.append(mob_row(1000 + 100 * c + 31, BOSSES[c][0], BOSSES[c][1], c, 0, boss=True))
    # The tutorial's kinds and its boss.
    rows.append(mob_row(900001, "Training Husk", "husk", 1, 0))
    rows.append(dict(mob_row(900002, "Straw Archer", "strawarcher", 1, 2), templateID=3))
    boss = mob_row(900010, "Gravelmaw", "gravelmaw", 1, 0, boss=True)
    # The tutorial's demonstration hero strikes for about 2500 to 3000: the boss takes several
    # blows, so its bar shows and its two story chapters (at 65 % and 35 %) come in turn.
    boss["HP"] = 12000
    rows.append(boss)
    # Arena opponents fight like heroes.
    rows.append(dict(mob_row(1901, "Rival Blade", "main", 3, 1), weapon="106"))
    # The arena's champion: grows with the player's arena rank through buffs 1013 to 1015.
    champion = dict(mob_row(160001, "Arena Champion", "main", 3, 1), weapon="106")
    champion["skillId"] = "%d,%d|%d,%d" % tuple(mob_skill_ids(1901, 4))  # the rival's moves
    rows.append(champion)
    rows.append(dict(mob_row(1902, "Rival Bow", "main", 3, 2), weapon="206"))
    return rows


def all_mob_ids():
    return [m["id"] for m in mobs()]


# ---------------------------------------------------------------- projectiles and skills
def projectiles():
    return [
        {"id": 1, "sprite": "arrow", "flags": "0", "type": 0, "xoff": 40, "yoff": 60, "zoff": 0, "speed": 600,
         "yspeed": 0, "range": 500, "zTolerance": 20, "xforce": 60, "yforce": 0, "hit": "hit_arrow", "hitTimes": 1,
         "interval": 0, "traceDur": 0, "fireDelay": 0, "isBreak": 0, "ylimit": 0},
        {"id": 2, "sprite": "arrow_fire", "flags": "0,1", "type": 0, "xoff": 40, "yoff": 60, "zoff": 0, "speed": 700,
         "yspeed": 0, "range": 600, "zTolerance": 25, "xforce": 90, "yforce": 40, "hit": "hit_fire", "hitTimes": 3,
         "interval": 0.1, "traceDur": 0, "fireDelay": 0, "isBreak": 1, "ylimit": 0},
        {"id": 3, "sprite": "starfall", "flags": "2", "type": 1, "xoff": 0, "yoff": 0, "zoff": 0, "speed": 0,
         "yspeed": 0, "range": 0, "zTolerance": 40, "xforce": 30, "yforce": 200, "hit": "hit_star", "hitTimes": 1,
         "interval": 0, "traceDur": 0.8, "fireDelay": 0.3, "state0": "starmark/mark", "state0Scale": 1.0,
         "state0Flip": 0, "state1": "starfall/strike", "state1Scale": 1.2, "state1Flip": 0, "isBreak": 0, "ylimit": 0},
        {"id": 4, "sprite": "orb", "flags": "0", "type": 2, "xoff": 50, "yoff": 70, "zoff": 0, "speed": 350,
         "yspeed": 0, "range": 450, "zTolerance": 30, "xforce": 40, "yforce": 0, "hit": "hit_orb", "hitTimes": 2,
         "interval": 0.15, "traceDur": 0, "fireDelay": 0, "state0": "orb/fly", "state1": "orb/explode",
         "isBreak": 0, "ylimit": 0},
        {"id": 5, "sprite": "spit", "flags": "0", "type": 0, "xoff": 30, "yoff": 40, "zoff": 0, "speed": 400,
         "yspeed": 0, "range": 400, "zTolerance": 20, "xforce": 30, "yforce": 0, "hit": "hit_small", "hitTimes": 1,
         "interval": 0, "traceDur": 0, "fireDelay": 0, "isBreak": 0, "ylimit": 0},
    ]


PROF_NAMES = {0: "Ashguard", 1: "Veilrunner", 2: "Thornwake"}
CHAIN_NAMES = {
    0: ["Ember Cleave", "Rising Brand", "Cinder Whirl", "Marsfire Descent"],
    1: ["Veil Step", "Twin Fang", "Shade Lattice", "Eclipse Rend"],
    2: ["Thorn Volley", "Briar Shot", "Starfall Call", "Wildwood Storm"],
}
CHAIN_PROJECTILE = {0: [0, 0, 0, 0], 1: [0, 0, 4, 0], 2: [1, 2, 3, 2]}


def skill_row(sid, name, desc, type_, level, proj=0, act_prefix="skill", attack=0, con_sp=0, cooldown=0.0,
              req_gold=0, req_dia=0, req_level=1, effects=True, move_type=0):
    row = {
        "id": sid, "name": name, "desc": desc, "type": type_, "flags": "0", "target": 1, "targetNum": 3,
        "effect": 0, "range": 160.0 + 10 * (sid % 7), "zTolerance": 0, "attack": attack,
        "attackPct": round(1.0 + 0.05 * level, 2), "armor": 0, "maxHp": 0, "maxSp": 0, "crtRate": 0,
        "conSp": con_sp, "cooldown": cooldown, "reqLevel": req_level, "reqGold": req_gold, "reqDiamon": req_dia,
        "reqDiamonCom": 0, "unlockReqLevel": 0, "unlockReqDia": 0, "unlockReqDia1": 0, "isBreak": 0,
        "act0": act_prefix + "_a", "loop0": 1, "xforce0": 40, "yforce0": 0, "moveType0": move_type, "xmove0": 10,
        "ymove0": 0, "xoffset0": 0, "yoffset0": 0, "hit0": "hit_slash", "hit0dir": 0, "blood0": 1, "camshake0": 0,
    }
    if proj:
        row.update({"projectile0": proj, "projectilex0": 40, "projectiley0": 60})
    if type_ != 0:
        row.update({"act1": act_prefix + "_b", "loop1": 1, "xforce1": 80, "yforce1": 120, "hit1": "hit_heavy",
                    "camshake1": 3})
        if effects:
            row.update({"act0eff0": "fx_" + act_prefix, "act0ani0": "play", "act0type0": 0})
    return row


def hero_skills():
    rows = []
    for prof in (0, 1, 2):
        pname = PROF_NAMES[prof]
        for k in range(1, 5):  # basic attack steps
            rows.append(skill_row(10000 + 1000 * prof + k, "%s Strike %d" % (pname, k), "A basic attack.", 0, 1,
                                  proj=1 if prof == 2 else 0, act_prefix="attack%d" % k, attack=5 * k))
        for s in range(1, 5):
            chain = 100 * s
            name = CHAIN_NAMES[prof][s - 1]
            for lvl in range(40):
                sid = 10000 + 1000 * prof + chain + lvl
                rows.append(skill_row(
                    sid, name, "%s, rank %d: deals heavier blows at every rank." % (name, lvl + 1), 1, lvl,
                    proj=CHAIN_PROJECTILE[prof][s - 1], act_prefix="skill%d" % s, attack=20 * s + 6 * lvl,
                    con_sp=10 + 5 * s, cooldown=4.0 + 2 * s, req_gold=0 if s == 4 else 200 + 80 * lvl,
                    req_dia=10 + lvl if s == 4 else 0, req_level=1 + lvl,
                    move_type=1 if prof == 0 and s == 1 else 0))  # the warrior's first chain moves by root motion
    # Talents: chains 100 to 400, levels 0 to 19.
    for chain in (100, 200, 300, 400):
        for lvl in range(20):
            sid = 50000 + chain + lvl
            row = {"id": sid, "name": ["Iron Hide", "Keen Edge", "Deep Breath", "Steady Heart"][chain // 100 - 1],
                   "desc": "A passive gift, rank %d." % (lvl + 1), "type": 5, "flags": "", "attack": 0, "armor": 0,
                   "maxHp": 0, "maxSp": 0, "crtRate": 0, "reqLevel": 1 + 2 * lvl, "reqGold": 300 * (lvl + 1)}
            row[["armor", "attack", "maxSp", "maxHp"][chain // 100 - 1]] = 4 * (lvl + 1)
            rows.append(row)
    return rows


def mob_skills():
    rows = []
    for mob_id in all_mob_ids():
        if mob_id == 160001:
            continue  # fights with the rival's skills
        for j, sid in enumerate(mob_skill_ids(mob_id, 4), start=1):
            proj = 5 if j >= 3 and (mob_id % 100) in (3, 31) else 0
            rows.append(skill_row(sid, "Claw %d" % j if j < 3 else "Fury %d" % (j - 2), "", 0 if j < 3 else 1, 0,
                                  proj=proj, act_prefix="attack" if j < 3 else "skill", attack=4 * j,
                                  cooldown=2.0 * j, effects=False))
    return rows


PET_NAMES = ["Brindle", "Mossback", "Quillon", "Emberkit", "Frostnib", "Tallowmoth", "Skerry", "Gloamfox", "Auric"]


def pet_skills():
    rows = []
    for i in range(9):
        for lvl in range(1, 21):
            sid = 80001 + 100 * i + (lvl - 1)
            rows.append(skill_row(sid, "%s's Call" % PET_NAMES[i], "%s lends a hand, rank %d." % (PET_NAMES[i], lvl),
                                  1, lvl, act_prefix="pet%d" % i, attack=15 + 5 * lvl + 3 * i, con_sp=20,
                                  cooldown=12.0, effects=False))
    return rows


def aid_skills():
    # The hero summons its aid at level 9: the aid casts skill 70001 + 9.
    return [skill_row(70001 + lvl, "Warden's Aegis", "The warden shields you for a moment.", 1, lvl + 1, act_prefix="aid",
                      attack=40 + 5 * lvl, cooldown=30.0, effects=False) for lvl in (0, 9)]


def combos():
    return [{"id": prof, "skill1": 10000 + 1000 * prof + 1, "skill2": 10000 + 1000 * prof + 2,
             "skill3": 10000 + 1000 * prof + 3, "skill4": 10000 + 1000 * prof + 4} for prof in (0, 1, 2)]


# ---------------------------------------------------------------- reactors, buffs, aids, weapons, fashions
def reactors():
    return [
        {"id": 3001, "type": 1, "flags": "0,3", "toughness": 2, "sprite": "crate", "lottoId": "5001|5201",
         "lottoPer": "60|20", "stateNum": 2, "initState": 0, "skillId": 0, "portalName": ""},
        {"id": 3002, "type": 1, "flags": "0,3", "toughness": 3, "sprite": "barrel", "lottoId": "5002",
         "lottoPer": "70", "stateNum": 3, "initState": 0, "skillId": 0, "portalName": ""},
        {"id": 3003, "type": 2, "flags": "", "toughness": 0, "sprite": "spiketrap", "lottoId": "-1",
         "lottoPer": "0", "stateNum": 2, "initState": 0, "skillId": 30011, "portalName": ""},
        {"id": 3004, "type": 3, "flags": "0", "toughness": 1, "sprite": "giftbox", "lottoId": "1",
         "lottoPer": "0", "stateNum": 1, "initState": 0, "skillId": 0, "portalName": ""},
        {"id": 3005, "type": 3, "flags": "0", "toughness": 1, "sprite": "giftbox", "lottoId": "2",
         "lottoPer": "0", "stateNum": 1, "initState": 0, "skillId": 0, "portalName": ""},
        {"id": 3006, "type": 4, "flags": "", "toughness": 0, "sprite": "portalmark", "lottoId": "-1",
         "lottoPer": "0", "stateNum": 1, "initState": 0, "skillId": 0, "portalName": "port_east"},
        {"id": 3007, "type": 0, "flags": "", "toughness": 0, "sprite": "torch", "lottoId": "-1",
         "lottoPer": "0", "stateNum": 1, "initState": 0, "skillId": 0, "portalName": ""},
        {"id": 3101, "type": 1, "flags": "0,3", "toughness": 1, "sprite": "chest_gold", "lottoId": "5101|5102",
         "lottoPer": "100|50", "stateNum": 1, "initState": 0, "skillId": 0, "portalName": ""},
    ]


def buffs():
    rows = []
    names = ["Scorch", "Chill", "Fury", "Stoneskin", "Haste", "Weakness", "Regrowth", "Stun"]
    for i, name in enumerate(names, start=1):
        rows.append({"id": i, "name": name, "sType": 1 if i in (3, 4, 5, 7) else 2, "type": i,
                     "lastTime": 5.0 + i, "duration": 1.0, "maxCount": 3, "attackTrigger": 1 if i == 1 else 0,
                     "rate": 30, "prop1": i % 5 + 1, "value1": 0.1 * i, "delta1": 0.0,
                     "prop2": 0, "value2": 0, "delta2": 0, "prop3": 0, "value3": 0, "delta3": 0,
                     "state": 1 if name == "Stun" else 0})
    # The four battle props chosen before a battle, each for the whole battle and again after a
    # revive. The pre-battle panel names props 1 and 2 with one text (attack) and 3 and 4 with
    # another (HP), each followed by its value and "%": attack +20 % for gold and +50 % for
    # diamonds; mending of 1 % (gold) and 2 % (diamonds) of the hero's HP a second.
    for bid, name, kind, prop, value, period in ((1008, "Might Tonic", 1, 2, 20, 0.0),
                                                 (1009, "Fury Tonic", 1, 2, 50, 0.0),
                                                 (1010, "Mending Tonic", 2, 23, 1, 1.0),
                                                 (1011, "Greater Mending Tonic", 2, 23, 2, 1.0)):
        rows.append({"id": bid, "name": name, "sType": 1, "type": kind, "lastTime": 9999.0, "duration": period,
                     "maxCount": 0, "attackTrigger": 0, "rate": 0, "prop1": prop, "value1": value, "delta1": 0,
                     "prop2": 0, "value2": 0, "delta2": 0, "prop3": 0, "value3": 0, "delta3": 0, "state": 0})
    # The revive's three boxes, each for the rest of the battle: attack, guard and life up.
    for bid, name, prop in ((1016, "Rallied Strength", 2), (1017, "Rallied Guard", 4), (1018, "Rallied Vigour", 11)):
        rows.append({"id": bid, "name": name, "sType": 1, "type": 1, "lastTime": 9999.0, "duration": 0.0,
                     "maxCount": 0, "attackTrigger": 0, "rate": 0, "prop1": prop, "value1": 20, "delta1": 0,
                     "prop2": 0, "value2": 0, "delta2": 0, "prop3": 0, "value3": 0, "delta3": 0, "state": 0})
    # The arena champion's growth by the player's arena rank (levels 0 at rank 2000 to 217 at
    # rank 1): attack, guard and life, each half a percent a level (life one percent).
    for bid, name, prop, delta in ((1013, "Champion's Edge", 2, 0.5), (1014, "Champion's Guard", 4, 0.5),
                                   (1015, "Champion's Vigour", 11, 1.0)):
        rows.append({"id": bid, "name": name, "sType": 1, "type": 1, "lastTime": 9999.0, "duration": 0.0,
                     "maxCount": 0, "attackTrigger": 0, "rate": 0, "prop1": prop, "value1": 0, "delta1": delta,
                     "prop2": 0, "value2": 0, "delta2": 0, "prop3": 0, "value3": 0, "delta3": 0, "state": 0})
    # The buffs the battle itself gives: a block's guard (iron body), the breath after rising and
    # the passage of a map change (invincible), each a state buff for a moment.
    for bid, name, state, seconds in ((1012, "Guard", 12, 0.5), (1019, "Second Wind", 11, 1.0),
                                      (1020, "Passage", 11, 1.5)):
        rows.append({"id": bid, "name": name, "sType": 1, "type": 4, "lastTime": seconds, "duration": 0.0,
                     "maxCount": 0, "attackTrigger": 0, "rate": 0, "prop1": 0, "value1": 0, "delta1": 0,
                     "prop2": 0, "value2": 0, "delta2": 0, "prop3": 0, "value3": 0, "delta3": 0, "state": state})
    return rows


def aids():
    return [{"id": 0, "avatar": "warden", "skinId": 0, "skillId": 70001, "cooldown": 30.0},
            {"id": 1, "avatar": "warden", "skinId": 1, "skillId": 70001, "cooldown": 25.0}]


def weapons():
    rows = []
    for prof, base in ((0, 100), (2, 200)):
        for k in range(1, 10):
            rows.append({"id": base + k, "name": "%s %s" % (["Forged", "Tempered", "Runed", "Ashen", "Storm",
                                                             "Gilded", "Oathbound", "Sunsteel", "Zorvian"][k - 1],
                                                            "Blade" if prof == 0 else "Bow"),
                         "combo": 3 + k // 3, "attack": 10 * k, "armor": 2 * k, "crtRate": k,
                         "reqMoney": 500 * k, "reqIron1": 5 * k, "reqIron2": 2 * k})
    return rows


def fashions():
    return [{"id": i, "name": n, "maxHp": 50 * i, "maxSp": 10 * i, "attack": 5 * i, "armor": 3 * i,
             "crtRate": i, "skin": s, "reqMoney": 2000 * i, "reqIron2": 10 * i, "reqSoul2": 5 * i}
            for i, (n, s) in enumerate([("Traveller's Garb", "default"), ("Wayfarer Coat", "wayfarer"),
                                         ("Emberguard Mail", "ember"), ("Duskweave Cloak", "dusk")])]


# ---------------------------------------------------------------- levels
def spawn(mob, point, mode=0, delay=0, facing=None, ai=None):
    line = "%d,%d,%d,%d" % (mob, point, mode, delay)
    if facing is not None:
        line += ",%d" % facing
        if ai is not None:
            line += ",%d" % ai
    return line


def scene_row(level, n, final, map_name, waves, portal=None, reactors_text="", cut0=0, cut1=0, rewards=None,
              cond=(0, 0, 0), chase=0, time_limit=0):
    sid = level * 1000 + n
    row = {"level": level, "scene": sid, "final": 1 if final else 0, "firstEnter": 1 if reactors_text else 0,
           "map": map_name, "sp": "", "timeLimit": time_limit, "gradeDieNum": 1, "gradeSTime": 90,
           "gradeATime": 150, "gradeComboNum": 30, "gradeHpPct": 60, "condType": cond[0], "arg1": cond[1],
           "arg2": cond[2], "lotto": 0, "cutScene0": cut0, "cutScene1": cut1, "lottoId": 0, "lottoChance": 0,
           "cardLotto0": 0, "cardLotto1": 0, "gold": 0, "exp": 0, "itemId": 0, "goldItemId": 0, "diaItemId": 0,
           "levelType": 0, "levelArg1": 0, "levelArg2": 0, "chaseType": chase}
    for i, wave in enumerate(waves):
        row["mobs" if i == 0 else "mobs%d" % i] = "\n".join(wave)
    if reactors_text:
        row["reactors"] = reactors_text
    if portal:
        row["portal0"], row["portal0Target"] = portal
    if rewards:
        row.update(rewards)
    return row


def chapter_mobs(c):
    base = 1000 + 100 * c
    return [base + 1, base + 2, base + 3, base + 4], base + 31


def story_level(level):
    c = (level - 1) // 10 + 1
    idx = (level - 1) % 10 + 1
    kinds, boss = chapter_mobs(c)
    region = CHAPTERS[c][1]
    boss_level = idx == 10
    count = 3 if boss_level else 2
    rewards = {"lottoId": 4000 + level, "cardLotto0": 6000 + c, "cardLotto1": 6100 + c,
               "gold": 150 + 40 * level, "exp": 80 + 30 * level}
    rows = []
    for n in range(1, count + 1):
        final = n == count
        a, b = kinds[(idx + n) % 4], kinds[(idx + n + 1) % 4]
        waves = [[spawn(a, 1), spawn(a, 2), spawn(b, 3, 1, 500)],
                 [spawn(b, 1, 1, 0, 1, 1500), spawn(a, 2, 2, 300), spawn(b, 4)]]
        if idx >= 5:
            waves.append([spawn(kinds[(idx + n + 2) % 4], 1), spawn(a, 3, 3, 800, -1, 2000)])
        cond = (0, 0, 0)
        if final and boss_level:
            waves = [[spawn(boss, 2, 1, 1000, -1, 3000)], [spawn(a, 1), spawn(b, 3)]]
            cond = (1, boss, 1)
        portal = None if final else ("port_east", "%d,port_west" % (level * 1000 + n + 1))
        reactors_text = "3001,1,crate_a\n3002,2,barrel_a" if n == 1 else ("3006,1,portal_mark" if not final else "")
        cut0 = 1000 + level if n == 1 and idx == 1 else (2000 + level if final and boss_level else 0)
        rows.append(scene_row(level, n, final, "%s_%d" % (region, (idx + n) % 4 + 1), waves, portal, reactors_text,
                              cut0=cut0, rewards=rewards if final else None, cond=cond, chase=1 if idx > 5 else 0))
    return rows


def extra_level(c, k):
    level = 100 * c + k
    kinds, boss = chapter_mobs(c)
    waves = [[spawn(kinds[i % 4], i % 4 + 1, 0, 200 * i) for i in range(4)] for _ in range(4 if k == 2 else 3)]
    if k == 3:
        waves.append([spawn(boss, 2, 1, 500)])
    rewards = {"lottoId": 4500 + level, "cardLotto0": 6000 + c, "cardLotto1": 6100 + c,
               "gold": 300 + 100 * c * k, "exp": 200 + 80 * c * k, "levelType": [3, 2, 4][k - 1],
               "levelArg1": [12, 4, boss][k - 1], "levelArg2": [0, 0, 1][k - 1]}
    return [scene_row(level, 1, True, "%s_arena" % CHAPTERS[c][1], waves, rewards=rewards, chase=1)]


def special_level(k):
    level = 1000 + k
    c = k
    kinds, boss = chapter_mobs(c)
    kind_by_stage = {1: 10, 2: 11, 3: 13, 4: 2, 5: 3}[k]
    waves = [[spawn(kinds[(i + j) % 4], j % 4 + 1, 1, 300 * j) for j in range(5)] for i in range(5 if kind_by_stage == 2 else 4)]
    if kind_by_stage == 11:
        waves = [[spawn(boss, 2, 1, 500)], [spawn(boss, 3, 1, 500)]]
    rewards = {"lottoId": 4900 + k, "cardLotto0": 6000 + c, "cardLotto1": 6100 + c,
               "gold": 1000 * k, "exp": 500 * k, "levelType": kind_by_stage, "levelArg1": 5 if kind_by_stage == 2 else 20}
    return [scene_row(level, 1, True, "special_%d" % k, waves, rewards=rewards, chase=2, time_limit=180)]


def tutorial_level():
    rows = [
        scene_row(90, 1, False, "tutorial_1", [[spawn(900001, 1), spawn(900001, 2)],
                                               [spawn(900002, 3, 1, 500), spawn(900001, 1, 1, 800)]],
                  portal=("port_east", "90002,port_west"), reactors_text="3001,1,crate_t", cut0=9001),
        scene_row(90, 2, False, "tutorial_2", [[spawn(900001, 1), spawn(900002, 2), spawn(900001, 3)]],
                  portal=("port_east", "90003,port_west"), reactors_text="3004,1,gift_t"),
        scene_row(90, 3, True, "tutorial_3", [[spawn(900010, 2, 1, 1000, -1, 2500)]],
                  cond=(1, 900010, 1), cut0=9003,
                  rewards={"lottoId": 4090, "cardLotto0": 6001, "cardLotto1": 6101, "gold": 500, "exp": 120}),
    ]
    return rows


def arena_level():
    # One rival champion: the first fall ends the bout.
    return [scene_row(2501, 1, True, "arena_ring", [[spawn(160001, 3)]], rewards={"gold": 300, "exp": 100, "levelType": 12},
                      chase=2)]


def endless_level():
    return [scene_row(50000, 1, True, "endless_pit", [], rewards={"levelType": 6}, chase=2)]


def king_road_level(stage):
    # The 24 stages of the Zava'r Irar road, five to a chapter, on the chapters' trial grounds.
    c = min((stage - 1) // 5 + 1, 5)
    level = 80000 + stage
    kinds, boss = chapter_mobs(c)
    waves = [[spawn(kinds[(i + j) % 4], j % 4 + 1, 0, 200 * j) for j in range(4)] for i in range(3)]
    if stage % 2 == 0:
        waves.append([spawn(boss, 2, 1, 500)])
    rewards = {"lottoId": 4500 + 100 * c + 1, "cardLotto0": 6000 + c, "cardLotto1": 6100 + c,
               "gold": 400 + 100 * stage, "exp": 250 + 60 * stage, "levelType": 3, "levelArg1": 12}
    return [scene_row(level, 1, True, "%s_arena" % CHAPTERS[c][1], waves, rewards=rewards, chase=1)]


def levels():
    rows = []
    for level in range(1, 51):
        rows += story_level(level)
    for c in range(1, 6):
        for k in range(1, 4):
            rows += extra_level(c, k)
    rows += tutorial_level()
    for k in range(1, 6):
        rows += special_level(k)
    rows += arena_level()
    rows += endless_level()
    for stage in range(1, 25):
        rows += king_road_level(stage)
    return rows


def level_descs():
    rows = []
    def add(i, name, desc, energy, ltype, a1=0, a2=0, a3=0, power=0, items="", weather=0, finish=120, blood=50):
        rows.append({"id": i, "name": name, "desc": desc, "energy": energy, "levelType": ltype,
                     "levelArg1": a1, "levelArg2": a2, "levelArg3": a3, "finishTime": finish,
                     "remainBlood": blood, "levelPower": power, "items": items, "weather": weather})
    for level in range(1, 51):
        c = (level - 1) // 10 + 1
        idx = (level - 1) % 10 + 1
        region = CHAPTERS[c][0]
        name = "%s %d" % (region, idx) if idx < 10 else "%s: The Warden's Hold" % region
        # Flags by kind (1 blue, 5 purple for the warden's hold); the drops are the level's lotto rows.
        add(level, name, "Push through %s, stage %d of %d." % (region, idx, 10), 10, 5 if idx == 10 else 1,
            power=120 * level, items="%d" % (4000 + level), weather=c % 3, finish=90 + 3 * idx, blood=40 + 2 * idx)
    for c in range(1, 6):
        for k in range(1, 4):
            kinds, boss = chapter_mobs(c)
            kind = [3, 2, 4][k - 1]
            add(100 * c + k, "%s Trial %d" % (CHAPTERS[c][0], k),
                ["Defeat twelve foes.", "Survive four waves.", "Hunt the warden."][k - 1], 12, kind,
                a1=[12, 4, boss][k - 1], a2=[0, 0, 1][k - 1], a3=10 * (c - 1) + 3 * k, power=1500 * c + 200 * k,
                items="%d" % (4500 + 100 * c + k))
    add(90, "The First Ember", "Learn to fight before the vale burns.", 0, 0, power=0, items="4090")
    for k in range(1, 6):
        kind = {1: 10, 2: 11, 3: 13, 4: 2, 5: 3}[k]
        add(1000 + k, ["Gold Rush", "Warden Gauntlet", "Bounty Frenzy", "Last Stand", "Great Hunt"][k - 1],
            "A special stage with rich rewards.", 15, kind, a1=5 if kind == 2 else 20, power=2500 * k,
            items="%d" % (4900 + k))
    add(2501, "Arena", "Face a rival champion.", 0, 12, power=0, items="0")
    add(50000, "Endless Pit", "Hold out against wave after wave.", 0, 6, power=0, items="0")
    for stage in range(1, 25):
        c = min((stage - 1) // 5 + 1, 5)
        add(80000 + stage, "Zava'r Irar %d" % stage, "Defeat twelve foes on the road of kings.", 10, 3, a1=12,
            power=800 * stage, items="%d" % (4500 + 100 * c + 1))
    return rows


# Cut-scene speakers are the keys the dialogue panel knows (their names are language texts 53
# to 59, listed in lang_texts.py; their portraits "Char/<key>.png").
BOSS_SPEAKER = {1: "boss2", 2: "boss3", 3: "boss4"}  # chapters whose warden speaks; "boss1" is the tutorial's


def cut_scenes():
    rows = []
    def scene(sid, lines):
        for i, (who, pos, emo, text) in enumerate(lines, start=1):
            rows.append({"sceneId": sid, "linesId": i, "charName": who, "position": pos, "emotion": emo,
                         "lines": text, "bgm": "music/story" if i == 1 else ""})
    scene(9001, [("girl", 0, "calm", "Wake up. The husks are moving again."),
                 ("hero", 1, "grim", "Then we move first. Follow my lead.")])
    scene(9003, [("boss1", 1, "angry", "Little ember. I will grind you to dust!"),
                 ("girl", 0, "brave", "Not today.")])
    scene(101, [("hero", 1, "calm", "The vale is quiet at last."),
                ("girl", 0, "smile", "Quiet for now. The road goes on.")])
    for c in range(1, 6):
        region = CHAPTERS[c][0]
        scene(1000 + 10 * (c - 1) + 1, [("girl", 0, "calm", "So this is %s." % region),
                                        ("hero", 1, "grim", "Stay sharp. Its warden knows we are here.")])
        if c in BOSS_SPEAKER:
            warden = (BOSS_SPEAKER[c], 1, "angry", "You should not have come to %s." % region)
        else:
            warden = ("hero", 1, "grim", "%s rules %s. Stay behind me." % (BOSSES[c][0], region))
        scene(2000 + 10 * c, [warden, ("girl", 0, "brave", "Step aside, or fall.")])
    return rows


def loading_tips():
    tips = ["Chain your basic attacks within a heartbeat to keep the combo going.",
            "Skills cost spirit; the blue bar refills every second.",
            "Crates and barrels often hide gold.",
            "Refined equipment grows stronger with every rank.",
            "Pets fight at your side once they are set in a battle slot.",
            "The arena resets its attempts every morning at five.",
            "Bosses cannot be knocked down; step away from their heavy swings.",
            "The Endless Pit rewards the patient."]
    ranges = [(0, 10), (0, 20), (1, 50), (5, 50), (8, 50), (10, 50), (10, 50), (20, 50)]
    return [{"id": i, "tips": t, "minLevel": r[0], "maxLevel": r[1]} for i, (t, r) in enumerate(zip(tips, ranges), 1)]


# The loading view's equipment offer by gift level; the price is that of shop row 91000 + level.
# Levels 1 and 3 hold the two starter weapons, which are never offered before level 2 is played.
LOADING_GIFT_ITEMS = {1: "10014|10114|10012|10112", 2: "10013|10113|10213", 3: "10014|10114|10214|10313",
                      4: "10020|10120|10220", 5: "10021|10121|10221"}


def loading_gifts():
    return [{"id": g, "item": LOADING_GIFT_ITEMS[g], "diamond": 40 + 20 * g, "strengthLevel": 2 * g, "refineLevel": g}
            for g in range(1, 6)]


def infinity():
    rows = []
    for n, num_max in enumerate((10, 20, 30, 40, 50), start=1):
        kinds, boss = chapter_mobs(n)
        for k in kinds:
            rows.append({"numMax": num_max, "mobId": k, "score": 10 * n, "reactor": 0})
        rows.append({"numMax": num_max, "mobId": boss, "score": 200 * n, "reactor": 3101})
    return rows


def plots():
    rows = []
    next_id = [1]
    def step(chapter, section, action, var1="", target="", delay=0.0):
        row = {"id": next_id[0], "chapterId": chapter, "sectionId": section, "stepId": next_id[0], "action": action,
               "delay": delay}
        if var1:
            row["var1"] = var1
        if target:
            row["target"] = target
        rows.append(row)
        next_id[0] += 1
    step(1, 1, 1, "Sefa, hold still. Tap to strike.|Orin|right|Orin|1", delay=0.5)
    step(1, 1, 3, "1")
    step(1, 2, 2)
    # Entering the second room: the camera looks ahead, a husk walks in and swings, then a
    # red flash and the room's story on the black cover. Every story step kind is used here
    # or in the chapters around it.
    step(2, 1, 1, "Another room. Watch the archers.|Orin|right|Orin|1", delay=0.3)
    step(2, 1, 11, "400|900", delay=0.3)
    step(2, 1, 13, "1|1")
    step(2, 1, 12, "ring|400|200|0", delay=0.3)
    step(2, 1, 0, "900|100|0|-1", target="900001", delay=0.3)  # map depth: it stands at 200
    step(2, 1, 4, "30011", target="900001", delay=0.5)
    step(2, 1, 6)
    step(2, 2, 9, delay=2.5)
    step(2, 2, 10, "The husks were farmers once, before the ash came down on the vale.|-350|40", delay=0.5)
    step(2, 2, 7, delay=0.5)
    step(2, 2, 2)
    step(3, 1, 1, "Good. Now try your first skill.|Orin|right|Orin|1")
    step(3, 1, 2)
    step(5, 1, 1, "It is weakening! Keep pressing!|Sefa|left|Sefa|1")
    step(5, 1, 4, "80001", target="self")
    step(5, 1, 2)
    step(6, 1, 5, target="900010")
    step(6, 1, 1, "The vale is safe. For now.|Orin|right|Orin|1", delay=1.0)
    step(6, 1, 8)  # the tutorial ends in the menu
    for chapter, text in ((101, "A gift from the wardens!"), (102, "Thank you, traveller."),
                          (201, "A strange box hums with power."), (202, "Marsfire answers your call.")):
        step(chapter, 1, 1, "%s|Sefa|left|Sefa|1" % text)
        step(chapter, 1, 2)
    return rows


def plot_triggers():
    return [{"id": 1, "conditionPid": 1, "conditionVar": 90001, "chapterId": 1, "isloop": 0},
            {"id": 2, "conditionPid": 2, "conditionVar": 90002, "chapterId": 2, "isloop": 0}]


# ---------------------------------------------------------------- small tables
def preload():
    return [{"id": 1, "file": "ui/Common0.plist"}, {"id": 2, "file": "ui/talk.plist"}, {"id": 3, "file": "icon/icon.plist"},
            {"id": 4, "file": "icon/ItemIcon.plist"}]


def mapobjs():
    return [{"name": "tree_ash", "origx": 0, "origy": -10, "back": 1, "front": 0},
            {"name": "rock_glass", "origx": 4, "origy": 0, "back": 0, "front": 1},
            {"name": "lamp_reef", "origx": 0, "origy": 12, "back": 1, "front": 0},
            {"name": "pillar_dusk", "origx": -6, "origy": 0, "back": 0, "front": 1}]


def common_numbers():
    return [{"id": 1, "desc": "story progress that opens the arena", "digit": 10},
            {"id": 2, "desc": "story progress that opens the endless pit", "digit": 20},
            # The hub's hero, pet and skill tabs, each open by the time its tutorial guide
            # points at it (after the first, third and second story wins).
            {"id": 3, "desc": "story progress that opens the hero panel", "digit": 1},
            {"id": 4, "desc": "story progress that opens pets", "digit": 3},
            {"id": 5, "desc": "story progress that opens skills", "digit": 2},
            {"id": 6, "desc": "gold price of one battle prop", "digit": 200},
            {"id": 7, "desc": "diamond price of a full bless of a tier-six item", "digit": 120}]


def physics_combat():
    return [{"zTolerance": 10, "floatHitVx": 100, "floatHitVy": 200, "floatDieVx": 450, "floatDieVy": 600,
             "shiftDieVx": 100, "zTolerancePickup": 50}]


def physics_env():
    return [{"walkSpeed": 100, "frictionGround": 10, "frictionAir": 10, "gravity": 800, "maxYVelocity": 100,
             "joystickAngle": 22.5}]


def options():
    return [{"visualbox": 0, "disableSound": 0, "disableLevel": 0, "disableCD": 0, "disableSP": 0,
             "spRefillRate": 10, "spRefillPerAttack": 0, "petSpecEnableLv": 10, "incExpRatio": 0.1,
             "decDamageRatio": 0.05, "incAttackRatio": 0.05, "recoverHpSpRatio": 0.05, "dgnFree": 0,
             "dgnLockID": 5, "levelEnergy": 10, "hasGuide": 1, "multiThread": 1}]


def main():
    os.makedirs(DATA, exist_ok=True)
    write("preLoad.json", preload())
    write("mapobj.json", mapobjs())
    write("commonNum.json", common_numbers())
    write("physicsCombat.json", physics_combat())
    write("physicsEnv.json", physics_env())
    write("option.json", options())
    write("comboAction.json", combos())
    write("level.json", levels())
    write("mob.json", mobs())
    write("cutScene.json", cut_scenes())
    write("levelDesc.json", level_descs())
    write("loadingTip.json", loading_tips())
    write("loadingGift.json", loading_gifts())
    write("infinity.json", infinity())
    write("projectile.json", projectiles())
    write("skill.json", hero_skills() + mob_skills() + pet_skills() + aid_skills())
    write("weapon.json", weapons())
    write("fashion.json", fashions())
    write("buff.json", buffs())
    write("reactor.json", reactors())
    write("aid.json", aids())
    write("plot.json", plots())
    write("plotTrigger.json", plot_triggers())
    import lang_texts
    write("lang.json", lang_texts.rows())


if __name__ == "__main__":
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
