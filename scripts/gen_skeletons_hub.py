#!/usr/bin/env python3
"""Writes the skeletons of the title, the loading view and the main menu hub into assets/spine/:
the title logo "gameLogin" ("flyin", "loopplay"), the loading effect "loadingEffect" ("play"),
the mode figures "shitou", "men", "jian", "dajian" and the hub's hero figure
"archer" ("idle", weapon slots "101" to "106"). Flat shapes; the outputs are
committed, rerun after editing."""
import os

import gen_skeletons_launch as launch

region, att, rot, tr, write = launch.region, launch.att, launch.rot, launch.tr, launch.write


def skeleton(name, bones, slots, default, anims, w, h):
    return {"skeleton": {"hash": name + "-hub", "spine": "3.6.53", "width": w, "height": h},
            "bones": bones, "slots": slots, "skins": {"default": default}, "animations": anims}


def scale(*keys):
    return [{"time": t, "x": x, "y": y} for (t, x, y) in keys]


def colour(*keys):
    return [{"time": t, "color": c} for (t, c) in keys]


def game_login():
    regions = [region("plate", 0, 0, 120, 40, (150, 40, 40, 255)), region("rune", 0, 40, 40, 40, (255, 210, 80, 255)),
               region("blade", 40, 40, 80, 12, (220, 230, 240, 255)), region("halo", 0, 80, 120, 40, (255, 150, 60, 120))]
    bones = [{"name": "root"}, {"name": "plate", "parent": "root"}, {"name": "rune", "parent": "plate", "x": -40},
             {"name": "blade", "parent": "plate", "x": 20, "y": -26}, {"name": "halo", "parent": "root"}]
    slots = [{"name": "halo", "bone": "halo", "attachment": "halo"}, {"name": "plate", "bone": "plate", "attachment": "plate"},
             {"name": "blade", "bone": "blade", "attachment": "blade"}, {"name": "rune", "bone": "rune", "attachment": "rune"}]
    default = {"halo": {"halo": att(None, 0, 0, 480, 160)}, "plate": {"plate": att(None, 0, 0, 360, 120)},
               "blade": {"blade": att(None, 0, 0, 240, 36)}, "rune": {"rune": att(None, 0, 0, 90, 90)}}
    anims = {
        "flyin": {"bones": {"plate": {"translate": tr((0, 0, 300), (0.8, 0, -10), (1.0, 0, 0)),
                                      "scale": scale((0, 0.3, 0.3), (0.8, 1.05, 1.05), (1.0, 1, 1))},
                            "blade": {"translate": tr((0, -400, 0), (1.0, -400, 0), (1.4, 0, 0))}},
                  "slots": {"halo": {"color": colour((0, "ffffff00"), (1.0, "ffffff00"), (1.6, "ffffffff"))}}},
        "loopplay": {"bones": {"rune": {"rotate": rot((0, 0), (1.0, 180), (2.0, 360))},
                               "halo": {"scale": scale((0, 1, 1), (1.0, 1.06, 1.1), (2.0, 1, 1))}}},
    }
    write("gameLogin", skeleton("gameLogin", bones, slots, default, anims, 480, 160), (128, 128), regions)


def loading_effect():
    regions = [region("ring", 0, 0, 32, 32, (120, 200, 255, 200)), region("spark", 32, 0, 16, 16, (255, 255, 200, 255))]
    bones = [{"name": "root"}, {"name": "ring", "parent": "root", "y": 20}, {"name": "spark", "parent": "ring", "x": 30}]
    slots = [{"name": "ring", "bone": "ring", "attachment": "ring"}, {"name": "spark", "bone": "spark", "attachment": "spark"}]
    default = {"ring": {"ring": att(None, 0, 0, 40, 40)}, "spark": {"spark": att(None, 0, 0, 12, 12)}}
    anims = {"play": {"bones": {"ring": {"rotate": rot((0, 0), (0.5, 180), (1.0, 360))}}}}
    write("loadingEffect", skeleton("loadingEffect", bones, slots, default, anims, 80, 60), (64, 32), regions)


def figure(name, body, top, w, h):
    """A mode entrance's figure: a base with a part that sways in "idle"."""
    regions = [region("base", 0, 0, 32, 32, body), region("top", 32, 0, 32, 32, top)]
    bones = [{"name": "root"}, {"name": "base", "parent": "root", "y": h * 0.25},
             {"name": "top", "parent": "base", "y": h * 0.45}]
    slots = [{"name": "base", "bone": "base", "attachment": "base"}, {"name": "top", "bone": "top", "attachment": "top"}]
    default = {"base": {"base": att(None, 0, 0, w, h * 0.5)}, "top": {"top": att(None, 0, 0, w * 0.6, h * 0.4)}}
    anims = {"idle": {"bones": {"top": {"rotate": rot((0, -4), (0.8, 4), (1.6, -4)),
                                        "translate": tr((0, 0, 0), (0.8, 0, 4), (1.6, 0, 0))}}}}
    write(name, skeleton(name, bones, slots, default, anims, w, h), (64, 32), regions)


def hero(name, body, weapon):
    """A hub hero figure: body, head and one weapon per slot "101" to "106"."""
    regions = [region("body", 0, 0, 16, 32, body), region("head", 16, 0, 16, 16, (240, 205, 170, 255))]
    regions += [region("w%d" % i, 32 + 4 * i, 0, 4, 32, weapon) for i in range(6)]
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 40}, {"name": "head", "parent": "body", "y": 44},
             {"name": "hand", "parent": "body", "x": 20, "y": 10}]
    slots = [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "head", "bone": "head", "attachment": "head"}]
    default = {"body": {"body": att(None, 0, 0, 36, 80)}, "head": {"head": att(None, 0, 0, 32, 32)}}
    for i in range(6):
        slot = str(101 + i)
        slots.append({"name": slot, "bone": "hand", "attachment": "w%d" % i})
        default[slot] = {"w%d" % i: att(None, 0, 20, 8, 60 + 6 * i)}
    anims = {"idle": {"bones": {"body": {"translate": tr((0, 0, 0), (0.6, 0, 3), (1.2, 0, 0))},
                                "hand": {"rotate": rot((0, 0), (0.6, 8), (1.2, 0))}}}}
    write(name, skeleton(name, bones, slots, default, anims, 60, 160), (64, 32), regions)


def main():
    os.makedirs(launch.OUT, exist_ok=True)
    game_login()
    loading_effect()
    figure("shitou", (120, 110, 100, 255), (170, 160, 140, 255), 90, 90)
    figure("men", (90, 60, 40, 255), (200, 80, 60, 255), 80, 120)
    figure("jian", (110, 110, 130, 255), (230, 230, 250, 255), 40, 130)
    figure("dajian", (80, 80, 100, 255), (250, 200, 90, 255), 60, 90)
    # "warrior" and "warriornew" are battle heroes, written by gen_skeletons_battle.py.
    hero("archer", (60, 130, 60, 255), (160, 110, 60, 255))


if __name__ == "__main__":
    main()
