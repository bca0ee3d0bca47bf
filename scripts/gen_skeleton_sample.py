#!/usr/bin/env python3
"""Writes the sample unit skeleton of the content pack: assets/spine/gorrun.{json,atlas,png}
and its skin atlas gorrun2.{atlas,png}. The outputs are committed; rerun after editing."""
import json, os

from pngfile import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "spine")

# name, x, y, w, h, rotate, orig, offset, colour
BASE = [
    ("body", 0, 0, 16, 24, False, None, None, (200, 120, 60, 255)),
    ("head", 16, 0, 16, 16, False, None, None, (240, 200, 160, 255)),
    ("head1", 32, 0, 16, 16, False, None, None, (160, 220, 120, 255)),
    ("head2", 48, 0, 16, 16, False, None, None, (120, 160, 240, 255)),
    ("mark", 0, 24, 8, 8, False, None, None, (250, 250, 80, 255)),
    ("w1", 8, 24, 8, 24, True, None, None, (180, 180, 190, 255)),
    ("w5", 32, 24, 8, 20, False, (10, 22), (1, 1), (230, 90, 90, 255)),
]
SKIN2 = [
    ("head", 0, 0, 16, 16, False, None, None, (90, 60, 200, 255)),
    ("w1", 16, 0, 8, 24, False, None, None, (255, 215, 0, 255)),
]

def atlas(page, size, regions):
    lines = ["", page, "size: %d,%d" % size, "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for (n, x, y, w, h, rot, orig, off, _) in regions:
        lines += [n, "  rotate: %s" % ("true" if rot else "false"), "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (orig or (w, h)), "  offset: %d, %d" % (off or (0, 0)), "  index: -1"]
    return "\n".join(lines) + "\n"

def rects(regions):
    out = []
    for (n, x, y, w, h, rot, orig, off, c) in regions:
        out.append((x, y, h if rot else w, w if rot else h, c))
    return out

def box(x0, y0, x1, y1):
    return {"type": "boundingbox", "vertexCount": 4, "vertices": [x0, y0, x1, y0, x1, y1, x0, y1]}

def bezier():
    return [0.25, 0, 0.75, 1]

def skeleton():
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 30},
        {"name": "body", "parent": "hip", "length": 30, "rotation": 90},
        {"name": "head", "parent": "body", "length": 16, "x": 32},
        {"name": "htgr", "parent": "body", "x": 50},
        {"name": "hptgr", "parent": "root", "y": 90},
        {"name": "arm", "parent": "body", "length": 20, "x": 24, "rotation": -100},
        {"name": "weapon", "parent": "arm", "x": 20, "rotation": 10, "transform": "noScale"},
    ]
    slots = [{"name": "bd", "bone": "root", "attachment": "bd"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "head", "bone": "head", "attachment": "head"}]
    for n in range(101, 107):
        slots.append({"name": str(n), "bone": "head", "attachment": "mark", "color": "ffffffff"})
    slots += [{"name": "wsc", "bone": "weapon", "attachment": "1"},
              {"name": "wqd", "bone": "weapon", "attachment": "1", "blend": "additive", "color": "ffffff80"},
              {"name": "wqq", "bone": "arm", "attachment": "1"},
              {"name": "ba", "bone": "root"}]
    default = {
        "bd": {"bd": box(-14, 0, 14, 70)},
        "body": {"body": {"x": 12, "rotation": -90, "width": 16, "height": 24}},
        "head": {"head": {"x": 8, "rotation": -90, "width": 16, "height": 16}},
        "wsc": {"1": {"path": "w1", "x": 10, "width": 8, "height": 24},
                "5": {"path": "w5", "x": 10, "width": 10, "height": 22}},
        "wqd": {"1": {"path": "w1", "x": 10, "width": 8, "height": 24},
                "5": {"path": "w5", "x": 10, "width": 10, "height": 22}},
        "wqq": {"1": {"path": "w1", "x": 6, "width": 8, "height": 24}},
        "ba": {"ba": box(10, 10, 60, 50), "ba_far": box(20, 0, 120, 40)},
    }
    for i, n in enumerate(range(101, 107)):
        default[str(n)] = {"mark": {"x": 4 + i * 2, "y": 6, "width": 8, "height": 8}}
    skins = {
        "default": default,
        "skin1": {"head": {"head": {"path": "head1", "x": 8, "rotation": -90, "width": 16, "height": 16}}},
        "skin2": {"head": {"head": {"path": "head2", "x": 8, "rotation": -90, "width": 16, "height": 16}}},
    }
    events = {"attack_begin": {"string": "ba"}, "attack_end": {}, "stun_end": {},
              "projectile": {"int": 0}, "sound": {"string": ""}, "camera_shake_light_x": {}}

    def rot(*keys):
        return [{"time": t, "angle": a, "curve": bezier()} if i + 1 < len(keys) else {"time": t, "angle": a}
                for i, (t, a) in enumerate(keys)]

    def tr(*keys, stepped=False):
        out = []
        for (t, x, y) in keys:
            k = {"time": t, "x": x, "y": y}
            if stepped:
                k["curve"] = "stepped"
            out.append(k)
        return out

    anims = {
        "idle": {"bones": {"body": {"rotate": rot((0, 0), (0.5, 4), (1.0, 0))},
                           "hip": {"translate": tr((0, 0, 0), (0.5, 0, -1.5), (1.0, 0, 0))}}},
        "walk": {"bones": {"hip": {"translate": tr((0, 0, 0), (0.2, 0, 3), (0.4, 0, 0), (0.6, 0, 3), (0.8, 0, 0))},
                           "arm": {"rotate": rot((0, -20), (0.4, 20), (0.8, -20))}}},
        "attack": {
            "bones": {"root": {"translate": tr((0, 0, 0), (0.2, 12, 0), (0.4, 30, 0), (0.6, 36, 0))},
                      "arm": {"rotate": rot((0, 0), (0.2, 80), (0.4, -40), (0.6, 0))}},
            "events": [{"time": 0, "name": "sound", "string": "HeroSwing"},
                       {"time": 0.2, "name": "attack_begin", "string": "ba"},
                       {"time": 0.4, "name": "attack_end"}]},
        "skill1": {
            "bones": {"root": {"translate": tr((0, 0, 0), (0.5, 60, 10), (1.0, 80, 0))},
                      "body": {"rotate": rot((0, 0), (0.5, -15), (1.0, 0))}},
            "events": [{"time": 0.1, "name": "attack_begin", "string": "ba_far"},
                       {"time": 0.3, "name": "projectile", "int": 1201},
                       {"time": 0.5, "name": "attack_end"},
                       {"time": 0.6, "name": "attack_begin", "string": "ba"},
                       {"time": 0.7, "name": "projectile", "int": 1202},
                       {"time": 0.8, "name": "attack_end"},
                       {"time": 0.9, "name": "camera_shake_light_x"}]},
        "hit": {"bones": {"body": {"rotate": rot((0, 0), (0.1, -12), (0.3, 0))}},
                "events": [{"time": 0.3, "name": "stun_end"}]},
        "hit0": {"bones": {"body": {"rotate": rot((0, 0), (0.1, -8), (0.3, 0))}},
                 "events": [{"time": 0.3, "name": "stun_end"}]},
        "hit1": {"bones": {"body": {"rotate": rot((0, 0), (0.1, -16), (0.4, 0))}},
                 "events": [{"time": 0.4, "name": "stun_end"}]},
        "fell": {"bones": {"body": {"rotate": rot((0, 0), (0.4, -90))},
                           "hip": {"translate": tr((0, 0, 0), (0.4, 0, -20))}}},
        "lie": {"bones": {"body": {"rotate": rot((0, -90))}, "hip": {"translate": tr((0, 0, -20))}}},
        "downlie": {"bones": {"body": {"rotate": rot((0, -90), (0.3, -88), (0.6, -90))},
                              "hip": {"translate": tr((0, 0, -20))}}},
        "rise": {"bones": {"body": {"rotate": rot((0, -90), (0.5, 0))},
                           "hip": {"translate": tr((0, 0, -20), (0.5, 0, 0))}}},
        "die": {"bones": {"body": {"rotate": rot((0, 0), (0.5, -90))}},
                "slots": {"wsc": {"attachment": [{"time": 0.3, "name": None}]},
                          "body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.6, "color": "ffffff00"}]}},
                "events": [{"time": 0, "name": "sound", "string": "MobDie01"}]},
        "provoke": {"bones": {"head": {"rotate": rot((0, 0), (0.2, 15), (0.4, -15), (0.6, 0))}}},
        "blink": {"slots": {"body": {"color": [{"time": 0, "color": "ffffffff", "curve": "stepped"},
                                               {"time": 0.1, "color": "ffffff40"}, {"time": 0.3, "color": "ffffffff"}]}}},
        "jump_pre": {"bones": {"hip": {"translate": tr((0, 0, 0), (0.15, 0, -6))}}},
        "jump_up": {"bones": {"arm": {"rotate": rot((0, 0), (0.3, 60))}}},
        "jump_down": {"bones": {"arm": {"rotate": rot((0, 60), (0.3, 0))}}},
        "land": {"bones": {"hip": {"translate": tr((0, 0, -6), (0.2, 0, 0))},
                           "body": {"scale": [{"time": 0, "x": 1.1, "y": 0.9}, {"time": 0.2, "x": 1, "y": 1}]}}},
        "defend": {"bones": {"arm": {"rotate": rot((0, 0), (0.1, 70))},
                             "body": {"shear": [{"time": 0, "x": 0, "y": 0}, {"time": 0.1, "x": 5, "y": 0}]}},
                   "slots": {"wsc": {"attachment": [{"time": 0, "name": "5"}]}},
                   "drawOrder": [{"time": 0, "offsets": [{"slot": "wqq", "offset": -10}]}]},
    }
    return {"skeleton": {"hash": "gorrun-sample", "spine": "3.6.53", "width": 80, "height": 100},
            "bones": bones, "slots": slots, "skins": skins, "events": events, "animations": anims}

def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "gorrun.json"), "w") as f:
        json.dump(skeleton(), f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, "gorrun.atlas"), "w") as f:
        f.write(atlas("gorrun.png", (64, 64), BASE))
    with open(os.path.join(OUT, "gorrun2.atlas"), "w") as f:
        f.write(atlas("gorrun2.png", (32, 32), SKIN2))
    png(os.path.join(OUT, "gorrun.png"), 64, 64, rects(BASE))
    png(os.path.join(OUT, "gorrun2.png"), 32, 32, rects(SKIN2))

if __name__ == "__main__":
    main()
