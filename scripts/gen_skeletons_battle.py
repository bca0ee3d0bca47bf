#!/usr/bin/env python3
"""Writes the battle skeletons of the content pack into assets/spine/: the heroes "warrior" and
"warriornew" (the hero with a fashion, the tutorial's demonstration hero among them), every
enemy of the mob table ("pup" and "stalker" by hand, the rest from ENEMIES), the pets of
"petProp.json" (each row's "sprite"), the aid "warden",
the level objects, the hit sparks, the blood splashes "blood", the skill flashes, the smoke and
the ground ring "ring", the hero's effects "heal" (HP and spirit) and "upgrade" (a level-up), the
animated projectiles, the pet cut-in's "yujing_2" and "yujing_bird". Flat shapes. Every unit has the
bones "root" (root motion), "htgr" (sparks and floating numbers) and "hptgr" (the health bar),
the body box "bd" in slot "bd", attack boxes in slot "ba" named by their "attack_begin" events,
and the gather box "bg". The pets' skill animations are the acts their rows of "skill.json"
name; the heroes play them too when the player calls a pet, the first one sending "pause" (the
pet's cut-in, with the pet's picture number). Reads the tables in assets/data, so rerun it after
they change. The outputs are committed; rerun after editing."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "assets", "data")
import gen_skeletons_launch as launch
write, region, rot, tr, att = launch.write, launch.region, launch.rot, launch.tr, launch.att


def box(x0, y0, x1, y1):
    return {"type": "boundingbox", "vertexCount": 4, "vertices": [x0, y0, x1, y0, x1, y1, x0, y1]}


def ev(time, name, string=None, integer=None, number=None):
    e = {"time": time, "name": name}
    if string is not None:
        e["string"] = string
    if integer is not None:
        e["int"] = integer
    if number is not None:
        e["float"] = number
    return e


def strike(t0, t1, box_name, sound="sword"):
    """One attack window from t0 to t1 with its swing sound."""
    return [ev(t0, "sound", sound), ev(t0, "attack_begin", box_name), ev(t1, "attack_end")]


def swing(duration, angle):
    return {"arm": {"rotate": rot((0, 0), (duration * 0.4, angle), (duration, 0))}}


def states(height, mob):
    """The state animations every unit plays (mobs add provoke and the two hit variants)."""
    anims = {
        "idle": {"bones": {"body": {"rotate": rot((0, 0), (0.5, 2), (1.0, 0))}}},
        "walk": {"bones": {"hip": {"translate": tr((0, 0, 0), (0.2, 0, 3), (0.4, 0, 0))},
                           "leg": {"rotate": rot((0, -20), (0.2, 20), (0.4, -20))}}},
        "hit": {"bones": {"body": {"rotate": rot((0, 0), (0.1, -15), (0.3, 0))}}},
        "fell": {"bones": {"body": {"rotate": rot((0, 0), (0.3, -60))}}},
        "lie": {"bones": {"body": {"rotate": rot((0, -90), (0.5, -90))}, "hip": {"translate": tr((0, 0, -height * 0.3))}}},
        "downlie": {"bones": {"body": {"rotate": rot((0, -60), (0.3, -90))}}},
        "rise": {"bones": {"body": {"rotate": rot((0, -90), (0.4, 0))}}},
        "die": {"bones": {"body": {"rotate": rot((0, 0), (0.6, -90))}},
                "events": [ev(0.0, "sound", ("die_" if mob else "hero_die_") + "1")]},
        "jump_pre": {"bones": {"hip": {"translate": tr((0, 0, 0), (0.15, 0, -6))}}},
        "jump_up": {"bones": {"leg": {"rotate": rot((0, 0), (0.3, 30))}}},
        "jump_down": {"bones": {"leg": {"rotate": rot((0, 30), (0.3, 0))}}},
        "land": {"bones": {"hip": {"translate": tr((0, 0, -6), (0.2, 0, 0))}}},
        "blink": {"bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 0.2, "y": 1},
                                               {"time": 0.4, "x": 1, "y": 1}]}},
                  "events": [ev(0.2, "relocate")]},
        "defend": {"bones": {"arm": {"rotate": rot((0, 0), (0.1, 70), (0.5, 70))}},
                   "events": [ev(0.05, "sound", "defend")]},
    }
    if mob:
        anims["provoke"] = {"bones": {"head": {"rotate": rot((0, 0), (0.3, 20), (0.6, 0))}}}
        anims["hit0"] = anims["hit"]
        anims["hit1"] = {"bones": {"body": {"rotate": rot((0, 0), (0.1, 15), (0.3, 0))}}}
    return anims


HEROES = ("warrior", "warriornew")


def unit_skeleton(name, height, width, colours, attacks, reach, state_anims=None):
    """A figure of the given height with the unit bones, slots, boxes and the given attacks;
    the state animations of states() unless given."""
    body_c, head_c, limb_c = colours
    regions = [region("body", 0, 0, width, height // 2, body_c), region("head", width, 0, 16, 16, head_c),
               region("arm", width + 16, 0, 6, height // 3, limb_c), region("leg", width + 24, 0, 8, height // 3, limb_c)]
    page = (width + 32, max(height // 2, 16))
    leg = height // 3
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": leg},
             {"name": "body", "parent": "hip", "length": height // 2, "rotation": 90},
             {"name": "head", "parent": "body", "length": 16, "x": height // 2 + 2},
             {"name": "arm", "parent": "body", "length": height // 3, "x": height // 2 - 4, "rotation": -120},
             {"name": "leg", "parent": "hip", "length": leg, "rotation": -90},
             {"name": "htgr", "parent": "root", "x": 0, "y": height * 0.6},
             {"name": "hptgr", "parent": "root", "x": -20, "y": height + 14}]
    slots = [{"name": "leg", "bone": "leg", "attachment": "leg"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "head", "bone": "head", "attachment": "head"},
             {"name": "arm", "bone": "arm", "attachment": "arm"},
             {"name": "wsc", "bone": "arm"}, {"name": "wqd", "bone": "arm"}, {"name": "wqq", "bone": "arm"},
             {"name": "bd", "bone": "root", "attachment": "bd"},
             {"name": "ba", "bone": "root"},
             {"name": "bg", "bone": "root", "attachment": "bg"}]
    weapons = {}
    if name in HEROES:  # the weapon shown is the slot named after the worn weapon's id
        for k in range(6):
            slots.insert(4 + k, {"name": str(101 + k), "bone": "arm", "attachment": "w%d" % k})
            weapons[str(101 + k)] = {"w%d" % k: att("arm", height // 3, 0, 4, height // 4 + 4 * k, -90)}
    half = width // 2 + 4
    attachments = {
        "leg": {"leg": att(None, leg // 2, 0, 8, leg, -90)},
        "body": {"body": att(None, height // 4, 0, width, height // 2, -90)},
        "head": {"head": att(None, 8, 0, 16, 16, -90)},
        "arm": {"arm": att(None, height // 6, 0, 6, height // 3, -90)},
        "bd": {"bd": box(-half, 0, half, height)},
        "ba": {"ba%d" % k: box(0, height * 0.2, r, height * 0.9) for k, r in enumerate(reach, start=1)},
        "bg": {"bg": box(-3 * half, 0, 3 * half, height)},
    }
    attachments.update(weapons)
    anims = state_anims if state_anims is not None else states(height, name not in HEROES)
    anims.update(attacks)
    for a in anims.values():
        if "events" in a:
            a["events"].sort(key=lambda e: e["time"])  # keys in time order; ties keep their order
    events = {}  # every event an animation keys, declared with empty defaults
    for a in anims.values():
        for e in a.get("events", []):
            events.setdefault(e["name"], {})
    skeleton = {"skeleton": {"hash": name + "-battle", "spine": "3.6.53", "width": width * 2, "height": height + 20},
                "bones": bones, "slots": slots, "skins": {"default": attachments}, "events": events,
                "animations": anims}
    return skeleton, page, regions


def hero_attacks():
    """Four combo steps, four skills of two actions; skill 1 moves by root motion."""
    a = {}
    for k in range(1, 5):
        d = 0.35 + 0.05 * k
        a["attack%d_a" % k] = {"bones": swing(d, 100 + 10 * k),
                               "events": strike(0.1, d - 0.1, "ba%d" % min(k, 3)) + [ev(d - 0.08, "stun_end")]}
    a["skill1_a"] = {"bones": dict(swing(0.6, 140), root={"translate": tr((0, 0, 0), (0.5, 90, 0), (0.6, 90, 0))}),
                     "events": strike(0.1, 0.25, "ba2") + strike(0.3, 0.45, "ba2")}
    a["skill1_b"] = {"bones": swing(0.5, 160), "events": strike(0.1, 0.3, "ba3", "warior") +
                     [ev(0.2, "camera_shake_medium_x", number=0.3)]}
    a["skill2_a"] = {"bones": swing(0.4, 120), "events": strike(0.1, 0.3, "ba2") + [ev(0.05, "stun_end")]}
    a["skill2_b"] = {"bones": swing(0.5, 150), "events": strike(0.1, 0.2, "ba3") + strike(0.25, 0.4, "ba3")}
    a["skill3_a"] = {"bones": swing(0.4, 90), "events": strike(0.1, 0.3, "ba1") + [ev(0.15, "attack_move", "1", number=0.5)]}
    a["skill3_b"] = {"bones": swing(0.5, 150), "events": strike(0.15, 0.35, "ba3")}
    a["skill4_a"] = {"bones": swing(0.5, 120), "events": strike(0.1, 0.4, "ba3") + [ev(0.05, "camera_shake_heavy", number=0.4)]}
    a["skill4_b"] = {"bones": swing(0.6, 170), "events": strike(0.1, 0.3, "ba3") + strike(0.35, 0.5, "ba3")}
    return a


def pet_rows():
    """(sprite, picture number, skill acts) of every row of the pet table; the acts are those its
    skill rows (one per training level) name, in action order."""
    with open(os.path.join(DATA, "petProp.json")) as f:
        pets = json.load(f)
    with open(os.path.join(DATA, "skill.json")) as f:
        skills = {r["id"]: r for r in json.load(f)}
    rows = []
    for pet in pets:
        acts = []
        for level in range(20):
            skill = skills.get(pet["skillId"] + level, {})
            for n in range(4):
                act = skill.get("act%d" % n)
                if act and act not in acts:
                    acts.append(act)
        rows.append((pet["sprite"], pet["icon"], acts))
    return rows


def pet_casts(acts, picture=None):
    """A strike for each act of a pet skill; with a picture number the first act opens with the
    "pause" event that shows the pet's cut-in (the heroes' casts)."""
    a = {}
    for n, act in enumerate(acts):
        d = 0.45 + 0.1 * n
        events = strike(0.15, d - 0.1, "ba%d" % min(n + 1, 2))
        if n == 0 and picture is not None:
            events.insert(0, ev(0.05, "pause", str(picture)))
        a[act] = {"bones": swing(d, 100 + 30 * n), "events": events}
    return a


def hero_pet_casts():
    a = {}
    for _, picture, acts in pet_rows():
        a.update(pet_casts(acts, picture))
    return a


def aid_attacks():
    """The warden's one cast, in two actions."""
    return {"aid_a": {"bones": swing(0.4, 120), "events": strike(0.1, 0.3, "ba2")},
            "aid_b": {"bones": swing(0.5, 160), "events": strike(0.1, 0.35, "ba3")}}


def mob_attacks(spit):
    a = {"attack_a": {"bones": swing(0.5, 110), "events": strike(0.2, 0.35, "ba1", "shoot")},
         "skill_a": {"bones": swing(0.6, 140), "events": strike(0.25, 0.45, "ba2", "shoot")},
         "skill_b": {"bones": swing(0.5, 120), "events": strike(0.15, 0.3, "ba2", "shoot")}}
    if spit:
        a["skill_b"]["events"].append(ev(0.2, "projectile", integer=0))
    return a


def spark(name, colour, size):
    """A hit spark: "a0" flashes once and ends."""
    regions = [region("spark", 0, 0, size, size, colour)]
    skeleton = {"skeleton": {"hash": name, "spine": "3.6.53", "width": size, "height": size},
                "bones": [{"name": "root"}], "slots": [{"name": "spark", "bone": "root", "attachment": "spark"}],
                "skins": {"default": {"spark": {"spark": att(None, 0, 0, size, size)}}},
                "animations": {"a0": {"bones": {"root": {"scale": [{"time": 0, "x": 0.3, "y": 0.3},
                                                                   {"time": 0.2, "x": 1.2, "y": 1.2}]}},
                                      "slots": {"spark": {"color": [{"time": 0, "color": "ffffffff"},
                                                                    {"time": 0.25, "color": "ffffff00"}]}}}}}
    return skeleton, (size, size), regions


def blood():
    regions = [region("drop", 0, 0, 12, 12, (170, 20, 30, 255))]
    anims = {}
    for k, (n, s) in enumerate([("tiny", 0.3), ("small", 0.6), ("mid", 0.9), ("big", 1.3)]):
        for v in (0, 1):
            anims["%s%d" % (n, v)] = {"bones": {"root": {"scale": [{"time": 0, "x": s, "y": s},
                                                                   {"time": 0.3, "x": s * 1.5, "y": s * (1.2 + v)}]}},
                                      "slots": {"drop": {"color": [{"time": 0, "color": "ffffffff"},
                                                                   {"time": 0.35, "color": "ffffff00"}]}}}
    skeleton = {"skeleton": {"hash": "blood", "spine": "3.6.53", "width": 12, "height": 12},
                "bones": [{"name": "root"}], "slots": [{"name": "drop", "bone": "root", "attachment": "drop"}],
                "skins": {"default": {"drop": {"drop": att(None, 0, 0, 12, 12)}}}, "animations": anims}
    return skeleton, (16, 16), regions


def ring():
    # A square frame on the ground (the unit sprite squashes it), turning slowly.
    c = (255, 230, 120, 220)
    regions = [region("edgeH", 0, 0, 48, 4, c), region("edgeV", 48, 0, 4, 48, c)]
    edges = {"top": ("edgeH", 0, 22, 48, 4), "bottom": ("edgeH", 0, -22, 48, 4),
             "left": ("edgeV", -22, 0, 4, 48), "right": ("edgeV", 22, 0, 4, 48)}
    skeleton = {"skeleton": {"hash": "ring", "spine": "3.6.53", "width": 48, "height": 48},
                "bones": [{"name": "root"}],
                "slots": [{"name": n, "bone": "root", "attachment": n} for n in edges],
                "skins": {"default": {n: {n: att(path, x, y, w, h)} for n, (path, x, y, w, h) in edges.items()}},
                "animations": {"ring": {"bones": {"root": {"rotate": rot((0, 0), (1.0, 180), (2.0, 360))}}}}}
    return skeleton, (52, 48), regions


def cut_in():
    """The pet cut-in's effects: the burst "yujing_2" (looping) behind the pet's picture and the
    bird "yujing_bird" that crosses it once."""
    burst = {"skeleton": {"hash": "yujing_2", "spine": "3.6.53", "width": 160, "height": 160},
             "bones": [{"name": "root"}], "slots": [{"name": "burst", "bone": "root", "attachment": "burst"}],
             "skins": {"default": {"burst": {"burst": att(None, 0, 0, 160, 160)}}},
             "animations": {"yujing_2": {"bones": {"root": {"rotate": rot((0, 0), (1.0, 180), (2.0, 360)),
                                                            "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.0, "x": 1.1, "y": 1.1},
                                                                      {"time": 2.0, "x": 1, "y": 1}]}}}}}
    bird = {"skeleton": {"hash": "yujing_bird", "spine": "3.6.53", "width": 64, "height": 32},
            "bones": [{"name": "root"}, {"name": "wing", "parent": "root"}],
            "slots": [{"name": "wing", "bone": "wing", "attachment": "wing"}],
            "skins": {"default": {"wing": {"wing": att(None, 0, 0, 64, 32)}}},
            "animations": {"yujing_bird": {"bones": {"root": {"translate": tr((0, -500, -80), (0.8, 500, 80))},
                                                     "wing": {"rotate": rot((0, 0), (0.2, 20), (0.4, -20), (0.6, 20), (0.8, 0))}},
                                           "slots": {"wing": {"color": [{"time": 0.6, "color": "ffffffff"},
                                                                        {"time": 0.8, "color": "ffffff00"}]}}}}}
    return [("yujing_2", burst, (160, 160), [region("burst", 0, 0, 160, 160, (255, 220, 120, 150))]),
            ("yujing_bird", bird, (64, 32), [region("wing", 0, 0, 64, 32, (240, 250, 255, 230))])]


def projectile_skeletons():
    """The skeletons of the animated projectiles: the falling star's ground mark "starmark"
    ("mark", looping) and strike "starfall" ("strike" once, two attack windows in slot "ba"), and
    the orb "orb" ("fly" looping with its body box "bd", "explode" once)."""
    def effect(name, size, colour, slots, skins, anims):
        skeleton = {"skeleton": {"hash": name, "spine": "3.6.53", "width": size, "height": size},
                    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": size // 2}],
                    "slots": [{"name": "body", "bone": "body", "attachment": "body"}] + slots,
                    "skins": {"default": dict({"body": {"body": att(None, 0, 0, size, size)}}, **skins)},
                    "animations": anims}
        names = {e["name"] for a in anims.values() for e in a.get("events", [])}
        if names:
            skeleton["events"] = {n: {} for n in sorted(names)}
        return name, skeleton, (size, size), [region("body", 0, 0, size, size, colour)]

    pulse = {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1.2, "y": 1.2}, {"time": 0.6, "x": 1, "y": 1}]}}
    mark = effect("starmark", 48, (255, 230, 120, 150), [{"name": "bd", "bone": "root", "attachment": "bd"}],
                  {"bd": {"bd": box(-24, 0, 24, 24)}}, {"mark": {"bones": pulse}})
    star = effect("starfall", 40, (255, 250, 170, 240), [{"name": "ba", "bone": "root"}],
                  {"ba": {"ba1": box(-40, 0, 40, 60)}},
                  {"strike": {"bones": {"body": {"translate": tr((0, 0, 400), (0.3, 0, 0))}},
                              "events": [ev(0.3, "attack_begin", "ba1"), ev(0.4, "attack_end"),
                                         ev(0.5, "attack_begin", "ba1"), ev(0.6, "attack_end")]}})
    orb = effect("orb", 28, (150, 200, 255, 230), [{"name": "bd", "bone": "root", "attachment": "bd"}],
                 {"bd": {"bd": box(-14, 0, 14, 28)}},
                 {"fly": {"bones": pulse},
                  "explode": {"bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 2.5, "y": 2.5}]}},
                              "slots": {"body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.3, "color": "ffffff00"}]}}}})
    return [mark, star, orb]


def fx_skill1():
    regions = [region("flash", 0, 0, 32, 32, (255, 180, 60, 220))]
    skeleton = {"skeleton": {"hash": "fx_skill1", "spine": "3.6.53", "width": 32, "height": 32},
                "bones": [{"name": "root", "y": 40}], "slots": [{"name": "flash", "bone": "root", "attachment": "flash"}],
                "skins": {"default": {"flash": {"flash": att(None, 0, 0, 32, 32)}}},
                "animations": {"play": {"slots": {"flash": {"color": [{"time": 0, "color": "ffffffff"},
                                                                      {"time": 0.4, "color": "ffffff00"}]}}}}}
    return skeleton, (32, 32), regions


def reactor(name, states, colour, size, strike_anim=False):
    """A level object: "N-idle" (looping) and "N-action" (once) for each of its states, a body box."""
    regions = [region("body", 0, 0, size, size, colour)]
    anims = {}
    for k in range(states + 1):
        fade = "ffffff%02x" % max(0x40, 0xff - 0x50 * k)
        anims["%d-idle" % k] = {"bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.6, "x": 1.03, "y": 0.97},
                                                             {"time": 1.2, "x": 1, "y": 1}]}},
                                "slots": {"body": {"color": [{"time": 0, "color": fade}]}}}
        anims["%d-action" % k] = {"bones": {"body": {"rotate": rot((0, 0), (0.1, 8), (0.2, -8), (0.3, 0))}}}
    if strike_anim:
        anims["attack_a"] = {"bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 0.6}, {"time": 0.2, "x": 1, "y": 1.3},
                                                          {"time": 0.5, "x": 1, "y": 1}]}},
                             "events": strike(0.1, 0.3, "ba1")}
    skeleton = {"skeleton": {"hash": name + "-battle", "spine": "3.6.53", "width": size, "height": size},
                "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": size // 2}],
                "slots": [{"name": "body", "bone": "body", "attachment": "body"},
                          {"name": "bd", "bone": "root", "attachment": "bd"}, {"name": "ba", "bone": "root"}],
                "skins": {"default": {"body": {"body": att(None, 0, 0, size, size)},
                                      "bd": {"bd": box(-size // 2, 0, size // 2, size)},
                                      "ba": {"ba1": box(-size, 0, size, size)}}},
                "animations": anims}
    events = {}
    for a in anims.values():
        for e in a.get("events", []):
            events.setdefault(e["name"], {})
    if events:
        skeleton["events"] = events
    return skeleton, (size, size), regions


def smoke():
    """The puff an enemy leaves when it goes up in smoke: "normal" once."""
    regions = [region("puff", 0, 0, 40, 40, (120, 120, 130, 200))]
    skeleton = {"skeleton": {"hash": "afi_smoke", "spine": "3.6.53", "width": 40, "height": 40},
                "bones": [{"name": "root", "y": 30}], "slots": [{"name": "puff", "bone": "root", "attachment": "puff"}],
                "skins": {"default": {"puff": {"puff": att(None, 0, 0, 40, 40)}}},
                "animations": {"normal": {"bones": {"root": {"scale": [{"time": 0, "x": 0.4, "y": 0.4},
                                                                       {"time": 0.5, "x": 1.6, "y": 1.6}]}},
                                          "slots": {"puff": {"color": [{"time": 0, "color": "ffffffff"},
                                                                       {"time": 0.5, "color": "ffffff00"}]}}}}}
    return skeleton, (40, 40), regions


def rising(name, anims, size):
    """An effect over the hero: each (animation, colour) a glow that rises and fades once."""
    regions, slots, skins, out = [], [], {}, {}
    for k, (anim, colour) in enumerate(anims):
        part = "glow_" + anim
        regions.append(region(part, k * size, 0, size, size, colour))
        slots.append({"name": part, "bone": "root"})
        skins[part] = {part: att(None, 0, 0, size, size)}
        out[anim] = {"bones": {"root": {"translate": tr((0, 0, 0), (0.6, 0, 40)),
                                        "scale": [{"time": 0, "x": 0.6, "y": 0.6}, {"time": 0.6, "x": 1.2, "y": 1.2}]}},
                     "slots": {part: {"attachment": [{"time": 0, "name": part}],
                                      "color": [{"time": 0, "color": "ffffffff"}, {"time": 0.7, "color": "ffffff00"}]}}}
    skeleton = {"skeleton": {"hash": name, "spine": "3.6.53", "width": size, "height": size},
                "bones": [{"name": "root", "y": 40}], "slots": slots, "skins": {"default": skins}, "animations": out}
    return skeleton, (size * len(anims), size), regions


def tint(name, rgb):
    """A colour of a name, the same on every run."""
    h = sum(ord(c) * (i + 7) for i, c in enumerate(name))
    return tuple(min(255, max(30, c + (h >> (3 * k)) % 70 - 35)) for k, c in enumerate(rgb)) + (255,)


# Every enemy of the mob table beyond the two drawn by hand: (avatar, height, width, shoots).
ENEMIES = [("sootarcher", 78, 20, True), ("emberling", 46, 26, False), ("korrath", 120, 40, False),
           ("beetle", 44, 34, False), ("shardling", 52, 22, False), ("thornsniper", 80, 20, True),
           ("wisp", 56, 24, True), ("vitrea", 118, 38, True), ("crab", 46, 36, False), ("oarsman", 88, 24, False),
           ("spitter", 60, 28, True), ("lurker", 70, 26, False), ("oldmaw", 124, 46, False), ("hound", 54, 34, False),
           ("brute", 100, 36, False), ("slinger", 80, 22, True), ("monk", 86, 24, False), ("pyrrh", 126, 42, True),
           ("sentry", 90, 26, False), ("veilknight", 96, 28, False), ("nightcaster", 84, 22, True),
           ("wraith", 76, 24, False), ("sable", 122, 40, True), ("husk", 80, 26, False), ("strawarcher", 78, 20, True),
           ("gravelmaw", 116, 44, False), ("main", 90, 24, False), ("dragon", 130, 50, True)]


def main():
    units = [
        ("warrior", 90, 24, ((160, 60, 40, 255), (240, 200, 160, 255), (120, 90, 60, 255)),
         dict(hero_attacks(), **hero_pet_casts()), (70, 95, 130)),
        ("warriornew", 90, 24, ((60, 60, 160, 255), (240, 200, 160, 255), (40, 40, 110, 255)),
         dict(hero_attacks(), **hero_pet_casts()), (70, 95, 130)),
        ("pup", 50, 30, ((150, 50, 40, 255), (160, 150, 120, 255), (90, 30, 25, 255)), mob_attacks(False), (45, 60)),
        ("stalker", 80, 20, ((110, 40, 70, 255), (150, 150, 140, 255), (60, 25, 40, 255)), mob_attacks(True), (60, 80)),
        ("warden", 95, 28, ((70, 110, 70, 255), (220, 200, 170, 255), (50, 80, 50, 255)), aid_attacks(), (60, 90, 120)),
    ]
    for name, height, width, colours, attacks, reach in units:
        skeleton, page, regions = unit_skeleton(name, height, width, colours, attacks, reach)
        write(name, skeleton, page, regions)
    for name, colour, size in (("hit_slash", (255, 255, 200, 255), 24), ("hit_heavy", (255, 160, 60, 255), 32)):
        write(name, *spark(name, colour, size))
    write("blood", *blood())
    write("ring", *ring())
    write("fx_skill1", *fx_skill1())
    for name, height, width, shoots in ENEMIES:
        # Enemies wear dark reds with ashen heads; pets (below) bright teals: told apart at a glance.
        body = tint(name, (140, 45, 50))
        colours = (body, tint(name + "h", (150, 150, 130)), tint(name + "l", (70, 30, 35)))
        reach = (int(width * 2.2), int(width * 3))
        write(name, *unit_skeleton(name, height, width, colours, mob_attacks(shoots), reach))
    # The pets: small figures that only stand, walk and cast their skill. A pet casts where it
    # stands once an enemy is in its skill's range, so its strikes reach that far.
    for k, (name, _, acts) in enumerate(pet_rows()):
        height, width = 40 + 3 * k, 28 + 2 * k
        colours = (tint(name, (60, 190, 170)), tint(name + "h", (220, 250, 230)), tint(name + "l", (40, 130, 120)))
        walk = {n: a for n, a in states(height, False).items() if n in ("idle", "walk")}
        write(name, *unit_skeleton(name, height, width, colours, pet_casts(acts), (160, 210), walk))
    for k, colour in ((2, (120, 200, 255, 220)), (3, (200, 120, 255, 220)), (4, (255, 90, 60, 220))):
        skeleton, page, regions = fx_skill1()
        skeleton["skeleton"]["hash"] = "fx_skill%d" % k
        write("fx_skill%d" % k, skeleton, page, [region("flash", 0, 0, 32, 32, colour)])
    write("hit_small", *spark("hit_small", (255, 255, 255, 255), 16))
    # The hits of the projectiles (projectile.json "hit").
    for name, colour, size in (("hit_arrow", (255, 240, 200, 255), 20), ("hit_fire", (255, 110, 40, 255), 28),
                               ("hit_star", (255, 250, 150, 255), 36), ("hit_orb", (150, 200, 255, 255), 30)):
        write(name, *spark(name, colour, size))
    for name, skeleton, page, regions in projectile_skeletons() + cut_in():
        write(name, skeleton, page, regions)
    # The effects the tutorial's battle loads beside its fighters.
    for name, colour in (("afiboss3", (255, 120, 40, 220)), ("dragon1", (255, 70, 30, 220)), ("proj1200", (255, 200, 90, 230)),
                         ("skill2", (150, 220, 255, 220)), ("chuchang", (240, 240, 255, 200))):
        skeleton, page, regions = fx_skill1()
        skeleton["skeleton"]["hash"] = name
        write(name, skeleton, page, [region("flash", 0, 0, 32, 32, colour)])
    write("afi_smoke", *smoke())
    # What the hero shows on a potion or a pickup (HP, spirit) and on a level-up.
    write("heal", *rising("heal", (("hp", (90, 230, 110, 230)), ("sp", (90, 160, 255, 230))), 48))
    write("upgrade", *rising("upgrade", (("animation", (255, 220, 90, 230)),), 64))
    for name, count, colour, size in (("crate", 2, (150, 110, 60, 255), 40), ("barrel", 3, (120, 80, 50, 255), 36),
                                       ("giftbox", 1, (220, 60, 90, 255), 32), ("portalmark", 1, (90, 160, 255, 200), 48),
                                       ("torch", 1, (255, 170, 60, 255), 24), ("chest_gold", 1, (250, 210, 60, 255), 40)):
        write(name, *reactor(name, count, colour, size))
    write("spiketrap", *reactor("spiketrap", 2, (160, 160, 170, 255), 36, strike_anim=True))


if __name__ == "__main__":
    main()
