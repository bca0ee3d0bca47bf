#!/usr/bin/env python3
"""Writes the content of the battle's HUD and on-screen controls: the HUD layout
(assets/ui/BattleUILayer.ExportJson), the sheets of the controls, bars, portraits and battle
effects (Battle0, Input0, SkillIcon0) and the particles of the pets' cut-in. Flat shapes; the
output is committed, rerun after editing. The scenario tests tap the controls at the positions
the controls' code gives (corners of the visible rectangle) and read the HUD by the names
written here."""

from layoutgen import image, panel, text, write_layout, _widget, frame

import gen_sheets_placeholder as sheets
import gen_layouts_hub as hub


def pack(frames):
    """Shelf-packs (name, w, h) into a sheet; returns (size, frames as the sheet writer takes them)."""
    width, x, y, row, out = 512, 0, 0, 0, []
    for name, w, h in frames:
        if x + w > width:
            x, y, row = 0, y + row, 0
        out.append((name, x, y, w, h, False))
        x, row = x + w, max(row, h)
    height = 1
    while height < y + row:
        height *= 2
    return (width, height), out


def write_sheet(name, frames, colours):
    size, placed = pack(frames)
    sheets.sheet("ui", name, size, placed, 2, sheets.paint(colours))


def battle_sheet():
    f = [("Battle/shadow.png", 64, 24, (0, 0, 0, 90), (0, 0, 0, 140)),
         ("Battle/ring.png", 64, 24, (255, 220, 90, 60), (255, 240, 160, 120)),
         ("Battle/mobHpBar.png", 60, 6, (220, 40, 40, 255), (255, 90, 90, 255)),
         ("Battle/mobBarBack.png", 62, 8, (20, 20, 20, 220), (40, 40, 40, 220)),
         ("Battle/heroBack.png", 250, 90, (20, 24, 40, 200), (30, 36, 60, 200)),
         ("Battle/heroZS.png", 64, 64, (180, 60, 40, 255), (250, 200, 120, 255)),
         ("Battle/heroYX.png", 64, 64, (40, 90, 170, 255), (160, 210, 250, 255)),
         ("Battle/heroHp.png", 170, 14, (200, 30, 40, 255), (240, 80, 80, 255)),
         ("Battle/heroSp.png", 150, 10, (40, 110, 230, 255), (90, 170, 255, 255)),
         ("Battle/barBack.png", 174, 18, (10, 10, 10, 220), (30, 30, 30, 220)),
         ("Battle/bossBar.png", 280, 16, (200, 40, 30, 255), (250, 90, 60, 255)),
         ("Battle/bossBarBack.png", 280, 16, (230, 150, 30, 255), (250, 200, 80, 255)),
         ("Battle/bossBarAct1.png", 280, 16, (255, 240, 200, 200), (255, 255, 255, 220)),
         ("Battle/bossFrame.png", 300, 24, (10, 10, 10, 230), (40, 30, 30, 230)),
         ("Battle/x.png", 16, 16, (0, 0, 0, 0), (255, 230, 160, 255)),
         ("Battle/coin.png", 24, 24, (0, 0, 0, 0), (255, 210, 60, 255)),
         ("Battle/equip.png", 24, 24, (0, 0, 0, 0), (150, 220, 255, 255)),
         ("Battle/getBack.png", 80, 28, (10, 10, 20, 160), (20, 20, 40, 160)),
         ("Battle/titleBack.png", 300, 60, (0, 0, 0, 0), (0, 0, 0, 0)),
         ("Battle/levelUp.png", 128, 40, (250, 200, 60, 255), (255, 250, 200, 255)),
         ("Battle/go.png", 64, 32, (250, 220, 60, 255), (255, 255, 255, 255)),
         ("Battle/arrow.png", 48, 32, (250, 220, 60, 255), (255, 140, 40, 255)),
         ("Battle/bossWarningBack.png", 400, 80, (120, 0, 0, 200), (200, 20, 20, 200)),
         ("Battle/bossWarning.png", 300, 60, (250, 60, 40, 255), (255, 230, 200, 255)),
         ("Battle/unstopped.png", 32, 32, (0, 0, 0, 0), (255, 160, 40, 255)),
         ("Battle/shield.png", 32, 32, (0, 0, 0, 0), (120, 200, 255, 255))]
    write_sheet("Battle0", [(n, w, h) for n, w, h, _, _ in f], {n: (b, i) for n, _, _, b, i in f})


def input_sheet():
    f = [("Input/padBack.png", 130, 130, (0, 0, 0, 0), (60, 70, 90, 150)),
         ("Input/padStick.png", 64, 64, (0, 0, 0, 0), (200, 210, 230, 220)),
         ("Input/btnAttack.png", 96, 96, (0, 0, 0, 0), (220, 80, 50, 230)),
         ("Input/btnSkill.png", 64, 64, (0, 0, 0, 0), (90, 90, 110, 200)),
         ("Input/hp.png", 54, 54, (0, 0, 0, 0), (230, 40, 60, 255)),
         ("Input/pause.png", 40, 40, (40, 40, 60, 200), (230, 230, 230, 255)),
         ("Input/squareBack.png", 80, 84, (30, 30, 40, 200), (50, 50, 70, 200))]
    write_sheet("Input0", [(n, w, h) for n, w, h, _, _ in f], {n: (b, i) for n, _, _, b, i in f})


def skill_icon_sheet():
    frames, colours = [], {}
    for prefix, hue in (("ZS_", (170, 70, 40)), ("CK_", (90, 150, 60)), ("YX_", (50, 90, 170))):
        for i in range(4):
            name = "SkillIcon/%sskill%d.png" % (prefix, i)
            frames.append((name, 54, 54))
            colours[name] = (hue + (255,), (255, 230 - 30 * i, 150 + 25 * i, 255))
    for i in range(9):  # pet icons by the pet record's "icon"
        name = "pet/%d.png" % i
        frames.append((name, 74, 78))
        colours[name] = ((60 + 20 * i, 120, 200 - 15 * i, 255), (250, 240, 200, 255))
    write_sheet("SkillIcon0", frames, colours)


def bar(name, x, y, w, h, path, percent=100, **opts):
    return _widget("LoadingBar", name, x, y, w, h, [], textureData=frame(path), percent=percent, **opts)


def hud():
    hero = panel("GrpHero", 0, 380, 260, 100,
                 image("ImgHeroBack", 125, 50, 250, 90, "Battle/heroBack.png"),
                 image("ImgHeroZS", 40, 55, 64, 64, "Battle/heroZS.png"),
                 image("ImgHeroYX", 40, 55, 64, 64, "Battle/heroYX.png", visible=False),
                 image("ImgHpBack", 165, 70, 174, 18, "Battle/barBack.png"),
                 bar("BarHeroHp", 165, 70, 170, 14, "Battle/heroHp.png"),
                 image("ImgSpBack", 155, 48, 154, 14, "Battle/barBack.png"),
                 bar("BarHeroSp", 155, 48, 150, 10, "Battle/heroSp.png"),
                 text("TxtLevel", 40, 14, "1", 16))
    boss = panel("GrpBoss", 220, 330, 360, 100,
                 image("ImgBossFrame", 176, 79, 300, 24, "Battle/bossFrame.png"),
                 bar("BarBossBack", 176, 79, 280, 16, "Battle/bossBarBack.png"),
                 bar("BarBoss", 176, 79, 280, 16, "Battle/bossBar.png"),
                 image("ImgX", 330, 79, 16, 16, "Battle/x.png"),
                 text("TxtBarNum", 342, 79, "0", 18, anchorPointX=0),
                 text("TxtBossName", 176, 56, "", 16))
    gains = panel("GrpGet", 560, 420, 180, 40,
                  image("ImgCoinBack", 45, 20, 80, 28, "Battle/getBack.png"),
                  image("ImgCoin", 18, 20, 24, 24, "Battle/coin.png"),
                  text("TxtCoinNum", 55, 20, "0", 16),
                  image("ImgEquipBack", 135, 20, 80, 28, "Battle/getBack.png"),
                  image("ImgEquip", 108, 20, 24, 24, "Battle/equip.png"),
                  text("TxtEquipNum", 145, 20, "0", 16))
    centre = panel("GrpCenterTop", 250, 400, 300, 70,
                   text("TxtTitle", 150, 55, "", 20),
                   panel("GrpCenterTxt", 0, 0, 300, 36))
    root = panel("Root", 0, 0, 800, 480, hero, boss, gains, centre)
    write_layout("BattleUILayer.ExportJson", root, ["Battle0.plist"])


def cut_in_particles():
    """The two streams of sparks of the pets' cut-in, across the screen behind the picture."""
    for name, green, speed in (("yujing1.plist", 0.85, 260), ("yujing2.plist", 0.6, 200)):
        hub.particle(name, maxParticles=50, duration=-1, angle=0, angleVariance=6, speed=speed,
                     particleLifespan=3, sourcePositionVariancex=0, sourcePositionVariancey=20,
                     startColorGreen=green)


if __name__ == "__main__":
    battle_sheet()
    cut_in_particles()
    input_sheet()
    skill_icon_sheet()
    hud()
