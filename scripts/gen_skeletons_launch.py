#!/usr/bin/env python3
"""Writes the launch skeletons of the content pack into assets/spine/: the loading view's
figure "nvyao" with its skin atlas "nvyao2", the tutorial guide hand "hand" and the rolling
power digit "zhanligundong". Flat shapes; the outputs are committed, rerun after editing."""
import json, os

from pngfile import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "spine")

def atlas(page, size, regions):
    lines = ["", page, "size: %d,%d" % size, "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for (n, x, y, w, h, _) in regions:
        lines += [n, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"

def write(name, skeleton, page_size, regions):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(skeleton, f, indent=1)
        f.write("\n")
    with open(os.path.join(OUT, name + ".atlas"), "w") as f:
        f.write(atlas(name + ".png", page_size, regions))
    png(os.path.join(OUT, name + ".png"), page_size[0], page_size[1], [r[1:] for r in regions])

def write_skin(name, page_size, regions):
    with open(os.path.join(OUT, name + ".atlas"), "w") as f:
        f.write(atlas(name + ".png", page_size, regions))
    png(os.path.join(OUT, name + ".png"), page_size[0], page_size[1], [r[1:] for r in regions])

def region(name, x, y, w, h, rgba):
    return (name, x, y, w, h, rgba)

def rot(*keys):
    return [{"time": t, "angle": a} for (t, a) in keys]

def tr(*keys):
    return [{"time": t, "x": x, "y": y} for (t, x, y) in keys]

def att(path, x, y, w, h, rotation=0):
    a = {"x": x, "y": y, "width": w, "height": h}
    if path:
        a["path"] = path
    if rotation:
        a["rotation"] = rotation
    return a

# The loading view's figure: a herbalist with a satchel; skin 2 recolours head and left arm.
NVYAO = [region("body", 0, 0, 16, 28, (70, 130, 90, 255)), region("head", 16, 0, 16, 16, (240, 205, 170, 255)),
         region("arm", 32, 0, 6, 20, (230, 190, 150, 255)), region("arm2", 40, 0, 6, 20, (230, 190, 150, 255)),
         region("leg", 48, 0, 8, 22, (60, 60, 90, 255)), region("satchel", 16, 16, 12, 10, (150, 100, 50, 255))]
NVYAO2 = [region("head", 0, 0, 16, 16, (250, 180, 200, 255)), region("arm2", 16, 0, 6, 20, (200, 120, 220, 255))]

def nvyao():
    bones = [{"name": "root"}, {"name": "hip", "parent": "root", "y": 24},
             {"name": "body", "parent": "hip", "length": 28, "rotation": 90},
             {"name": "head", "parent": "body", "length": 16, "x": 30},
             {"name": "arm", "parent": "body", "length": 20, "x": 24, "rotation": 180},
             {"name": "arm2", "parent": "body", "length": 20, "x": 24, "rotation": -170},
             {"name": "leg", "parent": "hip", "length": 22, "rotation": -90}]
    slots = [{"name": "leg", "bone": "leg", "attachment": "leg"},
             {"name": "arm", "bone": "arm", "attachment": "arm"},
             {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "satchel", "bone": "body", "attachment": "satchel"},
             {"name": "head", "bone": "head", "attachment": "head"},
             {"name": "arm2", "bone": "arm2", "attachment": "arm2"}]
    default = {"leg": {"leg": att(None, 11, 0, 8, 22, -90)}, "arm": {"arm": att(None, 10, 0, 6, 20, -90)},
               "body": {"body": att(None, 14, 0, 16, 28, -90)}, "satchel": {"satchel": att(None, 8, -8, 12, 10)},
               "head": {"head": att(None, 8, 0, 16, 16, -90)}, "arm2": {"arm2": att(None, 10, 0, 6, 20, -90)}}
    skins = {"default": default, "skin2": {"head": {"head": att("head", 8, 0, 16, 16, -90)}}}
    anims = {
        "idle": {"bones": {"body": {"rotate": rot((0, 0), (0.6, 3), (1.2, 0))},
                           "arm2": {"rotate": rot((0, 0), (0.6, -10), (1.2, 0))}}},
        "walk": {"bones": {"hip": {"translate": tr((0, 0, 0), (0.25, 0, 2), (0.5, 0, 0))},
                           "leg": {"rotate": rot((0, -15), (0.25, 15), (0.5, -15))}}},
        "attack": {"bones": {"arm2": {"rotate": rot((0, 0), (0.2, 90), (0.4, 0))}},
                   "events": [{"time": 0.1, "name": "sound", "string": "nvyao_atk1"},
                              {"time": 0.2, "name": "projectile", "int": 4}]},
    }
    events = {"sound": {"string": ""}, "projectile": {"int": 0}}
    return {"skeleton": {"hash": "nvyao-launch", "spine": "3.6.53", "width": 40, "height": 70},
            "bones": bones, "slots": slots, "skins": skins, "events": events, "animations": anims}

# The guide hand: a pointing hand that taps ("click") or slides ("drag").
HAND = [region("palm", 0, 0, 20, 18, (255, 240, 220, 255)), region("finger", 20, 0, 6, 16, (255, 240, 220, 255)),
        region("ring", 0, 18, 24, 24, (255, 230, 90, 160))]

def hand():
    bones = [{"name": "root"}, {"name": "hand", "parent": "root", "y": -20},
             {"name": "finger", "parent": "hand", "y": 14}, {"name": "ring", "parent": "root"}]
    slots = [{"name": "ring", "bone": "ring", "attachment": "ring"},
             {"name": "palm", "bone": "hand", "attachment": "palm"},
             {"name": "finger", "bone": "finger", "attachment": "finger"}]
    default = {"ring": {"ring": att(None, 0, 0, 24, 24)}, "palm": {"palm": att(None, 0, 0, 20, 18)},
               "finger": {"finger": att(None, 0, 6, 6, 16)}}
    anims = {
        "click": {"bones": {"hand": {"translate": tr((0, 0, 0), (0.3, 0, 8), (0.6, 0, 0))},
                            "ring": {"scale": [{"time": 0, "x": 0.6, "y": 0.6}, {"time": 0.6, "x": 1.2, "y": 1.2}]}}},
        "drag": {"bones": {"hand": {"translate": tr((0, 0, 0), (0.8, 80, 0), (1.0, 80, 0))}},
                 "slots": {"ring": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1.0, "color": "ffffff00"}]}}},
    }
    return {"skeleton": {"hash": "hand-guide", "spine": "3.6.53", "width": 30, "height": 40},
            "bones": bones, "slots": slots, "skins": {"default": default}, "animations": anims}

# One rolling digit of the combat-power gain: a strip of digits scrolling past a window.
DIGIT = [region("strip", 0, 0, 16, 64, (120, 255, 120, 255)), region("glow", 16, 0, 16, 24, (200, 255, 200, 140))]

def zhanligundong():
    bones = [{"name": "root"}, {"name": "strip", "parent": "root"}]
    slots = [{"name": "glow", "bone": "root", "attachment": "glow"},
             {"name": "strip", "bone": "strip", "attachment": "strip"}]
    default = {"glow": {"glow": att(None, 8, 12, 16, 24)}, "strip": {"strip": att(None, 8, 32, 16, 64)}}
    anims = {"number": {"bones": {"strip": {"translate": tr((0, 0, 0), (0.3, 0, -40), (0.6, 0, 0))}},
                        "slots": {"glow": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 0.6, "color": "ffffffff"}]}}}}
    return {"skeleton": {"hash": "power-digit", "spine": "3.6.53", "width": 16, "height": 24},
            "bones": bones, "slots": slots, "skins": {"default": default}, "animations": anims}

def main():
    os.makedirs(OUT, exist_ok=True)
    write("nvyao", nvyao(), (64, 32), NVYAO)
    write_skin("nvyao2", (32, 32), NVYAO2)
    write("hand", hand(), (32, 64), HAND)
    write("zhanligundong", zhanligundong(), (32, 64), DIGIT)

if __name__ == "__main__":
    main()
