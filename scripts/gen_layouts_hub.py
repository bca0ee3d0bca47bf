#!/usr/bin/env python3
"""Writes the content of the title, the loading view, the main menu hub, the panel base and the
diamond dialog: their layouts (assets/ui/*.ExportJson), their sprite sheets, the particles
they emit and the digit strip of the hub's power. Flat shapes; the output is committed, rerun
after editing. Tap positions of the scenario tests follow the positions written here."""
import json
import os

from layoutgen import button, image, panel, text, write_layout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")
import gen_sheets_placeholder as sheets

TITLES = ["txtEquip", "txtPet", "txtSkill", "txtDug", "txtKR", "txtAchieve", "txtQuest", "txtFighter", "txtPK"]
# The word each title plate shows.
TITLE_WORDS = {"txtEquip": "HERO", "txtPet": "PETS", "txtSkill": "SKILLS", "txtDug": "STORY", "txtKR": "ROAD",
               "txtAchieve": "DEEDS", "txtQuest": "QUESTS", "txtFighter": "TRIALS", "txtPK": "ARENA"}


def grid(names, cell_w, cell_h, cols):
    return [(n, (i % cols) * cell_w, (i // cols) * cell_h, cell_w, cell_h, False) for i, n in enumerate(names)]


def write_sheets():
    main = ["Main/back.png", "Main/entry.png", "Main/tab.png", "Main/gold.png", "Main/diamond.png", "Main/zs.png",
            "Main/yx.png", "Main/point.png", "Main/vip.png", "Main/vipOwned.png", "Main/gift.png", "Main/bar.png"]
    colours = [((30, 40, 70, 255), (30, 40, 70, 255)), ((110, 70, 40, 255), (200, 150, 80, 255)),
               ((60, 50, 80, 255), (140, 120, 180, 255)), ((0, 0, 0, 0), (255, 210, 60, 255)),
               ((0, 0, 0, 0), (90, 200, 255, 255)), ((180, 60, 40, 255), (250, 200, 120, 255)),
               ((40, 90, 170, 255), (160, 210, 250, 255)), ((0, 0, 0, 0), (240, 40, 40, 255)),
               ((120, 40, 140, 255), (250, 210, 90, 255)), ((70, 60, 20, 255), (250, 230, 120, 255)),
               ((150, 30, 40, 255), (255, 200, 80, 255)), ((20, 20, 30, 255), (20, 20, 30, 255))]
    frames = grid(main, 48, 48, 4)
    paint = dict(zip(main, colours))
    for i, t in enumerate(TITLES):
        name = "Main/%s.png" % t
        frames.append((name, (i % 3) * 96, 144 + (i // 3) * 32, 96, 32, False))
        paint[name] = ((90 + 15 * i, 60, 40, 255), (255, 230, 170, 255))
    flat = sheets.paint(paint)

    def painter(c, fr):
        flat(c, fr)
        word = TITLE_WORDS.get(fr[0][len("Main/"):-len(".png")])
        if word:  # a title plate: a rim and its word instead of the mark
            name, x, y, w, h, _ = fr
            back, ink = paint[name]
            c.rect(x, y, w, h, back)
            for rx, ry, rw, rh in ((x, y, w, 2), (x, y + h - 2, w, 2), (x, y, 2, h), (x + w - 2, y, 2, h)):
                c.rect(rx, ry, rw, rh, ink)
            c.word(word, x + 4, y + 3, w - 8, h - 6, ink)
    sheets.sheet("ui", "MainUI", (288, 256), frames, 2, painter)

    welcome = ["Welcome/start.png", "Welcome/startBack.png", "Welcome/cover.png", "Welcome/ground.png"]
    sheets.sheet("ui", "Welcome", (128, 128), grid(welcome, 64, 64, 2), 2, sheets.paint(dict(zip(welcome, [
        ((200, 120, 30, 255), (255, 230, 140, 255)), ((255, 200, 80, 110), (255, 240, 190, 160)),
        ((10, 10, 20, 170), (20, 20, 40, 170)), ((40, 60, 50, 255), (70, 100, 70, 255))]))))

    loading = ["Loading/frame.png", "Loading/continue.png", "Loading/ground.png"]
    sheets.sheet("ui", "Loading", (192, 64), grid(loading, 64, 64, 3), 2, sheets.paint(dict(zip(loading, [
        ((50, 40, 60, 230), (50, 40, 60, 230)), ((230, 230, 230, 255), (120, 200, 120, 255)),
        ((30, 36, 30, 255), (50, 60, 50, 255))]))))

    # The package PetImageBack the game preloads on its first way to the menu (the others it
    # preloads: Battle0, SkillIcon0, Input0: gen_layouts_battle_ui.py; BattleFinished:
    # gen_layouts_results.py).
    # PetImageBack also holds the pictures of the pets' cut-in, "PetImage/<icon of petProp.json>.png".
    with open(os.path.join(ROOT, "data", "petProp.json")) as f:
        icons = sorted({row["icon"] for row in json.load(f)})
    frames = [("PetImageBack/back.png", 0, 0, 32, 32, False)]
    paint = {"PetImageBack/back.png": ((60, 60, 80, 255), (120, 120, 150, 255))}
    for i, icon in enumerate(icons):
        name = "PetImage/%d.png" % icon
        frames.append((name, 32 + (i % 4) * 96, (i // 4) * 96, 96, 96, False))
        paint[name] = ((70 + 20 * i, 120, 200 - 15 * i, 255), (250, 240, 200, 255))
    sheets.sheet("ui", "PetImageBack", (416, 96 * ((len(icons) + 3) // 4)), frames, 2, sheets.paint(paint))

    sheets.strip(os.path.join(ROOT, "ui/Number/arenaNum.png"), "0123456789", 16, 19, (255, 220, 90, 255))


PARTICLE = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
%s
    <key>textureFileName</key><string>spark.png</string>
</dict>
</plist>
"""


def particle(name, **v):
    base = dict(maxParticles=40, duration=-1, emitterType=0, particleLifespan=2, particleLifespanVariance=0.5,
                angle=90, angleVariance=20, speed=30, speedVariance=10, gravityx=0, gravityy=0,
                startParticleSize=10, startParticleSizeVariance=4, finishParticleSize=2, startColorRed=1,
                startColorGreen=0.85, startColorBlue=0.4, startColorAlpha=1, finishColorRed=1,
                finishColorGreen=0.6, finishColorBlue=0.2, finishColorAlpha=0, sourcePositionVariancex=20,
                sourcePositionVariancey=4, blendFuncSource=770, blendFuncDestination=1)
    base.update(v)
    body = "\n".join("    <key>%s</key><real>%s</real>" % kv for kv in base.items())
    path = os.path.join(ROOT, "particles", name)
    with open(path, "w") as f:
        f.write(PARTICLE % body)


def write_particles():
    os.makedirs(os.path.join(ROOT, "particles"), exist_ok=True)
    c = sheets.Canvas(16, 16)
    c.circle(8, 8, 6, (255, 255, 255, 255))
    c.png(os.path.join(ROOT, "particles", "spark.png"))
    # Embers rising from the title's lower right.
    particle("WelcomeLayerParticle.plist", maxParticles=60, sourcePositionVariancex=160, speed=40)
    # The loading view's five lights.
    particle("light_a.plist", maxParticles=12, speed=8, angleVariance=180, sourcePositionVariancex=10,
             startColorRed=0.7, startColorGreen=0.9, startColorBlue=1)
    # Two showers of the hub.
    for name, blue in (("rain.plist", 1.0), ("rain1.plist", 0.7)):
        particle(name, maxParticles=80, duration=2, angle=270, angleVariance=5, speed=160,
                 sourcePositionVariancex=400, startColorRed=0.6, startColorGreen=0.8, startColorBlue=blue)


def welcome():
    start = button("BtnStart", 400, 110, 200, 56, "Welcome/start.png", text="START", size=24, tag=6)
    glow = image("ImgStartBack", 400, 110, 260, 80, "Welcome/startBack.png", actiontag=11)
    root = panel("Root", 0, 0, 800, 480,
                 image("ImgGround", 400, 30, 800, 60, "Welcome/ground.png"),
                 # The veil over the logo keeps its frame's size (not stretched): the sky stays the clear colour.
                 panel("GrpCover", 0, 0, 800, 480,
                       image("ImgCover", 400, 240, 800, 480, "Welcome/cover.png", scale9Enable=False)),
                 text("TxtGameName", 400, 250, "ZelZorv", 64, colour=(255, 214, 110)),
                 panel("GrpCenter", 0, 0, 800, 200, glow, start))
    pulse = {"name": "RotBtnBack", "unittime": 0.05, "loop": True, "actionnodelist": [{"ActionTag": 11, "actionframelist": [
        {"frameid": 0, "scalex": 1.0, "scaley": 1.0}, {"frameid": 15, "scalex": 1.08, "scaley": 1.12},
        {"frameid": 30, "scalex": 1.0, "scaley": 1.0}]}]}
    write_layout("WelcomeLayer.ExportJson", root, ["Welcome.plist"], [pulse])


def loading():
    props = []
    for r, value in ((1, "TxtAck"), (2, "TxtDef"), (3, "TxtCri")):
        y = 170 - 28 * (r - 1)
        props.append(panel("GrpProp%d" % r, 100, y - 11, 110, 22, text("TxtName", 0, 11, "", 16, anchorPointX=0)))
        props.append(text(value, 215, y, "", 16, anchorPointX=0, colour=(120, 255, 120)))
    center = panel("GrpCenter", 250, 120, 300, 250,
                   image("ImgFrame", 150, 125, 300, 250, "Loading/frame.png"),
                   text("TxtTitle", 150, 225, "", 20, colour=(255, 220, 120)),
                   panel("GrpEquip", 20, 120, 70, 70, panel("GrpIcon", 0, 0, 70, 70)),
                   image("ImgIcon", 55, 155, 70, 70, "Loading/ground.png", visible=False),
                   *props,
                   button("BtnBuy", 150, 40, 170, 46, "Common/btnNormal.png", "Common/btnPressed.png", text="", size=18),
                   text("TxtBuy", 150, 40, "SOLD", 20, colour=(255, 200, 80), visible=False))
    lights = [panel("Grp%d" % n, 80 + 160 * (n - 3), 400, 10, 10) for n in range(3, 8)]
    root = panel("Root", 0, 0, 800, 480,
                 image("ImgGround", 400, 60, 800, 40, "Loading/ground.png"),
                 panel("Grp1", 120, 80, 40, 40), panel("Grp2", 400, 70, 10, 10), *lights,
                 text("Txt2", 400, 24, "", 18, areaWidth=700, hAlignment=1),
                 image("ImgContinue", 700, 100, 120, 36, "Loading/continue.png"),
                 center)
    write_layout("LoadingPanel.ExportJson", root, ["Common0.plist", "Loading.plist"])


def entrance(name, x, y, w, h, label, figure=False):
    """A mode entrance. The hub replaces every child of a figure's group by the figure, so a
    figure's entrance is drawn by siblings laid under its (empty) group."""
    back = image("", x + w / 2, y + h / 2, w, h, "Main/entry.png")
    title = text("", x + w / 2, y + h - 14, label, 16)
    if figure:
        return [back, title, panel(name, x, y, w, h, touch=True)]
    return [panel(name, x, y, w, h, image("", w / 2, h / 2, w, h, "Main/entry.png"),
                  text("", w / 2, h - 14, label, 16), touch=True)]


def main_ui():
    tabs = [button("BtnTab%d" % (i + 1), 67 + 133 * i, 32, 120, 52, "Main/tab.png", text=label, size=16,
                   tag=100 * (i + 1))
            for i, label in enumerate(["Home", "Hero", "Pets", "Skills", "Shop", "Friends"])]
    money = panel("GrpMoney", 250, 425, 320, 40,
                  panel("GrpGold", 0, 0, 150, 40, image("", 20, 20, 32, 32, "Main/gold.png"),
                        text("TxtNum", 45, 20, "0", 18, anchorPointX=0)),
                  panel("GrpDiamond", 165, 0, 150, 40, image("", 20, 20, 32, 32, "Main/diamond.png"),
                        text("TxtNum", 45, 20, "0", 18, anchorPointX=0)))
    char = panel("GrpCharInfo", 108, 80, 190, 330,
                 image("", 95, 165, 190, 330, "Main/bar.png"),
                 panel("GrpChar", 15, 100, 160, 200),
                 image("ImgZS", 30, 305, 32, 32, "Main/zs.png"), image("ImgYX", 30, 305, 32, 32, "Main/yx.png"),
                 text("TxtLevel", 60, 305, "1", 18, anchorPointX=0),
                 text("TxtPower", 120, 305, "0", 14, anchorPointX=0, visible=False),
                 panel("GrpPowerNum", 85, 40, 90, 24), text("", 20, 52, "POWER", 14, anchorPointX=0),
                 text("", 20, 81, "HP", 14, anchorPointX=0))
    gifts = panel("GrpGift", 0, 120, 70, 290,
                  *[button("BtnGift%d" % (i + 1), 56, 250 - 100 * i, 56, 56, "Main/gift.png") for i in range(3)])
    center = panel("GrpCenter", 0, 0, 800, 480,
                   button("BtnVip", 200, 445, 56, 40, "Main/vip.png", text="VIP", size=14),
                   image("ImgVip", 200, 445, 56, 40, "Main/vipOwned.png", visible=False))
    root = panel("Root", 0, 0, 800, 480,
                 image("ImgBack", 400, 240, 800, 480, "Main/back.png"),
                 *entrance("GrpDug", 300, 200, 180, 190, "Story", figure=True),
                 *entrance("GrpPK", 490, 200, 140, 190, "Arena", figure=True),
                 *entrance("GrpKingRoad", 640, 200, 140, 190, "Endless", figure=True),
                 *entrance("GrpAchieve", 300, 90, 110, 95, "Deeds"),
                 button("BtnTask", 475, 137, 110, 95, "Main/entry.png", text="Quests", size=16),
                 *entrance("GrpCopy", 540, 90, 110, 95, "Trials"),
                 image("", 720, 137, 120, 95, "Main/bar.png"),
                 panel("GrpEndless", 660, 90, 120, 95),
                 image("ImgAchPo", 405, 180, 16, 16, "Main/point.png"),
                 image("ImgQuePo", 525, 180, 16, 16, "Main/point.png"),
                 panel("GrpBottom", 0, 0, 800, 64, *tabs),
                 money, char, gifts, center,
                 button("BtnReward", 640, 445, 60, 40, "Main/tab.png", text="Sign", size=14),
                 image("ImgPoint", 668, 462, 14, 14, "Main/point.png"),
                 button("BtnSet", 760, 445, 60, 40, "Main/tab.png", text="Set", size=14))
    write_layout("MainUI.ExportJson", root, ["MainUI.plist"])


def base_panel():
    root = panel("Root", 0, 0, 800, 480,
                 image("", 400, 452, 800, 56, "Main/bar.png"),
                 button("BtnBack", 40, 452, 64, 44, "Common/close.png"),
                 panel("GrpName", 80, 432, 120, 40),
                 image("", 540, 452, 28, 28, "Main/gold.png"), text("TxtMoney", 560, 452, "0", 18, anchorPointX=0),
                 image("", 680, 452, 28, 28, "Main/diamond.png"), text("TxtDiamond", 700, 452, "0", 18, anchorPointX=0))
    write_layout("BasePanel.ExportJson", root, ["Common0.plist", "MainUI.plist"])


def pay_check():
    # The description's box stays on the dialog also where the pause menu moves it 80 right.
    root = panel("Root", 0, 0, 800, 480,
                 image("Back", 400, 240, 380, 230, "Common/panelBack.png"),
                 image("Back_0", 400, 245, 350, 190, "Common/frame.png"),
                 panel("Grp_Des", 250, 230, 300, 90,
                       text("Txt_Des", 110, 62, "Spend", 18, areaWidth=290, areaHeight=50, hAlignment=1, vAlignment=1), text("TxtDes1", 150, 25, "", 16, areaWidth=290, hAlignment=1)),
                 image("ImgDiamon", 370, 200, 28, 28, "Main/diamond.png"),
                 text("TxtDiamon", 390, 200, "0", 20, anchorPointX=0),
                 button("BtnCheck", 320, 150, 120, 44, "Common/btnNormal.png", "Common/btnPressed.png", text="OK"),
                 button("BtnCancel", 480, 150, 120, 44, "Common/btnNormal.png", "Common/btnPressed.png", text="Cancel"))
    write_layout("PayCheck.ExportJson", root, ["Common0.plist", "MainUI.plist"])


def main():
    write_sheets()
    write_particles()
    welcome()
    loading()
    main_ui()
    base_panel()
    pay_check()


if __name__ == "__main__":
    main()
