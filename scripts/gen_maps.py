#!/usr/bin/env python3
"""Writes the battle maps of the pack (assets/map/*.tmx), one for every map name the level
table uses, with the object groups the level flow reads ("actArea", "spawnInfo", "item",
"borderline", "port"), and the battle's weather particles and screen-edge frames.

Every map shares the external tilesets moorland.tsx and sky.tsx (three rows of sky and far hills
above the moor, so that the map covers the whole view) and the decoration collection "deco"
(frames of mapobj/deco.plist). Story maps are 25 tiles wide with the ports "port_west"
(arrival) and "port_east" (the way on); arenas and the endless pit are 15 tiles wide. Maps
alternate CSV and zlib tile data."""
import base64
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(os.path.dirname(HERE), "assets")
import gen_sheets_placeholder as sheets

TILE = 64
SKY_ROWS = 3                  # above the moor: the map covers the whole 480-point view
ROWS = 5 + SKY_ROWS
HEIGHT = TILE * ROWS          # 512 px; the act area is the lower 120 px (depth 0 to 240)
ACT_TOP = HEIGHT - 120        # top-down y of the act area
DECO_GID = 9                  # first gid of the "deco" collection
SKY_GID = 10                  # first gid of the tileset "sky": open sky, then the far hills
MOB_POINTS = 11               # spawn lines name points 0 to 10 (the endless waves 1 to 10)


def depth_y(depth):
    """Top-down TMX y of a point standing at a depth (the ground is drawn at half height)."""
    return HEIGHT - depth / 2.0


def ground(width, variant):
    rows = []
    for r in range(ROWS):
        if r < SKY_ROWS:
            rows.append([SKY_GID + (1 if r == SKY_ROWS - 1 else 0)] * width)
            continue
        base = 0 if r < SKY_ROWS + 3 else 4
        rows.append([base + 1 + (c + r + variant) % 4 for c in range(width)])
    return rows


def deco(width, variant):
    rows = [[0] * width for _ in range(ROWS)]
    for c in range(3 + variant % 3, width, 7):
        rows[SKY_ROWS + 1][c] = DECO_GID
    return rows


def layer_xml(lid, name, rows, zlib_data):
    width = len(rows[0])
    if zlib_data:
        raw = b"".join(struct.pack("<I", g) for row in rows for g in row)
        data = '  <data encoding="base64" compression="zlib">%s</data>' % base64.b64encode(zlib.compress(raw)).decode()
    else:
        body = ",\n".join(",".join(str(g) for g in row) for row in rows)
        data = '  <data encoding="csv">\n%s\n</data>' % body
    return ' <layer id="%d" name="%s" width="%d" height="%d">\n%s\n </layer>' % (lid, name, width, ROWS, data)


def point(oid, name, x, depth):
    return '  <object id="%d" name="%s" x="%d" y="%g"><point/></object>' % (oid, name, x, depth_y(depth))


def write_map(name, width, ports, variant):
    px = width * TILE
    oid = [0]

    def nid():
        oid[0] += 1
        return oid[0]

    groups = []
    groups.append(' <objectgroup id="3" name="actArea" visible="0">\n'
                  '  <object id="%d" name="actArea" x="0" y="%d" width="%d" height="120"/>\n </objectgroup>'
                  % (nid(), ACT_TOP, px))
    spawns = [point(nid(), "heroSpawn", 120, 120)]
    for i in range(MOB_POINTS):
        x = int(px * 0.35 + (px * 0.55) * i / (MOB_POINTS - 1))
        spawns.append(point(nid(), "mob%d" % i, x, 40 + (i * 53) % 160))
    groups.append(' <objectgroup id="4" name="spawnInfo" visible="0">\n%s\n </objectgroup>' % "\n".join(spawns))
    items = [point(nid(), "item%d" % i, int(px * (0.3 + 0.2 * i)), 60 + 50 * i) for i in range(3)]
    groups.append(' <objectgroup id="5" name="item" visible="0">\n%s\n </objectgroup>' % "\n".join(items))
    # A low rock line near the back of the walkable strip, bulging forward and wholly inside the strip:
    # it blocks crossing it, while what walks behind it passes along the back edge. A line that reached
    # the edge would leave a pocket between them whose only way out is back.
    groups.append(' <objectgroup id="6" name="borderline" visible="0">\n'
                  '  <object id="%d" name="rocks" x="%d" y="%d">\n   <polyline points="0,0 60,6 140,0"/>\n'
                  '  </object>\n </objectgroup>' % (nid(), px // 2, ACT_TOP + 2))
    port_xml = []
    if "port_west" in ports:
        port_xml.append('  <object id="%d" name="port_west" x="0" y="%d" width="200" height="120"/>' % (nid(), ACT_TOP))
    if "port_east" in ports:
        port_xml.append('  <object id="%d" name="port_east" x="%d" y="%d" width="200" height="120">\n'
                        '   <properties><property name="isActivate" type="int" value="2"/></properties>\n  </object>'
                        % (nid(), px - 200, ACT_TOP))
    groups.append(' <objectgroup id="7" name="port" visible="0">\n%s\n </objectgroup>' % "\n".join(port_xml)
                  if port_xml else ' <objectgroup id="7" name="port" visible="0"/>')
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<map version="1.10" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
            'tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="8" nextobjectid="%d">\n'
            ' <tileset firstgid="1" source="moorland.tsx"/>\n'
            ' <tileset firstgid="%d" name="deco" tilewidth="48" tileheight="96" tilecount="1" columns="0">\n'
            '  <grid orientation="orthogonal" width="1" height="1"/>\n'
            '  <tile id="0">\n   <image source="deco/lantern01.png" width="48" height="96"/>\n  </tile>\n'
            ' </tileset>\n <tileset firstgid="%d" source="sky.tsx"/>\n%s\n%s\n%s\n</map>\n'
            % (width, ROWS, TILE, TILE, oid[0] + 1, DECO_GID, SKY_GID,
               layer_xml(1, "ground", ground(width, variant), variant % 2 == 1),
               layer_xml(2, "deco", deco(width, variant), variant % 2 == 0),
               "\n".join(groups)))
    with open(os.path.join(ROOT, "map", name + ".tmx"), "w") as f:
        f.write(text)


def map_ports():
    """Every map name of level.json with the ports its scenes use or arrive at."""
    rows = json.load(open(os.path.join(ROOT, "data", "level.json")))
    by_scene = {(r["level"], r["scene"]): r for r in rows}
    ports = {}
    for r in rows:
        ports.setdefault(r["map"], set())
        for key, value in r.items():
            if key.startswith("portal") and not key.endswith("Target") and value:
                ports[r["map"]].add(value)
                target = r.get(key + "Target", "").split(",")
                dest = by_scene.get((r["level"], int(target[0])))
                if dest and len(target) > 1:
                    ports.setdefault(dest["map"], set()).add(target[1])
    return ports


PARTICLE = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
%s
    <key>textureFileName</key><string>spark.png</string>
</dict>
</plist>
"""


def particle(name, **v):
    base = dict(maxParticles=60, duration=-1, emitterType=0, particleLifespan=4, particleLifespanVariance=1,
                angle=270, angleVariance=10, speed=40, speedVariance=10, gravityx=0, gravityy=0,
                startParticleSize=6, startParticleSizeVariance=3, finishParticleSize=4, startColorRed=1,
                startColorGreen=1, startColorBlue=1, startColorAlpha=0.9, finishColorRed=1, finishColorGreen=1,
                finishColorBlue=1, finishColorAlpha=0, sourcePositionVariancex=300, sourcePositionVariancey=4,
                blendFuncSource=770, blendFuncDestination=771)
    base.update(v)
    body = "\n".join("    <key>%s</key><real>%s</real>" % kv for kv in base.items())
    with open(os.path.join(ROOT, "particles", name), "w") as f:
        f.write(PARTICLE % body)


def screen_frame(name, rgb):
    """The top-left corner of a frame around the screen: a glow fading toward the centre."""
    w, h = 200, 120
    c = sheets.Canvas(w, h)
    for i in range(12):
        a = 200 - 16 * i
        c.rect(0, 0, w - 14 * i, 6, rgb + (a,))
        c.rect(0, 0, 6, h - 9 * i, rgb + (a,))
        c.rect(i * 6, i * 4, 6, 4, rgb + (a // 2,))
    os.makedirs(os.path.join(ROOT, "ui", "Screen"), exist_ok=True)
    c.png(os.path.join(ROOT, "ui", "Screen", name))


SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>%(name)s_sheet.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{%(w)d,%(h)d}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{%(w)d,%(h)d}}</string>
            <key>sourceSize</key><string>{%(w)d,%(h)d}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>%(name)s.png</string>
    </dict>
</dict>
</plist>
"""


def tileset_sheet(name):
    """The map reads a decoration sheet "mapobj/<image>.plist" for every tileset image, the
    ground atlas included: the atlas as one frame."""
    src = os.path.join(ROOT, "map", name + ".png")
    with open(src, "rb") as f:
        data = f.read()
    w, h = struct.unpack(">II", data[16:24])
    with open(os.path.join(ROOT, "mapobj", name + ".png"), "wb") as f:
        f.write(data)
    with open(os.path.join(ROOT, "mapobj", name + ".plist"), "w") as f:
        f.write(SHEET % {"name": name, "w": w, "h": h})


def sky_tileset():
    """The tileset "sky": a tile of open sky and one of far hills on the horizon."""
    c = sheets.Canvas(2 * TILE, TILE)
    for y in range(TILE):
        t = y / float(TILE)
        c.rect(0, y, TILE, 1, (int(70 + 50 * t), int(100 + 50 * t), int(150 + 40 * t), 255))
        c.rect(TILE, y, TILE, 1, (int(95 + 25 * t), int(125 + 25 * t), int(170 + 20 * t), 255))
    for x in range(TILE):
        top = int(26 + 12 * abs(((x * 3) % 64) - 32) / 32.0)
        c.rect(TILE + x, top, 1, TILE - top, (64, 84, 70, 255))
    c.png(os.path.join(ROOT, "map", "sky.png"))
    with open(os.path.join(ROOT, "map", "sky.tsx"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<tileset version="1.10" name="sky" tilewidth="%d" tileheight="%d" tilecount="2" columns="2">\n'
                ' <image source="sky.png" width="%d" height="%d"/>\n</tileset>\n' % (TILE, TILE, 2 * TILE, TILE))


def main():
    sky_tileset()
    tileset_sheet("moorland")
    tileset_sheet("sky")
    for i, (name, ports) in enumerate(sorted(map_ports().items())):
        wide = not (name.endswith("arena") or name in ("arena_ring", "endless_pit"))
        write_map(name, 25 if wide else 15, ports, i)
    particle("Snow.plist", speed=30, angleVariance=25, startColorAlpha=0.8)
    particle("yun.plist", maxParticles=6, angle=0, angleVariance=0, speed=8, particleLifespan=30,
             startParticleSize=120, startParticleSizeVariance=30, finishParticleSize=140, startColorAlpha=0.25,
             finishColorAlpha=0.2, sourcePositionVariancex=200, sourcePositionVariancey=40)
    screen_frame("warning.png", (230, 30, 30))
    screen_frame("charming.png", (230, 60, 200))


if __name__ == "__main__":
    main()
