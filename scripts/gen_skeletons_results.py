#!/usr/bin/env python3
"""Writes the rarity glow the result screens lay over rare equipment icons, "daoju_icon_fx" in
assets/spine/: "zise" (a purple ring, rarity 3) and "chengse" (an orange ring, rarity 4), both
looping. Flat shapes; the output is committed, rerun after editing."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_loader("launch", loader=None)
launch = importlib.util.module_from_spec(_spec)
launch.__file__ = os.path.join(HERE, "make-launch-skeletons")
with open(launch.__file__) as f:
    exec(compile(f.read(), "make-launch-skeletons", "exec"), launch.__dict__)
region, att, rot, write = launch.region, launch.att, launch.rot, launch.write


def colour(*keys):
    return [{"time": t, "color": c} for (t, c) in keys]


def main():
    regions = [region("purple", 0, 0, 32, 32, (190, 90, 255, 200)), region("orange", 32, 0, 32, 32, (255, 160, 40, 200))]
    bones = [{"name": "root"}, {"name": "glow", "parent": "root"}]
    slots = [{"name": "glow", "bone": "glow", "attachment": "purple"}]
    default = {"glow": {"purple": att(None, 0, 0, 72, 72), "orange": att(None, 0, 0, 72, 72)}}

    def loop(attachment):
        return {"bones": {"glow": {"rotate": rot((0, 0), (0.75, 180), (1.5, 360))}},
                "slots": {"glow": {"attachment": [{"time": 0, "name": attachment}],
                                   "color": colour((0, "ffffffff"), (0.75, "ffffff80"), (1.5, "ffffffff"))}}}
    anims = {"zise": loop("purple"), "chengse": loop("orange")}
    doc = {"skeleton": {"hash": "daoju_icon_fx-results", "spine": "3.6.53", "width": 72, "height": 72},
           "bones": bones, "slots": slots, "skins": {"default": default}, "animations": anims}
    write("daoju_icon_fx", doc, (64, 32), regions)


if __name__ == "__main__":
    main()
