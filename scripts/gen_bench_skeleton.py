#!/usr/bin/env python3
"""Writes the heavy benchmark skeleton tests/fixtures/skeleton/brute.{json,atlas,png}: a hulking
boss of 99 bones (fingers, tail, cape and hair chains), four two-bone IK legs and arms and an
aiming head, weighted meshes over the spine, tail and cape that deform, and curved keys on most
timelines. Seeded, so reruns give the same files; the outputs are committed, rerun after editing."""
import json, math, os, random

from pngfile import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "skeleton")
rng = random.Random(14)

def r2(v):
    return round(v, 2)

# ---- bones ----------------------------------------------------------------------------------
bones = []

def bone(name, parent, length=0, x=0, y=0, rotation=0, **extra):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    for k, v in (("length", length), ("x", x), ("y", y), ("rotation", rotation)):
        if v:
            b[k] = r2(v)
    b.update(extra)
    bones.append(b)
    return name

def chain(prefix, parent, count, length, rotation, first=(0, 0), bend=0):
    names, p = [], parent
    for i in range(count):
        x, y = first if i == 0 else (length, 0)
        p = bone("%s%d" % (prefix, i + 1), p, length, x, y, rotation if i == 0 else bend)
        names.append(p)
    return names

bone("root", None)
bone("hip", "root", y=96)
SPINE = chain("spine", "hip", 4, 22, 90, bend=2)
bone("neck", SPINE[-1], 12, 22, 0, 4)
bone("head", "neck", 26, 12, 0, -6)
bone("jaw", "head", 14, 4, -8, -150)
bone("visor", "head", 10, 18, 6, 0, transform="noRotationOrReflection")
HAIR = chain("hair", "head", 6, 7, 160, first=(22, 4), bend=8)
ARMS, LEGS = {}, {}
for side, s in (("L", 1), ("R", -1)):
    clav = bone("clavicle_" + side, SPINE[-1], 14, 18, -6 * s, -90 * s)
    upper = bone("upperarm_" + side, clav, 30, 14, 0, -20 * s)
    fore = bone("forearm_" + side, upper, 28, 30, 0, 15 * s)
    hand = bone("hand_" + side, fore, 10, 28, 0, 0)
    fingers = []
    for f in range(4):
        fingers += chain("finger%d_%s_" % (f + 1, side), hand, 3, 4, -30 + 20 * f, first=(10, (f - 1.5) * 3), bend=10)
    ARMS[side] = (upper, fore, hand, fingers)
    thigh = bone("thigh_" + side, "hip", 40, 0, 12 * s, -90 - 6 * s)
    shin = bone("shin_" + side, thigh, 38, 40, 0, 8)
    foot = bone("foot_" + side, shin, 14, 38, 0, 90)
    toe = bone("toe_" + side, foot, 8, 14, 0, 0)
    LEGS[side] = (thigh, shin, foot, toe)
bone("weapon", ARMS["R"][2], 60, 8, 0, 0, transform="noScale")
bone("shield", ARMS["L"][1], 20, 14, 0, 0, transform="onlyTranslation")
TAIL = chain("tail", "hip", 16, 9, -150, first=(0, -4), bend=4)
CAPE = {side: chain("cape_%s" % side, SPINE[-1], 10, 11, -95 + 10 * s, first=(14, -10 * s), bend=1)
        for side, s in (("L", 1), ("R", -1))}
TARGETS = {}
for side, s in (("L", 1), ("R", -1)):
    TARGETS["leg_" + side] = bone("foottgt_" + side, "root", 0, 14 * s, 10)
    TARGETS["arm_" + side] = bone("handtgt_" + side, "root", 0, 40 * s, 120)
bone("looktgt", "root", 0, 70, 190)
BONE_NAMES = [b["name"] for b in bones]

# ---- setup world transforms (every bone here inherits normally where meshes weigh it) -------
WORLD = {}
for b in bones:
    rot, x, y = math.radians(b.get("rotation", 0)), b.get("x", 0), b.get("y", 0)
    la, lb, lc, ld = math.cos(rot), -math.sin(rot), math.sin(rot), math.cos(rot)
    if "parent" not in b:
        WORLD[b["name"]] = (la, lb, lc, ld, x, y)
        continue
    pa, pb, pc, pd, px, py = WORLD[b["parent"]]
    WORLD[b["name"]] = (pa * la + pb * lc, pa * lb + pb * ld, pc * la + pd * lc, pc * lb + pd * ld,
                        pa * x + pb * y + px, pc * x + pd * y + py)

def to_local(name, wx, wy):
    a, b, c, d, x, y = WORLD[name]
    det = a * d - b * c
    dx, dy = wx - x, wy - y
    return (dx * d - dy * b) / det, (dy * a - dx * c) / det

def along(names, t):
    """The world point at fraction t along a bone chain, and the chain position in bones."""
    pos = t * len(names)
    i = min(int(pos), len(names) - 1)
    a, b, c, d, x, y = WORLD[names[i]]
    l = next(bb["length"] for bb in bones if bb["name"] == names[i])
    f = pos - i
    return x + a * l * f, y + c * l * f, pos, (a, c)

def weighted_strip(names, rows, half_width):
    """A strip of 2 x rows vertices along the chain, each weighed over its two nearest bones."""
    verts, uvs = [], []
    for r in range(rows):
        t = r / (rows - 1)
        cx, cy, pos, (dx, dy) = along(names, t)
        nx, ny = -dy, dx
        w = half_width * (1 - 0.5 * t)
        for side in (-1, 1):
            px, py = cx + nx * w * side, cy + ny * w * side
            i = min(int(pos), len(names) - 1)
            j = min(i + 1, len(names) - 1) if pos - i >= 0.5 else max(i - 1, 0)
            wi = 1.0 if i == j else 0.65 + 0.35 * (1 - abs(pos - i - 0.5) * 2)
            influences = [(i, wi)] + ([] if i == j else [(j, 1 - wi)])
            verts.append(len(influences))
            for (k, wk) in influences:
                lx, ly = to_local(names[k], px, py)
                verts += [BONE_NAMES.index(names[k]), r2(lx), r2(ly), round(wk, 3)]
            uvs += [0.0 if side < 0 else 1.0, round(1 - t, 4)]
    tris = []
    for r in range(rows - 1):
        a = 2 * r
        tris += [a, a + 1, a + 3, a + 3, a + 2, a]
    return {"type": "mesh", "uvs": uvs, "triangles": tris, "vertices": verts, "hull": 2 * rows,
            "width": r2(2 * half_width), "height": r2(rows * 4)}

def grid_mesh(w, h, cols, rows):
    verts, uvs, tris = [], [], []
    for r in range(rows):
        for c in range(cols):
            u, v = c / (cols - 1), r / (rows - 1)
            verts += [r2((u - 0.5) * w + 12), r2((0.5 - v) * h)]
            uvs += [round(u, 4), round(v, 4)]
    for r in range(rows - 1):
        for c in range(cols - 1):
            a = r * cols + c
            tris += [a, a + 1, a + cols + 1, a + cols + 1, a + cols, a]
    return {"type": "mesh", "uvs": uvs, "triangles": tris, "vertices": verts, "hull": 2 * (cols + rows) - 4,
            "width": w, "height": h}

# ---- slots, attachments, atlas ---------------------------------------------------------------
REGIONS = []  # name, x, y, w, h, colour

def image(name, w, h, colour):
    col = len(REGIONS) % 8
    row = len(REGIONS) // 8
    REGIONS.append((name, col * 32, row * 32, w, h, colour))
    return name

slots, default = [], {}

def slot(name, bone_name, attachment_name, attachment):
    slots.append({"name": name, "bone": bone_name, "attachment": attachment_name})
    default[name] = {attachment_name: attachment}

def region(name, bone_name, length, thickness, colour):
    image(name, 8, 24, colour)
    slot(name, bone_name, name, {"x": r2(length / 2), "rotation": -90, "width": thickness, "height": r2(max(length, 4))})

SKIN_C, CLOTH_C, METAL_C = (150, 110, 80, 255), (120, 30, 40, 255), (170, 170, 180, 255)
image("cape", 16, 24, CLOTH_C)
slot("cape_L", CAPE["L"][0], "cape", weighted_strip(CAPE["L"], 11, 9))
slot("cape_R", CAPE["R"][0], "cape", weighted_strip(CAPE["R"], 11, 9))
image("tail", 8, 24, SKIN_C)
slot("tail", TAIL[0], "tail", weighted_strip(TAIL, 17, 7))
for side in ("R", "L"):
    thigh, shin, foot, toe = LEGS[side]
    for name, length in ((thigh, 40), (shin, 38), (foot, 14), (toe, 8)):
        region(name, name, length, 14 if name in (thigh, shin) else 9, SKIN_C)
image("torso", 24, 24, SKIN_C)
slot("torso", SPINE[0], "torso", weighted_strip(SPINE + ["neck"], 9, 24))
image("face", 16, 16, SKIN_C)
slot("face", "head", "face", grid_mesh(24, 22, 4, 4))
image("jaw", 8, 8, SKIN_C)
image("jaw_open", 8, 8, (200, 60, 60, 255))
slot("jaw", "jaw", "jaw", {"x": 7, "rotation": -90, "width": 14, "height": 8})
default["jaw"]["jaw_open"] = {"x": 7, "rotation": -90, "width": 14, "height": 12}
region("visor", "visor", 10, 12, METAL_C)
for i, h in enumerate(HAIR):
    region(h, h, 7, 5 - i * 0.5, (40, 30, 20, 255))
for side in ("L", "R"):
    upper, fore, hand, fingers = ARMS[side]
    for name, length in ((upper, 30), (fore, 28), (hand, 10)):
        region(name, name, length, 12, SKIN_C)
    for f in fingers:
        region(f, f, 4, 3, SKIN_C)
region("weapon", "weapon", 60, 10, METAL_C)
region("shield", "shield", 20, 24, METAL_C)
slots.append({"name": "hitbox", "bone": "root", "attachment": "hitbox"})
default["hitbox"] = {"hitbox": {"type": "boundingbox", "vertexCount": 4, "vertices": [-40, 0, 40, 0, 40, 230, -40, 230]}}
SLOT_NAMES = [s["name"] for s in slots]

# ---- animations --------------------------------------------------------------------------------
def curve():
    """Mostly Bézier with handles anywhere in the unit square (some overshooting in y)."""
    roll = rng.random()
    if roll < 0.06:
        return "stepped"
    if roll < 0.14:
        return None
    y1, y2 = rng.uniform(-0.2, 0.6), rng.uniform(0.4, 1.2)
    return [round(rng.random(), 3), round(y1, 3), round(rng.random(), 3), round(y2, 3)]

def keyed(times, value):
    out = []
    for i, t in enumerate(times):
        k = {"time": round(t, 4)}
        k.update(value(t))
        c = curve()
        if c is not None and i + 1 < len(times):
            k["curve"] = c
        out.append(k)
    return out

def wave(period, amplitude, phase):
    return lambda t: amplitude * math.sin(2 * math.pi * t / period + phase)

def animation(duration, keys, swing, extra=None):
    times = [duration * i / keys for i in range(keys + 1)]
    tl = {}
    for b in BONE_NAMES[1:]:
        if b.startswith(("foottgt", "handtgt", "looktgt")):
            continue
        f = wave(duration, swing * rng.uniform(0.4, 1.0), rng.uniform(0, 2 * math.pi))
        tl[b] = {"rotate": keyed(times, lambda t, f=f: {"angle": r2(f(t))})}
    for b in ("hip", "spine1", "neck") + tuple(TARGETS.values()) + ("looktgt",):
        fx, fy = wave(duration, 6, rng.uniform(0, 6)), wave(duration / 2, 4, rng.uniform(0, 6))
        tl.setdefault(b, {})["translate"] = keyed(times, lambda t, fx=fx, fy=fy: {"x": r2(fx(t)), "y": r2(fy(t))})
    for b in ("spine2", "head", TAIL[0], CAPE["L"][0]):
        fs = wave(duration, 0.08, rng.uniform(0, 6))
        tl[b]["scale"] = keyed(times, lambda t, fs=fs: {"x": round(1 + fs(t), 3), "y": round(1 - fs(t), 3)})
    for b in ("spine3", "weapon"):
        fh = wave(duration, 6, rng.uniform(0, 6))
        tl[b]["shear"] = keyed(times, lambda t, fh=fh: {"x": r2(fh(t)), "y": 0})
    ik = {}
    for name in ("arm_L", "arm_R"):
        fm = wave(duration, 0.4, rng.uniform(0, 6))
        ik[name] = keyed(times, lambda t, fm=fm: {"mix": round(0.6 + fm(t), 3), "bendPositive": name == "arm_L"})
    deform = {}
    for slot_name in ("torso", "cape_L", "cape_R", "tail"):
        vertices = default[slot_name][slot_name.split("_")[0]]["vertices"]
        n = 0
        i = 0
        while i < len(vertices):  # one x, y pair per weight entry
            count = vertices[i]
            n += count
            i += 1 + 4 * count
        phase = rng.uniform(0, 6)
        def offsets(t, n=n, phase=phase):
            return {"vertices": [r2(1.5 * math.sin(2 * math.pi * t / duration + phase + 0.3 * j)) for j in range(2 * n)]}
        deform[slot_name] = {slot_name.split("_")[0]: keyed(times, offsets)}
    face_phase = rng.uniform(0, 6)
    deform["face"] = {"face": keyed(times, lambda t: {"offset": 8, "vertices": [
        r2(2 * math.sin(2 * math.pi * t / duration + face_phase + j)) for j in range(16)]})}
    anim = {"bones": tl, "ik": ik, "deform": {"default": deform}}
    anim.update(extra or {})
    return anim

ANIMATIONS = {
    "idle": animation(2.0, 8, 6),
    "walk": animation(1.0, 8, 25),
    "attack": animation(1.2, 6, 40, {
        "slots": {"jaw": {"attachment": [{"time": 0, "name": "jaw"}, {"time": 0.4, "name": "jaw_open"},
                                         {"time": 0.9, "name": "jaw"}]},
                  "weapon": {"color": [{"time": 0, "color": "ffffffff", "curve": [0.3, 0, 0.7, 1]},
                                       {"time": 0.6, "color": "ff8080ff"}, {"time": 1.2, "color": "ffffffff"}]}},
        "drawOrder": [{"time": 0.3, "offsets": [{"slot": "weapon", "offset": -20}]}, {"time": 0.9}],
        "events": [{"time": 0.5, "name": "hit"}]}),
}

def skeleton():
    ik = []
    for i, side in enumerate(("L", "R")):
        thigh, shin, _, _ = LEGS[side]
        ik.append({"name": "leg_" + side, "order": i, "bones": [thigh, shin], "target": TARGETS["leg_" + side],
                   "bendPositive": side == "R"})
        upper, fore, _, _ = ARMS[side]
        ik.append({"name": "arm_" + side, "order": 2 + i, "bones": [upper, fore], "target": TARGETS["arm_" + side],
                   "mix": 0.6, "bendPositive": side == "L"})
    ik.append({"name": "look", "order": 4, "bones": ["head"], "target": "looktgt", "mix": 0.5})
    return {"skeleton": {"hash": "brute-benchmark", "spine": "3.7.94", "width": 200, "height": 240},
            "bones": bones, "slots": slots, "ik": ik, "skins": {"default": default},
            "events": {"hit": {"int": 1}}, "animations": ANIMATIONS}

def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "brute.json"), "w") as f:
        json.dump(skeleton(), f, separators=(",", ":"))
        f.write("\n")
    size = (256, 32 * ((len(REGIONS) + 7) // 8))
    lines = ["", "brute.png", "size: %d,%d" % size, "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for (n, x, y, w, h, _) in REGIONS:
        lines += [n, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    with open(os.path.join(OUT, "brute.atlas"), "w") as f:
        f.write("\n".join(lines) + "\n")
    png(os.path.join(OUT, "brute.png"), size[0], size[1], [(x, y, w, h, c) for (_, x, y, w, h, c) in REGIONS])

if __name__ == "__main__":
    main()
