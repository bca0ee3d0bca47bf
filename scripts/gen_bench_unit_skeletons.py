#!/usr/bin/env python3
"""Writes OUT/{warrior,pup,stalker}_heavy.{json,atlas} and their pictures (OUT the first argument):
the pack's battle skeletons of the hero and the two test enemies, each carrying the heavy
benchmark skeleton (tests/fixtures/skeleton/brute, scripts/gen_bench_skeleton.py) on its root:
its 99 bones, IK, weighted deforming meshes and curved keys, moving in every animation of the
unit but a pet's cast (the brute's attack in attacks and skills, its walk in walk, its idle
otherwise, timed to the unit's animation). The unit's own bones, slots, boxes and events stay
as they are, so the units fight as before with a heavy rig to pose. The build makes them for the battle-frame
benchmark (some megabytes: they are not kept in the repository)."""
import json, os, shutil, sys

HERE = os.path.dirname(os.path.abspath(__file__))
PACK = os.path.join(HERE, "..", "assets", "spine")
FIX = os.path.join(HERE, "..", "tests", "fixtures", "skeleton")
OUT = sys.argv[1]
P = "h_"  # the heavy rig's names

def max_time(node):
    if isinstance(node, dict):
        t = node.get("time", 0.0) if isinstance(node.get("time", 0.0), (int, float)) else 0.0
        return max([t] + [max_time(v) for v in node.values()])
    if isinstance(node, list):
        return max([0.0] + [max_time(v) for v in node])
    return 0.0

def scaled(node, s):
    if isinstance(node, dict):
        return {k: (round(v * s, 4) if k == "time" else scaled(v, s)) for k, v in node.items()}
    if isinstance(node, list):
        return [scaled(v, s) for v in node]
    return node

def heavy_rig(offset):
    h = json.load(open(os.path.join(FIX, "brute.json")))
    bones = []
    for b in h["bones"]:
        b = dict(b)
        b["name"] = P + b["name"]
        b["parent"] = P + b["parent"] if "parent" in b else "root"
        bones.append(b)
    slots = []
    for s in h["slots"]:
        s = dict(s)
        s["name"] = P + s["name"]
        s["bone"] = P + s["bone"]
        slots.append(s)
    ik = []
    for c in h.get("ik", []):
        c = dict(c)
        c["name"] = P + c["name"]
        c["bones"] = [P + b for b in c["bones"]]
        c["target"] = P + c["target"]
        ik.append(c)
    skin = {}
    for slot, atts in h["skins"]["default"].items():
        out = {}
        for name, a in atts.items():
            a = dict(a)
            a["path"] = P + a.get("path", name)
            if a.get("type") == "mesh" and len(a["vertices"]) > len(a["uvs"]):
                v = list(a["vertices"])
                i = 0
                while i < len(v):
                    n = int(v[i])
                    i += 1
                    for _ in range(n):
                        v[i] = int(v[i]) + offset
                        i += 4
                a["vertices"] = v
            out[name] = a
        skin[P + slot] = out
    anims = {}
    for name, a in h["animations"].items():
        out = {"bones": {P + k: v for k, v in a.get("bones", {}).items()}}
        if "ik" in a:
            out["ik"] = {P + k: v for k, v in a["ik"].items()}
        if "deform" in a:
            out["deform"] = {"default": {P + k: v for k, v in a["deform"]["default"].items()}}
        if "slots" in a:
            out["slots"] = {P + k: v for k, v in a["slots"].items()}
        anims[name] = (out, max_time(out))
    return bones, slots, ik, skin, anims

def heavy_for(anim):
    if anim.startswith("pet"):
        return None  # a pet's cast: the rig keeps its pose
    if anim.startswith(("attack", "skill")):
        return "attack"
    return "walk" if anim.startswith("walk") else "idle"

def make(unit):
    base = json.load(open(os.path.join(PACK, unit + ".json")))
    bones, slots, ik, skin, anims = heavy_rig(len(base["bones"]))
    base["skeleton"]["hash"] = unit + "-heavy"
    base["bones"] += bones
    base["slots"] += slots
    base["ik"] = base.get("ik", []) + ik
    base["skins"]["default"].update(skin)
    for name, a in base["animations"].items():
        duration = max_time(a)
        if not heavy_for(name):
            continue
        rig, rig_duration = anims[heavy_for(name)]
        if duration <= 0 or rig_duration <= 0:
            continue
        rig = scaled(rig, duration / rig_duration)
        for part, timelines in rig.items():
            if part == "deform":
                a.setdefault("deform", {}).setdefault("default", {}).update(timelines["default"])
            else:
                a.setdefault(part, {}).update(timelines)
    with open(os.path.join(OUT, unit + "_heavy.json"), "w") as f:
        json.dump(base, f, separators=(",", ":"))
    # The unit's atlas page, then the brute's with its regions renamed.
    atlas = open(os.path.join(PACK, unit + ".atlas")).read().strip("\n")
    heavy = []
    for line in open(os.path.join(FIX, "brute.atlas")).read().strip("\n").split("\n"):
        if line and not line.startswith(" ") and ":" not in line and not line.endswith(".png"):
            line = P + line
        heavy.append(line)
    with open(os.path.join(OUT, unit + "_heavy.atlas"), "w") as f:
        f.write("\n" + atlas + "\n\n" + "\n".join(heavy) + "\n")
    shutil.copyfile(os.path.join(PACK, unit + ".png"), os.path.join(OUT, unit + ".png"))

os.makedirs(OUT, exist_ok=True)
shutil.copyfile(os.path.join(FIX, "brute.png"), os.path.join(OUT, "brute.png"))
for unit in ("warrior", "pup", "stalker"):
    make(unit)
