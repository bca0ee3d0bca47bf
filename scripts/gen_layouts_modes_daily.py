#!/usr/bin/env python3
"""Writes the content of the mode and daily panels: the arena ladder and its rows, the endless
lobby, the achievement and quest lists and their row, the sign-in calendar, the settings and the
credits, the seven pages of the Zava'r Irar road, the refine picker, the community test panel
and the level entry dialog; their sheets ("Modes", "Button", "DailyGift") and the
particles they emit. Flat shapes; the output is committed, rerun after editing. Tap positions
of the scenario tests follow the positions written here."""
import os

import layoutgen
from layoutgen import button, frame, image, panel, text, write_layout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")
import gen_sheets_placeholder as sheets
import gen_layouts_hub as hub

def scroll(name, x, y, w, h, *children, **opts):
    return layoutgen._widget("ScrollView", name, x, y, w, h, children, **opts)


def bar(name, x, y, w, h, path):
    return layoutgen._widget("LoadingBar", name, x, y, w, h, (), textureData=frame(path), anchorPointX=0, anchorPointY=0)


TEX = ["Common0.plist", "MainUI.plist", "Modes.plist"]

MODES = {
    "Modes/back.png": ((34, 30, 48, 255), (34, 30, 48, 255)),
    "Modes/row.png": ((70, 50, 36, 255), (70, 50, 36, 255)),
    "Modes/rowOn.png": ((200, 150, 40, 120), (255, 220, 90, 160)),
    "Modes/btn.png": ((160, 90, 30, 255), (250, 200, 90, 255)),
    "Modes/btnOff.png": ((80, 80, 80, 255), (140, 140, 140, 255)),
    "Modes/knob.png": ((220, 220, 220, 255), (90, 160, 90, 255)),
    "Modes/track.png": ((40, 40, 40, 255), (70, 70, 70, 255)),
    "Modes/cell.png": ((90, 70, 50, 255), (140, 110, 80, 255)),
    "Modes/stamp.png": ((0, 0, 0, 0), (230, 60, 40, 255)),
    "Modes/gold.png": ((0, 0, 0, 0), (255, 210, 60, 255)),
    "Modes/diamond.png": ((0, 0, 0, 0), (90, 200, 255, 255)),
    "Modes/exp.png": ((0, 0, 0, 0), (120, 240, 120, 255)),
    "Modes/stage.png": ((60, 90, 140, 255), (130, 197, 242, 255)),
    "Modes/stageOn.png": ((140, 120, 40, 255), (229, 227, 114, 255)),
    "Modes/chest.png": ((90, 60, 30, 255), (150, 110, 60, 255)),
    "Modes/chestReady.png": ((160, 110, 30, 255), (255, 220, 90, 255)),
    "Modes/chestOpen.png": ((60, 50, 40, 255), (110, 100, 90, 255)),
    "Modes/star.png": ((0, 0, 0, 0), (255, 230, 80, 255)),
    "Modes/light.png": ((255, 240, 180, 60), (255, 250, 220, 120)),
    "Modes/road.png": ((30, 50, 40, 255), (50, 80, 60, 255)),
    "Modes/bar.png": ((60, 200, 90, 255), (120, 240, 140, 255)),
    "RankBack.png": ((60, 44, 30, 255), (100, 74, 50, 255)),
    "ArenaHead.png": ((120, 80, 60, 255), (230, 190, 150, 255)),
    "ArenaPowerIcon.png": ((0, 0, 0, 0), (255, 120, 40, 255)),
}


def write_sheets():
    names = list(MODES)
    sheets.sheet("ui", "Modes", (320, 192), hub.grid(names, 40, 40, 8), 2, sheets.paint(MODES))
    sheets.sheet("ui", "Button", (96, 40), [("Red1.png", 0, 0, 96, 40, False)], 2,
                 sheets.paint({"Red1.png": ((170, 40, 30, 255), (240, 120, 90, 255))}))
    sheets.sheet("ui", "DailyGift", (64, 64), [("Gift/effect.png", 0, 0, 64, 64, False)], 2,
                 sheets.paint({"Gift/effect.png": ((255, 230, 120, 70), (255, 250, 200, 140))}))


def write_particles():
    # (The hero previews' "HeroPanelParticle.plist" and the road's marker sheet "Quest.plist" come
    # with the hero panel's and the story map's content.)
    # The two sparkles of the Zava'r Irar road.
    hub.particle("wangzhezhilu_xxshan1.plist", maxParticles=6, speed=4, angleVariance=180,
                 sourcePositionVariancex=6, startColorRed=0.8, startColorGreen=0.9, startColorBlue=1)
    hub.particle("wangzhezhilu_xxshan2.plist", maxParticles=6, speed=4, angleVariance=180,
                 sourcePositionVariancex=6, startColorRed=1, startColorGreen=0.8, startColorBlue=0.5)


def btn(name, x, y, w, h, label, size=16, **opts):
    return button(name, x, y, w, h, "Modes/btn.png", text=label, size=size, **opts)


def arena():
    center = panel(
        "GrpCenter", 0, 0, 800, 430,
        image("ImgLight", 206, 200, 260, 300, "Modes/light.png"),
        panel("GrpSprite", 150, 80, 120, 200),
        text("Txttiao", 40, 395, "Rank", 16, anchorPointX=0),
        text("TxtRanking", 100, 395, "0", 16, anchorPointX=0),
        text("TxtName", 40, 365, "", 16, anchorPointX=0),
        text("TxtLevel", 200, 365, "LV.1", 16, anchorPointX=0),
        text("TxtDi", 40, 335, "Best power", 14, anchorPointX=0),
        panel("GrpPower", 150, 325, 150, 20),
        text("TxtChan1", 40, 60, "Attempts", 16, anchorPointX=0),
        text("TxtAttempts", 130, 60, "0", 16, anchorPointX=0),
        text("TxtChan2", 160, 60, "left", 16, anchorPointX=0),
        btn("BtnPurchase", 300, 60, 90, 40, "+5"),
        btn("BtnTopTen", 300, 395, 100, 40, "Top 10"),
        panel("GrpChall", 420, 0, 380, 430,
              text("Txtpai", 180, 418, "Opponents", 16),
              scroll("RGrpView", 0, 70, 360, 340),
              btn("BtnChallenge", 180, 35, 160, 50, "Challenge", 20)))
    ranks = panel("GrpRankList", 200, 20, 400, 400,
                  image("", 200, 200, 400, 400, "Modes/back.png"),
                  scroll("RGrpRankView", 20, 10, 360, 380), visible=False)
    root = panel("Root", 0, 0, 800, 480, image("ImgBack", 400, 240, 800, 480, "Modes/back.png"), center, ranks)
    write_layout("ArenaUIPanel.ExportJson", root, TEX)
    row = panel("Root", 0, 0, 356, 75,
                image("", 178, 37, 356, 72, "Modes/row.png"),
                image("ImgBack", 178, 37, 356, 72, "Modes/rowOn.png", visible=False),
                panel("GrpEnemyRanking", 10, 37, 60, 20),
                image("", 100, 37, 50, 50, "ArenaHead.png"),
                text("TxtName", 135, 50, "", 15, anchorPointX=0),
                text("TxtLevel", 135, 22, "Lv.1", 14, anchorPointX=0),
                image("", 240, 22, 20, 20, "ArenaPowerIcon.png"),
                panel("GrpEnemyPower", 255, 22, 90, 20), touch=True)
    write_layout("RankPanel.ExportJson", row, TEX)


def endless():
    buffs = []
    for i in range(4):
        buffs.append(panel("GrpBuff%d" % (i + 1), 20 + 95 * i, 20, 90, 130,
                           image("", 45, 90, 60, 60, "Modes/cell.png"),
                           text("TxtNum", 70, 70, "0", 14),
                           text("TxtEffect", 45, 47, "", 11, areaWidth=88, areaHeight=28, hAlignment=1, vAlignment=1),
                           btn("BtnBuy", 45, 18, 80, 32, "Buy", 14),
                           btn("BtnUse", 45, 18, 80, 32, "Use", 14, visible=False)))
    center = panel("GrpCenter", 0, 0, 800, 430,
                   panel("GrpLeft", 0, 0, 400, 430, panel("GrpHero", 120, 170, 160, 200), *buffs),
                   panel("GrpRightTop", 420, 200, 360, 210,
                         text("TxtName", 20, 180, "", 18, anchorPointX=0),
                         text("TxtLevel", 200, 180, "Lv.1", 18, anchorPointX=0),
                         text("Txtti", 20, 140, "Power", 16, anchorPointX=0),
                         panel("GrpPower", 110, 130, 200, 24),
                         text("TxtRa", 20, 100, "Best", 16, anchorPointX=0),
                         text("TxtRank", 110, 100, "0", 16, anchorPointX=0)),
                   btn("BtnRank", 600, 150, 160, 44, "Leaderboard"),
                   btn("BtnStart", 600, 70, 180, 56, "Start", 22))
    ranks = panel("GrpRankList", 200, 10, 420, 410,
                  image("", 210, 205, 420, 410, "Modes/back.png"),
                  scroll("RGrpRankList", 10, 5, 400, 400), visible=False)
    root = panel("Root", 0, 0, 800, 480, image("ImgBack", 400, 240, 800, 480, "Modes/back.png"), center, ranks)
    write_layout("EndlessPanel.ExportJson", root, TEX)


def achievement():
    root = panel("Root", 0, 0, 800, 480, image("ImgBack", 400, 240, 800, 480, "Modes/back.png"),
                 scroll("RGrp_Middle", 6, 20, 788, 395))
    write_layout("Achievement.ExportJson", root, TEX)
    icons = []
    for k in (1, 2):
        x = 470 + 110 * (k - 1)
        icons += [image("Img_Diamond%d" % k, x, 40, 26, 26, "Modes/diamond.png"),
                  image("Img_Money%d" % k, x, 40, 26, 26, "Modes/gold.png"),
                  image("Img_Exp%d" % k, x, 40, 26, 26, "Modes/exp.png"),
                  text("Txt_Diamond%d" % k, x + 18, 40, "0", 16, anchorPointX=0)]
    row = panel("Root", 0, 0, 776, 80,
                image("", 388, 40, 776, 78, "Modes/row.png"),
                panel("GrpIcon", 10, 10, 60, 60, image("ImgDia", 30, 30, 40, 40, "Modes/diamond.png"),
                      image("ImgExp", 30, 30, 40, 40, "Modes/exp.png"),
                      image("ImgGold", 30, 30, 40, 40, "Modes/gold.png")),
                text("Txt_Name", 85, 58, "", 18, anchorPointX=0),
                text("Txt_Desc", 85, 24, "", 14, anchorPointX=0),
                *icons,
                panel("GrpQuestBtn", 680, 0, 96, 80,
                      btn("Btn_go", 48, 58, 80, 30, "Go", 14), btn("Btn_up", 48, 22, 80, 30, "Raise", 14),
                      btn("Btn_get", 48, 40, 80, 36, "Take", 16),
                      image("BtnComp", 48, 40, 60, 40, "Modes/stamp.png")),
                panel("GrpAchBtn", 680, 0, 96, 80,
                      btn("Btn_go", 48, 40, 80, 36, "Go", 16), btn("Btn_get", 48, 40, 80, 36, "Take", 16),
                      image("BtnComp", 48, 40, 60, 40, "Modes/stamp.png")))
    write_layout("AchQuestUILayer.ExportJson", row, TEX)


def daily():
    rows = []
    day = 1
    for r, count in ((1, 6), (2, 6), (3, 3)):
        cells = []
        for k in range(1, count + 1):
            cells.append(panel("GrpCol%d" % k, 95 * (k - 1), 0, 90, 100,
                               image("ImgBack", 45, 50, 86, 96, "Modes/cell.png"),
                               text("txtDay", 45, 88, "Day %d" % day, 14),
                               image("ImgGold", 45, 50, 36, 36, "Modes/gold.png"),
                               image("ImgDiamond", 45, 50, 36, 36, "Modes/diamond.png", visible=False),
                               text("txtGet", 45, 16, "x0" if day < 15 else "Items", 14),
                               image("ImgGet", 45, 50, 60, 60, "Modes/stamp.png", visible=False)))
            day += 1
        rows.append(panel("GrpRow%d" % r, 120, 330 - 105 * (r - 1), 580, 100, *cells))
    center = panel("GrpCenter", 0, 0, 800, 480, image("", 400, 230, 620, 420, "Modes/back.png"), *rows,
                   btn("BtnGet", 330, 60, 140, 44, "Claim"),
                   btn("BtnVipGet", 480, 60, 140, 44, "VIP x2"),
                   # Inside the calendar's back (90-710 x 20-440) by 6 points.
                   button("BtnClose", 682, 412, 44, 44, "Common/close.png"))
    write_layout("DailyGift.ExportJson", panel("Root", 0, 0, 800, 480, center), TEX + ["DailyGift.plist"])


def settings():
    def switch(name, y):
        return panel(name, 440, y, 100, 40, image("", 50, 20, 100, 40, "Modes/track.png"),
                     button("BtnOn", 30, 20, 56, 36, "Modes/knob.png", text="ON", size=14))
    center = panel("GrpCenter", 0, 0, 800, 480, image("", 400, 240, 420, 340, "Modes/back.png"),
                   text("TxtTitle", 400, 380, "Settings", 22),
                   text("", 300, 320, "Sound", 18, anchorPointX=0), text("TxtAudio", 360, 320, "On", 18, anchorPointX=0),
                   switch("GrpAudio", 300),
                   text("", 300, 250, "Music", 18, anchorPointX=0), text("TxtMusic", 360, 250, "On", 18, anchorPointX=0),
                   switch("GrpMusic", 230),
                   btn("BtnAbout", 320, 130, 120, 44, "Credits"), btn("BtnExit", 480, 130, 120, 44, "Quit"),
                   button("BtnClose", 590, 390, 44, 44, "Common/close.png"))
    write_layout("SetPanel.ExportJson", panel("Root", 0, 0, 800, 480, center), TEX)
    lines = ["ZelZorv", "", "Design and code", "the ZelZorv team", "", "Art and sound", "made for this pack",
             "", "Thanks for playing"]
    body = [text("", 180, 560 - 60 * i, line, 18) for i, line in enumerate(lines)]
    center = panel("GrpCenter", 0, -400, 800, 480, image("", 400, 240, 420, 380, "Modes/back.png"),
                   text("TxtTitle", 400, 400, "Credits", 22),
                   scroll("RGrpList", 220, 80, 360, 290, *body, innerHeight=600),
                   button("BtnClose", 590, 410, 44, 44, "Common/close.png"))
    write_layout("Credits.ExportJson", panel("Root", 0, 0, 800, 480, center), TEX)


KR_STAGES = [["GrpAries1", "GrpAries2", "GrpTau1", "GrpTau2"], ["GrpGem1", "GrpGem2", "GrpCan1"],
             ["GrpCan2", "GrpLeo1", "GrpLeo2"], ["GrpVir1", "GrpVir2", "GrpLib1", "GrpLib2"],
             ["GrpSco1", "GrpSco2", "GrpSag1"], ["GrpSag2", "GrpCap1", "GrpCap2"],
             ["GrpAqu1", "GrpAqu2", "GrpPis1", "GrpPis2"]]


def king_road():
    stage = 1
    chest = 1
    for page, names in enumerate(KR_STAGES, start=1):
        boxes = ["GrpBox"] if page == 1 else (["GrpBox1"] if page == 4 else ["GrpBox1", "GrpBox2"])
        items = [image("ImgBack", 400, 240, 800, 480, "Modes/road.png")]
        for i, name in enumerate(names):
            x, y = 110 + 180 * i, 150 + 120 * (i % 2)
            items.append(panel(name, x - 40, y - 40, 80, 80,
                               image("ImgNormal", 40, 40, 70, 70, "Modes/stage.png"),
                               image("ImgPassed", 40, 40, 70, 70, "Modes/stageOn.png", visible=False),
                               text("TxtName", 40, 8, "Stage %d" % stage, 14), touch=True, tag=10000 + stage))
            stage += 1
        for j, name in enumerate(boxes):
            x = 200 + 360 * j
            items.append(panel(name, x - 30, 340, 60, 60,
                               image("ImgNormal", 30, 30, 56, 56, "Modes/chest.png"),
                               image("ImgPassed", 30, 30, 56, 56, "Modes/chestReady.png", visible=False),
                               image("ImgOpened", 30, 30, 56, 56, "Modes/chestOpen.png", visible=False),
                               touch=True, tag=1000 + chest))
            chest += 1
        write_layout("KingRoadPanel%d.ExportJson" % page, panel("Root", 0, 0, 800, 480, *items), TEX)


def refine_picker():
    select = panel("GrpSelectPanel", 420, 40, 330, 380, image("", 165, 190, 330, 380, "Modes/back.png"),
                   scroll("RGrpEquipView", 10, 10, 310, 360))
    refine = panel("GrpRefinePanel", 60, 30, 320, 80,
                   image("", 20, 60, 24, 24, "Modes/gold.png"), text("TxtRefineGold", 40, 60, "0", 16, anchorPointX=0),
                   image("", 180, 60, 24, 24, "Modes/diamond.png"),
                   text("TxtRefineDiamond", 200, 60, "0", 16, anchorPointX=0),
                   btn("BtnRefine", 80, 20, 120, 36, "Refine"), btn("BtnRefine1", 240, 20, 120, 36, "Refine+"))
    root = panel("Root", 0, 0, 800, 480, image("", 400, 240, 800, 480, "Modes/back.png"),
                 button("BtnReturn", 760, 440, 44, 44, "Common/close.png"),
                 btn("BtnSelect", 120, 400, 120, 40, "Pick"),
                 panel("GrpEquipSlot", 90, 300, 70, 70, image("", 35, 35, 70, 70, "Modes/cell.png")),
                 text("TxtRefineProp0", 200, 350, "", 16, anchorPointX=0),
                 text("TxtRefineProp1", 200, 320, "", 16, anchorPointX=0),
                 panel("GrpBarRefineExp", 60, 250, 320, 30,
                       bar("BarRefineExp", 0, 5, 320, 20, "Modes/bar.png"),
                       text("TxtRefineExp", 160, 15, "0/0", 14)),
                 scroll("RGrpEquipList", 40, 120, 430, 140),
                 refine, select)
    write_layout("EquipRefineUILayer.ExportJson", root, TEX)


def kt_panel():
    names = ["BtnUpLoad", "BtnGetRank0", "BtnGetRank1", "BtnAutoLogin", "BtnLogin", "BtnIsLogin", "BtnGetInfo"]
    items = [btn(n, 200 + 200 * (i % 3), 360 - 80 * (i // 3), 180, 50, n[3:]) for i, n in enumerate(names)]
    write_layout("KTPanel.ExportJson", panel("Root", 0, 0, 800, 480, *items), TEX)


def section():
    stars = panel("GrpStar", 320, 330, 160, 40,
                  *[image("ImgStar%d" % (i + 1), 25 + 55 * i, 20, 36, 36, "Modes/star.png") for i in range(3)])
    center = panel("GrpCenter", 160, 60, 480, 360, image("", 240, 180, 480, 360, "Modes/back.png"),
                   text("", 240, 320, "", 22, tag=2400),
                   text("", 240, 230, "", 15, tag=2500, areaWidth=420, hAlignment=1),
                   text("", 60, 150, "Energy", 16, anchorPointX=0), text("TxtEnergy", 140, 150, "0", 16, anchorPointX=0))
    root = panel("Root", 0, 0, 800, 480, center, stars,
                 btn("BtnStart", 320, 100, 140, 44, "Start"), btn("BtnReturn", 480, 100, 140, 44, "Back"))
    write_layout("SectionLayer.ExportJson", root, TEX)


def main():
    write_sheets()
    write_particles()
    arena()
    endless()
    achievement()
    daily()
    settings()
    king_road()
    refine_picker()
    kt_panel()
    section()


if __name__ == "__main__":
    main()
