#!/usr/bin/env python3
"""Writes the content of the story map, the pre-battle panel, the item cells and tooltips and
the hero and bag panel: their layouts (assets/ui/*.ExportJson), their sprite sheets (the map's
"Quest.plist", the panels' "Bag.plist" and the item
icon sheet "icon/ItemIcon.plist" with an icon for every icon id of item.json), the hero
panel's particles and the glow skeleton "daoju_icon_fx". Flat shapes; the output is
committed, rerun after editing. Tap positions of the tests follow the positions written here."""
import json
import os

from layoutgen import FONT, _widget, button, frame, image, panel, text, write_layout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")


import gen_sheets_placeholder as sheets
import gen_skeletons_launch as skel
import gen_layouts_hub as hub

# Story map: level buttons of a page (design points, bottom left of a 56 x 56 button).
MISSION_POS = [(60, 70), (150, 120), (110, 210), (200, 280), (300, 240), (380, 160), (470, 110), (560, 170),
               (520, 270), (600, 340)]
EXTRA_POS = [(250, 60), (420, 330), (690, 110)]
SPECIAL_POS = (680, 220)  # 90 x 90


def scroll(name, x, y, w, h, inner_w, inner_h, direction=1, *children, **opts):
    return _widget("ScrollView", name, x, y, w, h, children, innerWidth=inner_w, innerHeight=inner_h,
                   direction=direction, touchAble=True, **opts)


def checkbox(name, x, y, w=36, h=36, **opts):
    return _widget("CheckBox", name, x, y, w, h, [], backGroundBoxData=frame("Bag/box.png"),
                   backGroundBoxSelectedData=frame("Bag/box.png"), frontCrossData=frame("Bag/cross.png"), **opts)


def grid(names, cell_w, cell_h, cols, y0=0):
    return [(n, (i % cols) * cell_w, y0 + (i // cols) * cell_h, cell_w, cell_h, False) for i, n in enumerate(names)]


# ---------------------------------------------------------------- sheets
def write_sheets():
    quest = ["Bflag.png", "Gflag.png", "Redflag.png", "Yflag.png", "Pflag.png", "Extraflag.png", "star.png", "star1.png",
             "choose.png", "point.png", "circle.png", "cloud1.png", "cloud2.png", "cloud3.png", "right.png", "left.png",
             "spe1.png", "spe2.png", "spe3.png", "spe4.png", "spe5.png", "Quest/button.png", "Quest/arrow.png",
             "Quest/special.png"] + ["Quest/page%d.png" % n for n in range(1, 6)]
    paint = {"Bflag.png": ((0, 0, 0, 0), (70, 120, 240, 255)), "Gflag.png": ((0, 0, 0, 0), (60, 200, 90, 255)),
             "Redflag.png": ((0, 0, 0, 0), (230, 60, 50, 255)), "Yflag.png": ((0, 0, 0, 0), (250, 220, 60, 255)),
             "Pflag.png": ((0, 0, 0, 0), (170, 80, 220, 255)), "Extraflag.png": ((0, 0, 0, 0), (250, 150, 40, 255)),
             "star.png": ((0, 0, 0, 0), (255, 220, 60, 255)), "star1.png": ((0, 0, 0, 0), (90, 90, 90, 255)),
             "choose.png": ((0, 0, 0, 0), (255, 80, 80, 255)), "point.png": ((0, 0, 0, 0), (255, 255, 255, 255)),
             "circle.png": ((0, 0, 0, 0), (120, 120, 120, 255)), "cloud1.png": ((230, 230, 240, 150), (255, 255, 255, 200)),
             "cloud2.png": ((220, 220, 235, 150), (250, 250, 255, 200)),
             "cloud3.png": ((200, 200, 215, 230), (235, 235, 245, 255)),
             "right.png": ((40, 30, 20, 200), (80, 60, 40, 255)), "left.png": ((40, 30, 20, 200), (80, 60, 40, 255)),
             "Quest/button.png": ((90, 70, 40, 255), (200, 170, 110, 255)),
             "Quest/arrow.png": ((0, 0, 0, 0), (250, 230, 180, 255)),
             "Quest/special.png": ((120, 40, 140, 255), (250, 210, 90, 255))}
    for k in range(1, 6):
        paint["spe%d.png" % k] = ((120, 40, 140, 255), (250, 210 - 20 * k, 90, 255))
        paint["Quest/page%d.png" % k] = ((40 + 20 * k, 70, 90 - 10 * k, 255), (70 + 20 * k, 110, 120 - 10 * k, 255))
    sheets.sheet("ui", "Quest", (320, 192), grid(quest, 40, 40, 8), 2, sheets.paint(paint))

    # "EquipRefine1" (the refine stars among its frames) is written by gen_layouts_growth.py.

    bag = ["Bag/back.png", "Bag/slot.png", "Bag/glow.png", "Bag/box.png", "Bag/cross.png", "Bag/forbid.png",
           "Bag/star.png", "Bag/card.png", "Bag/sell.png"]
    sheets.sheet("ui", "Bag", (192, 192), grid(bag, 64, 64, 3), 2, sheets.paint({
        "Bag/back.png": ((40, 36, 52, 255), (40, 36, 52, 255)), "Bag/slot.png": ((70, 60, 50, 255), (100, 90, 70, 255)),
        "Bag/glow.png": ((255, 220, 120, 60), (255, 240, 180, 140)), "Bag/box.png": ((230, 230, 230, 255), (60, 60, 60, 255)),
        "Bag/cross.png": ((0, 0, 0, 0), (40, 200, 60, 255)), "Bag/forbid.png": ((0, 0, 0, 0), (220, 40, 40, 255)),
        "Bag/star.png": ((0, 0, 0, 0), (255, 210, 60, 255)), "Bag/card.png": ((30, 28, 40, 240), (30, 28, 40, 240)),
        "Bag/sell.png": ((180, 120, 40, 255), (250, 210, 110, 255))}))

    # Item icons: one per icon id of the item table, its shape telling the kind of item and its
    # colour the rarity, and the cell frames by rarity.
    with open(os.path.join(ROOT, "data", "item.json")) as f:
        items = json.load(f)
    icons = sorted({row["icon"] for row in items})
    kind_of = {}
    for row in items:
        kind_of.setdefault(row["icon"], (row["type"], row["color"]))
    names = ["ItemIcon/%d.png" % i for i in icons]
    frames = grid(names, 56, 56, 16)
    y0 = ((len(names) + 15) // 16) * 56
    backs = ["ItemBack/square%d.png" % c for c in range(5)] + ["ItemBack/back.png", "ItemBack/select.png",
                                                                  "ItemBack/bagLock.png"]
    frames += grid(backs, 73, 73, 8, y0)
    rarity = [(200, 200, 200, 255), (80, 200, 90, 255), (70, 130, 240, 255), (170, 80, 220, 255), (250, 150, 40, 255)]
    colours = {}
    for n, i in zip(names, icons):
        colours[n] = ((30, 30, 40, 255), rarity[min(4, max(0, kind_of[i][1]))])
    for c in range(5):
        colours["ItemBack/square%d.png" % c] = ((30, 30, 40, 255), rarity[c])
    colours["ItemBack/back.png"] = ((50, 44, 36, 255), (70, 62, 50, 255))
    colours["ItemBack/select.png"] = ((0, 0, 0, 0), (80, 255, 80, 255))
    colours["ItemBack/bagLock.png"] = ((20, 20, 20, 200), (150, 150, 150, 255))
    flat = sheets.paint(colours)
    kinds = {n: kind_of[i][0] for n, i in zip(names, icons)}

    def painter(c, fr):
        name, x, y, w, h, _ = fr
        if name not in kinds:
            flat(c, fr)
            return
        item_icon(c, x, y, w, kinds[name], colours[name][1])
    sheets.sheet("icon", "ItemIcon", (16 * 73, y0 + 73), frames, 2, painter)


def item_icon(c, x, y, size, kind, ink):
    """An item's picture by its kind (table "type"): blade, crest (helmet), mantle (armour), girdle,
    treads, band (ring), potion, horn, shard or ore (materials), coin; in the rarity's colour."""
    dark = tuple(v // 3 for v in ink[:3]) + (255,)
    u = size // 8  # the picture's grid unit
    c.rect(x, y, size, size, (0, 0, 0, 0))
    if kind == 0:  # blade: a diagonal edge, a guard and a grip
        for k in range(5):
            c.rect(x + (2 + k) * u, y + (5 - k) * u, u + 2, u + 2, ink)
        c.rect(x + u, y + 5 * u, 3 * u, u, dark)
        c.rect(x + u, y + 6 * u, u, u + 2, dark)
    elif kind == 1:  # crest: a dome with a brim
        c.circle(x + 4 * u, y + 4 * u, 3 * u, ink)
        c.rect(x + u, y + 4 * u, 6 * u, 3 * u, (0, 0, 0, 0))
        c.rect(x, y + 4 * u, 8 * u, u, ink)
        c.rect(x + 3 * u, y + 2 * u, 2 * u, u, dark)
    elif kind == 2:  # mantle: a torso with shoulders
        c.rect(x + 2 * u, y + 2 * u, 4 * u, 5 * u, ink)
        c.rect(x + u, y + 2 * u, 6 * u, 2 * u, ink)
        c.rect(x + 3 * u + u // 2, y + 2 * u, u, 5 * u, dark)
    elif kind == 3:  # girdle: a band with a buckle
        c.rect(x, y + 3 * u, 8 * u, 2 * u, ink)
        c.rect(x + 3 * u, y + 2 * u + u // 2, 2 * u, 3 * u, dark)
    elif kind == 4:  # treads: a boot
        c.rect(x + 2 * u, y + u, 2 * u, 5 * u, ink)
        c.rect(x + 2 * u, y + 5 * u, 5 * u, 2 * u, ink)
    elif kind == 5:  # band: a ring with a stone
        c.circle(x + 4 * u, y + 4 * u + u // 2, 3 * u, ink)
        c.circle(x + 4 * u, y + 4 * u + u // 2, 2 * u, (0, 0, 0, 0))
        c.circle(x + 4 * u, y + 1 * u + u // 2, u, dark)
    elif kind == 10:  # potion: a round bottle with a neck and a cork
        c.circle(x + 4 * u, y + 5 * u, 2 * u + u // 2, ink)
        c.rect(x + 3 * u + u // 2, y + 1 * u + u // 2, u, 2 * u, ink)
        c.rect(x + 3 * u, y + u, 2 * u, u // 2 + 1, dark)
    elif kind == 11:  # horn: widening toward its bell
        for k in range(5):
            c.rect(x + (1 + k) * u, y + (4 - k // 2) * u, u + 1, (1 + k // 2) * u, ink)
    elif kind in (12, 98):  # a material: a cut shard
        for k in range(3):
            c.rect(x + (3 - k) * u, y + (1 + k) * u, (2 + 2 * k) * u, u, ink)
        for k in range(3):
            c.rect(x + (1 + k) * u, y + (4 + k) * u, (6 - 2 * k) * u, u, ink)
        c.rect(x + 3 * u, y + 2 * u, u, 2 * u, dark)
    else:  # coins and the like
        c.circle(x + 4 * u, y + 4 * u, 3 * u, ink)
        c.circle(x + 4 * u, y + 4 * u, 2 * u, dark)


def write_glow():
    region, att, rot, write = skel.region, skel.att, skel.rot, skel.write
    regions = [region("ring", 0, 0, 32, 32, (255, 255, 255, 200))]
    bones = [{"name": "root"}, {"name": "ring", "parent": "root"}]
    slots = [{"name": "ring", "bone": "ring", "attachment": "ring"}]
    default = {"ring": {"ring": att(None, 0, 0, 60, 60)}}
    anims = {name: {"bones": {"ring": {"rotate": rot((0, 0), (1.0, 180), (2.0, 360))}},
                    "slots": {"ring": {"color": [{"time": 0, "color": c + "ff"}, {"time": 1.0, "color": c + "66"},
                                                 {"time": 2.0, "color": c + "ff"}]}}}
             for name, c in (("zise", "b060ff"), ("chengse", "ffa030"))}
    doc = {"skeleton": {"hash": "daoju_icon_fx", "spine": "3.6.53", "width": 60, "height": 60},
           "bones": bones, "slots": slots, "skins": {"default": default}, "animations": anims}
    os.makedirs(skel.OUT, exist_ok=True)
    write("daoju_icon_fx", doc, (32, 32), regions)


# ---------------------------------------------------------------- story map
def chapter(n):
    buttons = [panel("Grp_Misson%d" % (i + 1), x, y, 56, 56, image("", 28, 28, 56, 56, "Quest/button.png"), touch=True)
               for i, (x, y) in enumerate(MISSION_POS)]
    arrows = []
    for k, (x, y) in enumerate(EXTRA_POS):
        buttons.append(panel("Grp_Misson%d" % (11 + k), x, y, 56, 56, image("", 28, 28, 56, 56, "Quest/button.png"),
                             touch=True))
        arrows.append(image("Img_arrow%d" % (k + 1), x + 28, y - 12, 24, 16, "Quest/arrow.png"))
    sx, sy = SPECIAL_POS
    root = panel("Root", 0, 0, 800, 480,
                 image("Img_Back", 400, 240, 800, 480, "Quest/page%d.png" % n),
                 *arrows, *buttons,
                 panel("Grip_Special", sx, sy, 90, 90, image("Img_Spacial1", 45, 45, 80, 80, "Quest/special.png"),
                       touch=True),
                 panel("GrpStar", sx, sy - 30, 90, 24, text("txtStar", 45, 12, "0/30", 16)),
                 panel("GrpCenter", 0, 0, 800, 424))
    write_layout("Charpter%d.ExportJson" % n, root, ["Quest.plist"])


# ---------------------------------------------------------------- pre-battle panel
def battle_prepared():
    rows = []
    for n in range(1, 5):
        y = 300 - 55 * (n - 1)
        rows += [text("Txt_Decri%d" % n, 100, y, "", 16),
                 text("Txt_ItemNum%d" % n, 210, y, "0", 16),
                 button("Btn_Buy%d" % n, 295, y, 90, 40, "Common/btnNormal.png", "Common/btnPressed.png",
                        text="Buy", size=16),
                 button("Btn_Use%d" % n, 295, y, 90, 40, "Common/btnNormal.png", "Common/btnPressed.png",
                        text="Use", size=16, visible=False)]
    tip = panel("GrpTip", 0, 240, 160, 36, image("", 80, 18, 160, 36, "Bag/card.png"),
                panel("Grp_Drop", 0, 0, 160, 36, text("TxtLottoDes", 80, 18, "", 16)), visible=False)
    left = panel("Grp_Left", 20, 20, 380, 400,
                 image("", 190, 200, 380, 400, "Bag/back.png"),
                 text("Txt_Tiltle1", 190, 375, "STAGE", 18, colour=(255, 220, 120)),
                 text("Txt_Tiltle2", 190, 345, "", 22),
                 text("Txt_Quest", 190, 290, "", 16, areaWidth=340, hAlignment=1),
                 text("TxtL1", 190, 235, "DROPS", 18, colour=(255, 220, 120)),
                 scroll("RGrpDropItem", 15, 140, 350, 70, 350, 70, 2),
                 *[panel("Grp_Icon%d" % n, 15 + 69 * (n - 1), 140, 64, 64) for n in range(1, 6)],
                 button("BtnTips", 190, 70, 200, 44, "Common/btnNormal.png", "Common/btnPressed.png",
                        text="Pass conditions", size=16),
                 tip)
    right = panel("Grp_Right", 420, 20, 360, 400,
                  image("", 180, 200, 360, 400, "Bag/back.png"),
                  text("TxtR1", 180, 375, "BATTLE PROPS", 18, colour=(255, 220, 120)),
                  *rows,
                  panel("GrpEnterNeed", 60, 85, 240, 30, text("TxtNeed", 70, 15, "Fee", 16),
                        image("", 130, 15, 24, 24, "Main/gold.png"), text("TxtNeedNum", 150, 15, "0", 16, anchorPointX=0),
                        visible=False),
                  button("Btn_Go", 180, 40, 170, 50, "Common/btnNormal.png", "Common/btnPressed.png", text="START",
                         size=22))
    root = panel("Root", 0, 0, 800, 480, left, right)
    write_layout("BattlePrepared.ExportJson", root, ["Common0.plist", "MainUI.plist", "Bag.plist"])


def pass_tips():
    groups = [panel("Grp%d" % n, 20, 140 - 50 * (n - 1), 260, 40, image("", 20, 20, 24, 24, "Bag/star.png"),
                    text("TxtName", 150, 20, "", 16, areaWidth=220)) for n in range(1, 4)]
    root = panel("Root", 0, 0, 800, 480,
                 panel("GrpCenter", 250, 140, 300, 200, image("", 150, 100, 300, 200, "Bag/card.png"), *groups))
    write_layout("PassTips.ExportJson", root, ["Bag.plist"])


# ---------------------------------------------------------------- item cards
CARD = (250, 40, 300, 380)


def price_group():
    return panel("GrpPrice", 20, 62, 260, 24, text("TxtPrice1", 40, 12, "Price", 16),
                 image("", 95, 12, 22, 22, "Main/gold.png"), text("TxtPrice", 110, 12, "0", 16, anchorPointX=0))


def card_button(group, name, x, label, visible=True):
    return panel(group, x, 10, 68, 44, button(name, 34, 22, 66, 40, "Common/btnNormal.png", "Common/btnPressed.png",
                                              text=label, size=14), visible=visible)


def item_tips():
    x, y, w, h = CARD
    root = panel("Root", x, y, w, h,
                 image("", w / 2, h / 2, w, h, "Bag/card.png"),
                 panel("GrpSlot", 20, 290, 73, 73),
                 text("TxtName", 192, 340, "", 18, areaWidth=190, areaHeight=44, hAlignment=1, vAlignment=1),
                 text("TxtType", 190, 305, "", 16),
                 text("TxtDesc", 150, 200, "", 16, areaWidth=260, hAlignment=1),
                 price_group(),
                 text("TxtNoPrice", 150, 74, "Cannot be sold", 16, visible=False),
                 image("ImgSellForbid", 260, 74, 28, 28, "Bag/forbid.png", visible=False),
                 card_button("GrpBtnSell", "BtnSell", 116, "Sell"))
    write_layout("ItemTipsLayer.ExportJson", root, ["Common0.plist", "MainUI.plist", "Bag.plist"])


def equip_tips():
    x, y, w, h = CARD
    stars = [image("ImgStar%d" % i, 24 + 25 * (i - 1), 128, 22, 22, "Bag/star.png", visible=False) for i in range(1, 11)]
    root = panel("Root", x, y, w, h,
                 image("", w / 2, h / 2, w, h, "Bag/card.png"),
                 panel("GrpSlot", 20, 290, 73, 73),
                 text("TxtName", 192, 346, "", 18, areaWidth=190, areaHeight=44, hAlignment=1, vAlignment=1),
                 text("TxtPlaced", 190, 318, "Worn", 14, colour=(120, 255, 120), visible=False),
                 text("TxtProf1", 60, 272, "Class", 16), text("TxtProf", 170, 272, "", 16),
                 text("TxtLevel1", 60, 248, "Power", 16), text("TxtLevel", 170, 248, "0", 16),
                 text("TxtProp", 60, 224, "Stats", 16),
                 text("TxtProp_0", 170, 224, "", 16), text("TxtProp_1", 170, 204, "", 16),
                 text("TxtProp_2", 170, 184, "", 16, visible=False),
                 text("TxtProp1", 60, 155, "Refine", 16), text("TxtExp", 170, 155, "", 16),
                 *stars,
                 text("TxtBaoJi", 150, 100, "", 16),
                 price_group(),
                 text("TxtNoPrice", 150, 74, "Cannot be sold", 16, visible=False),
                 image("ImgSellForbid", 260, 74, 28, 28, "Bag/forbid.png", visible=False),
                 card_button("GrpBtnPlace", "BtnPlace", 6, "Wear"),
                 card_button("GrpBtnRemove", "BtnRemove", 6, "Remove"),
                 card_button("GrpBtnStrengthen", "BtnStrengthen", 78, "Bless"),
                 card_button("GrpBtnRefine", "BtnRefine", 150, "Refine"),
                 card_button("GrpBtnSell", "BtnSell", 222, "Sell"))
    write_layout("EquipTipsLayer.ExportJson", root, ["Common0.plist", "MainUI.plist", "Bag.plist"])


# ---------------------------------------------------------------- hero and bag panel
# Worn cells: 62 x 62 panels, tags 11 to 16 (positions 0 to 5), two columns beside the preview.
EQUIP_CELLS = [(20, 300), (20, 215), (20, 130), (318, 300), (318, 215), (318, 130)]


def hero_prop():
    cells = [panel("GrpEquip%d" % (i + 1), x, y, 62, 62, image("", 31, 31, 62, 62, "Bag/slot.png"), tag=11 + i)
             for i, (x, y) in enumerate(EQUIP_CELLS)]
    info = panel("GrpPropInfo", 60, 20, 280, 90,
                 text("", 40, 70, "HP", 16), text("TxtHp", 110, 70, "0", 16, anchorPointX=0),
                 text("", 40, 45, "ATK", 16), text("TxtAtk", 110, 45, "0", 16, anchorPointX=0),
                 text("", 170, 70, "CRT", 16), text("TxtSp", 220, 70, "0", 16, anchorPointX=0),
                 text("", 170, 45, "DEF", 16), text("TxtDef", 220, 45, "0", 16, anchorPointX=0))
    left = panel("GrpLeft", 0, 0, 400, 424,
                 image("", 200, 212, 400, 424, "Bag/back.png"),
                 image("ImgGuang", 176, 230, 220, 220, "Bag/glow.png"),
                 panel("GrpSprite", 190, 140, 10, 10),
                 panel("GrpEquipSlot", 0, 0, 400, 424, *cells),
                 text("TxtPowerTitle", 150, 395, "POWER", 18, colour=(255, 220, 120)),
                 text("TxtPower", 260, 395, "", 18, visible=False),
                 panel("GrpPower", 200, 385, 120, 20),
                 info)
    right = panel("GrpRight", 400, 0, 400, 424,
                  image("", 200, 212, 400, 424, "Bag/back.png"),
                  scroll("RGrpEquip", 10, 2, 280, 420, 280, 840, 1),
                  text("TxtEqu", 340, 395, "BAG", 18, colour=(255, 220, 120)),
                  text("TxtQ1", 340, 110, "SELL", 16),
                  button("Btn_Sell", 340, 70, 80, 44, "Bag/sell.png", text="Sell", size=16))
    boxes = []
    for i, label in enumerate(["White", "Green", "Blue", "Purple"]):
        boxes += [checkbox("Cb%d" % (i + 1), 50, 170 - 38 * i), text("", 120, 170 - 38 * i, label, 16)]
    quick = panel("GrpQuickSell", 250, 90, 300, 240,
                  image("", 150, 120, 300, 240, "Bag/card.png"),
                  text("", 150, 215, "Sell every piece of:", 18),
                  *boxes,
                  button("BtnSure", 90, 25, 110, 40, "Common/btnNormal.png", "Common/btnPressed.png", text="Sell",
                         size=16),
                  button("BtnCancel", 210, 25, 110, 40, "Common/btnNormal.png", "Common/btnPressed.png",
                         text="Cancel", size=16),
                  visible=False)
    gift = panel("GrpGift", 700, 200, 100, 100,
                 button("BtnVip", 50, 57, 80, 80, "Main/vip.png", text="VIP", size=16))
    root = panel("Root", 0, 0, 800, 480, left, right, panel("GrpCenter", 0, 0, 800, 480), quick, gift)
    write_layout("HeroPropUILayer.ExportJson", root, ["Common0.plist", "MainUI.plist", "Bag.plist", "vip.plist"])


def main():
    write_sheets()
    write_glow()
    hub.particle("HeroPanelParticle.plist", maxParticles=30, speed=20, angleVariance=60, sourcePositionVariancex=60,
                 startColorRed=0.9, startColorGreen=0.8, startColorBlue=0.5)
    for n in range(1, 6):
        chapter(n)
    battle_prepared()
    pass_tips()
    item_tips()
    equip_tips()
    hero_prop()


if __name__ == "__main__":
    main()
