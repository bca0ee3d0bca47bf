#!/usr/bin/env python3
"""Writes the content of the refine, strengthen, skill and pet panels: their layouts
(assets/ui/*.ExportJson), their sprite sheets (EquipRefine1, skill, NewPet) and the
"sucess" effect skeleton ("up"). Flat shapes; the output is committed, rerun after editing.
Tap positions of the scenario tests follow the positions written here."""
import json
import os

from layoutgen import button, image, panel, text, write_layout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")
import gen_sheets_placeholder as sheets
import gen_skeletons_launch as launch

BTN, BTN_DOWN = "Common/btnNormal.png", "Common/btnPressed.png"
GREEN = (120, 255, 120)
GOLD = (255, 220, 90)


def grid(names, cell_w, cell_h, cols, top=0):
    return [(n, (i % cols) * cell_w, top + (i // cols) * cell_h, cell_w, cell_h, False) for i, n in enumerate(names)]


def write_sheet(name, size, cell, cols, frames):
    names = [n for n, _ in frames]
    sheets.sheet("ui", name, size, grid(names, cell[0], cell[1], cols), 2, sheets.paint(dict(frames)))


def write_sheets():
    write_sheet("EquipRefine1", (192, 96), (32, 32), 6, [
        ("NewStar.png", ((0, 0, 0, 0), (255, 220, 60, 255))), ("NewStar2.png", ((0, 0, 0, 0), (255, 150, 40, 255))),
        ("RefineUpdateP.png", ((80, 220, 255, 255), (160, 240, 255, 255))),
        ("Refine/bar.png", ((60, 200, 90, 255), (120, 240, 140, 255))),
        ("Refine/barBack.png", ((20, 24, 30, 255), (40, 44, 56, 255))),
        ("Refine/slot.png", ((40, 36, 50, 255), (70, 64, 90, 255))),
        ("Refine/star.png", ((0, 0, 0, 0), (90, 90, 90, 255))),
        ("Refine/back.png", ((34, 30, 44, 240), (34, 30, 44, 240)))])
    # The skill icons are frames of the launch icon sheet (gen_sheets_placeholder.py).
    pets = ["pet/%d.png" % i for i in range(9)]
    write_sheet("skill", (192, 64), (32, 32), 6, [
        ("Skill/jinbi.png", ((0, 0, 0, 0), (255, 210, 60, 255))), ("Skill/diamond.png", ((0, 0, 0, 0), (90, 200, 255, 255)))]
        + [(n, ((50 + 20 * i, 90, 60 + 15 * i, 255), (230, 200 - 10 * i, 140, 255))) for i, n in enumerate(pets)]
        + [("Skill/selected.png", ((70, 100, 60, 255), (150, 240, 140, 255)))])  # the chosen skill's row: a rim
    write_sheet("NewPet", (192, 96), (32, 32), 6, [
        ("Pet/icon.png", ((60, 50, 40, 255), (90, 80, 60, 255))), ("Pet/lv.png", ((30, 30, 30, 230), (200, 200, 200, 255))),
        ("Pet/green.png", ((0, 0, 0, 0), (80, 220, 80, 255))), ("Pet/blue.png", ((0, 0, 0, 0), (80, 140, 255, 255))),
        ("Pet/purpel.png", ((0, 0, 0, 0), (180, 80, 230, 255))), ("Pet/orange.png", ((0, 0, 0, 0), (255, 150, 40, 255))),
        ("Pet/back.png", ((26, 30, 40, 255), (26, 30, 40, 255))), ("Pet/cell.png", ((50, 46, 60, 255), (80, 76, 96, 255))),
        ("Pet/set.png", ((0, 0, 0, 0), (255, 90, 60, 255))), ("Pet/lock.png", ((0, 0, 0, 160), (150, 150, 150, 255))),
        ("Pet/chosen.png", ((0, 0, 0, 0), (255, 240, 120, 255))), ("Pet/slot.png", ((40, 60, 50, 255), (70, 100, 80, 255)))])


def sucess():
    """The success burst of the refine and strengthen panels: "up", about one second."""
    region, att, rot, tr = launch.region, launch.att, launch.rot, launch.tr
    regions = [region("ring", 0, 0, 64, 64, (255, 230, 120, 200)), region("ray", 64, 0, 64, 16, (255, 255, 220, 255))]
    bones = [{"name": "root"}, {"name": "ring", "parent": "root"}, {"name": "ray", "parent": "root"}]
    slots = [{"name": "ring", "bone": "ring", "attachment": "ring"}, {"name": "ray", "bone": "ray", "attachment": "ray"}]
    default = {"ring": {"ring": att(None, 0, 0, 200, 200)}, "ray": {"ray": att(None, 0, 0, 300, 40)}}
    anims = {"up": {"bones": {
        "ring": {"scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 0.5, "x": 1.2, "y": 1.2}, {"time": 1.0, "x": 1.4, "y": 1.4}]},
        "ray": {"rotate": rot((0, 0), (0.5, 180), (1.0, 360)), "translate": tr((0, 0, 0), (1.0, 0, 40))}},
        "slots": {"ring": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1.0, "color": "ffffff00"}]}}}}
    doc = {"skeleton": {"hash": "sucess-panels", "spine": "3.6.53", "width": 300, "height": 300},
           "bones": bones, "slots": slots, "skins": {"default": default}, "animations": anims}
    launch.write("sucess", doc, (128, 64), regions)


def refine():
    stars = [image("ImgStar%d" % i, 130 + 18 * (i - 1), 330, 16, 16, "NewStar.png", visible=False) for i in range(1, 11)]
    left = [text("TxtLeft%d_%d" % (r, c), 60 + 170 * (c - 1), 290 - 26 * (r - 1), "", 16, anchorPointX=0,
                 colour=GREEN if c == 2 else None, visible=False) for r in (1, 2) for c in (1, 2)]
    right = []
    for k in range(1, 6):
        y = 290 - 26 * k
        right += [text("TxtRight%d_1" % k, 0, y, "", 15, anchorPointX=0),
                  text("TxtRight%d_2" % k, 150, y, "(+%d)" % (2 * k), 15, anchorPointX=0, colour=(170, 170, 170)),
                  text("TxtRight%d_3" % k, 200, y, "", 15, anchorPointX=0),
                  text("TxtRight%d_4" % k, 230, y, "", 15, anchorPointX=0)]
    slots = [panel("GrpSlot%d" % n, 60 + 80 * ((n - 1) % 3), 120 - 80 * ((n - 1) // 3), 73, 73,
                   backGroundImageData={"path": "Refine/slot.png", "resourceType": 1}, backGroundScale9Enable=True,
                   tag=200 + n, touch=True)
             for n in range(1, 7)]
    picker = panel("GrpMaterialSelect", 420, 20, 340, 440,
                   image("ImgPickerBack", 170, 220, 340, 440, "Refine/back.png"),
                   {"classname": "ScrollView", "options": {"name": "RGrpEquipList", "x": 30, "y": 70, "width": 280,
                                                            "height": 340, "innerWidth": 280, "innerHeight": 840,
                                                            "direction": 1}, "children": []},
                   text("TxtNum", 80, 40, "0/0", 18),
                   button("BtnSureAdd", 250, 40, 120, 44, BTN, BTN_DOWN, text="OK", size=18),
                   tag=53010)
    center = panel("GrpCenter", 0, 0, 800, 480,
                   image("ImgBack", 400, 240, 780, 460, "Common/panelBack.png"),
                   panel("GrpEquipSlot", 40, 320, 73, 73),
                   text("TxtEquipName", 130, 370, "", 20, anchorPointX=0),
                   *stars, *left,
                   panel("GrpUpRight", 440, 100, 320, 300, text("TxtRefineBonus", 0, 290, "", 16, anchorPointX=0),
                         *right),
                   panel("GrpExp", 60, 220, 300, 30,
                         {"classname": "LoadingBar", "options": {"name": "BarExp", "x": 150, "y": 15, "width": 300,
                                                                 "height": 20, "textureData": {"path": "Refine/bar.png",
                                                                                               "resourceType": 1},
                                                                 "percent": 0}, "children": []},
                         {"classname": "LoadingBar", "options": {"name": "BarUpdate", "x": 150, "y": 15, "width": 300,
                                                                 "height": 20, "textureData": {"path": "RefineUpdateP.png",
                                                                                               "resourceType": 1},
                                                                 "percent": 0}, "children": []},
                         text("TxtExp", 150, 15, "0/0", 15)),
                   text("TxtEqu", 60, 207, "Materials", 16, anchorPointX=0),
                   text("TxtGoldNeed_0", 440, 80, "Gold:", 16, anchorPointX=0),
                   text("TxtGoldNeed", 520, 80, "0", 16, anchorPointX=0, colour=GOLD),
                   text("TxtExpAcquire_0", 600, 80, "Exp:", 16, anchorPointX=0),
                   text("TxtExpAcquire", 660, 80, "0", 16, anchorPointX=0, colour=GREEN),
                   panel("GrpMaterial", 0, 0, 400, 200, *slots),
                   panel("GrpButton", 420, 10, 360, 60,
                         button("BtnRefine", 60, 30, 110, 44, BTN, BTN_DOWN, text="Refine", size=18),
                         button("BtnRefine1", 180, 30, 110, 44, BTN, BTN_DOWN, text="To top", size=18),
                         button("BtnAutoAdd", 300, 30, 110, 44, BTN, BTN_DOWN, text="Auto", size=18)),
                   button("BtnClose", 770, 400, 44, 44, "Common/close.png"),
                   picker)
    write_layout("EquipRefineLayer.ExportJson", panel("Root", 0, 0, 800, 480, center),
                 ["Common0.plist", "EquipRefine1.plist"])


def strengthen():
    rows = []
    for r, (lc, cur, ln, nxt) in enumerate((("Txt_0", "TxtCur0", "Txt_2", "TxtNext0"), ("Txt_1", "TxtCur1", "Txt_3", "TxtNext1"),
                                           ("Txt_4", "TxtCur2", "Txt_5", "TxtNext2"))):
        y = 300 - 40 * r
        rows += [text(lc, 300, y, "", 17, anchorPointX=0), text(cur, 420, y, "", 17, anchorPointX=0),
                 text(ln, 500, y, "", 17, anchorPointX=0), text(nxt, 620, y, "", 17, anchorPointX=0, colour=GREEN)]
    center = panel("GrpCenter", 0, 0, 800, 480,
                   image("ImgBack", 400, 240, 600, 380, "Common/panelBack.png"),
                   panel("GrpEquipShow", 150, 260, 73, 73),
                   text("Txt_name", 400, 370, "", 20),
                   *rows,
                   text("TxtMaxLevel", 560, 260, "MAX", 20, colour=GOLD, visible=False),
                   text("TxtStr", 300, 170, "Strengthen", 17, anchorPointX=0),
                   text("TxtGold_0", 440, 170, "Gold:", 17, anchorPointX=0),
                   text("TxtGold", 510, 170, "0", 17, anchorPointX=0, colour=GOLD),
                   button("BtnLevelOne", 300, 100, 140, 48, BTN, BTN_DOWN, text="+1", size=20),
                   button("BtnManJi", 500, 100, 140, 48, BTN, BTN_DOWN, text="To 10", size=20),
                   button("BtnClose", 680, 410, 44, 44, "Common/close.png"))
    write_layout("EuipmentUp.ExportJson", panel("Root", 0, 0, 800, 480, center), ["Common0.plist"])


def skill():
    tabs = []
    for s in range(4):
        tabs.append(panel("GrpSkill_%d" % (s + 1), 0, 300 - 90 * s, 180, 80,
                          image("ImgReleaseState", 90, 40, 180, 80, "Common/frame.png"),
                          image("ImgPressState", 90, 40, 180, 80, "Skill/selected.png", visible=False),
                          panel("GrpIcon", 10, 8, 64, 64, tag=700 + 10 * s, touch=True),
                          text("TxtSkillLv", 130, 40, "0", 18),
                          tag=600 + 10 * s, touch=True))

    def column(prefix, x):
        return [text("%sDes%d" % (prefix, n), x, 230 - 30 * n if n != 3 else 170, "", 15, anchorPointX=0) for n in (0, 2, 3)] + [
            text("%sDes1" % prefix, x, 200, "", 15, anchorPointX=0),
            text("%sAtkAdd" % prefix, x + 60, 170, "", 15, anchorPointX=0, colour=GREEN),
            text("%sDes4" % prefix, x + 180, 170, "", 15, anchorPointX=0)]

    prop = panel("GrpSkillProp", 220, 60, 560, 360,
                 text("TxtSkillName", 20, 320, "", 22, anchorPointX=0),
                 *column("TxtCurrent", 20),
                 panel("GrpNextDes", 0, -130, 560, 260, *column("TxtNext", 20)),
                 text("TxtMaxLevel", 280, 100, "MAX", 22, colour=GOLD, visible=False),
                 panel("GrpGray", 0, 0, 560, 120, colour=(0, 0, 0, 90), visible=False),
                 text("TxtConsume", 20, 20, "Cost:", 17, anchorPointX=0),
                 image("ImgGold", 100, 20, 24, 24, "Skill/jinbi.png"),
                 image("ImgDiamond", 100, 20, 24, 24, "Skill/diamond.png", visible=False),
                 text("TxtGoldNeed", 120, 20, "0", 17, anchorPointX=0, colour=GOLD))
    center = panel("GrpCenter", 0, 0, 800, 480,
                   panel("GrpTabSkill", 20, 40, 180, 380, *tabs),
                   prop,
                   panel("GrpLevel", 420, 10, 360, 60,
                         button("BtnLevelOne", 80, 30, 140, 46, BTN, BTN_DOWN, text="Level up", size=18, tag=122),
                         button("BtnLevelAll", 260, 30, 140, 46, BTN, BTN_DOWN, text="To top", size=18, tag=123)),
                   panel("GrpLocked", 420, 10, 360, 60,
                         button("BtnUnlock", 180, 30, 160, 46, BTN, BTN_DOWN, text="Unlock", size=18, tag=121),
                         visible=False))
    back = image("ImgBack", 400, 240, 800, 480, "Common/panelBack.png")
    write_layout("HeroSkillUILayer.ExportJson", panel("Root", 0, 0, 800, 480, back, center),
                 ["Common0.plist", "Common1.plist", "icon.plist", "skill.plist"])


def pet():
    cells = []
    for i in range(1, 10):
        x, y = 20 + 84 * ((i - 1) % 3), 250 - 84 * ((i - 1) // 3)
        cells.append(panel("Grp_icon%d" % i, x, y, 72, 72,
                           image("ImgColor", 36, 36, 72, 72, "Pet/green.png"),
                           image("Img_chosen", 36, 36, 78, 78, "Pet/chosen.png", visible=False),
                           image("Img_lock", 36, 36, 40, 40, "Pet/lock.png", visible=False),
                           image("Img_set", 60, 60, 20, 20, "Pet/set.png", visible=False),
                           panel("Grp_Lv", 20, 0, 40, 18, image("", 20, 9, 40, 18, "Pet/lv.png"),
                                 text("Txt_Lv", 26, 9, "1", 14)),
                           backGroundImageData={"path": "Pet/cell.png", "resourceType": 1}))
    slots = [panel("Grp_PetGo%d" % j, 40 + 90 * (j - 1), 20, 72, 70,
                   backGroundImageData={"path": "Pet/slot.png", "resourceType": 1}, backGroundScale9Enable=True)
             for j in (1, 2, 3)]
    des = panel("Grp_Des", 10, 232, 320, 120,
                text("Txt_SkillName", 80, 100, "", 17, anchorPointX=0),
                text("Txt_LvDes", 10, 76, "Skill", 15, anchorPointX=0),
                text("Txt_CoolTime", 10, 56, "Cooldown", 15, anchorPointX=0),
                text("Txt_SkillTime", 100, 56, "", 15, anchorPointX=0),
                text("Txt_Des", 10, 32, "", 14, anchorPointX=0, areaWidth=300, areaHeight=20, vAlignment=1),
                text("Txt_Feature", 10, 12, "Unlock", 15, anchorPointX=0),
                text("Txt_Effect", 100, 12, "", 15, anchorPointX=0),
                text("Txt_ActiveLv", 220, 12, "", 15, anchorPointX=0))
    prop = panel("Grp_Prop", 10, 110, 320, 120,
                 text("Txt_AddProp", 10, 104, "Stats", 15, anchorPointX=0),
                 text("Txt_CurLv", 10, 80, "Now", 15, anchorPointX=0),
                 text("Txt_CurHp", 10, 58, "", 15, anchorPointX=0),
                 text("Txt_CurDef", 10, 36, "", 15, anchorPointX=0),
                 text("Txt_CurAtk", 10, 14, "", 15, anchorPointX=0),
                 text("Txt_Tips", 150, 104, "", 13, anchorPointX=0),
                 panel("GrpNextLev", 160, 0, 160, 96,
                       text("Txt_NextLv", 0, 80, "Next", 15, anchorPointX=0),
                       text("Txt_NextHp", 0, 58, "", 15, anchorPointX=0, colour=GREEN),
                       text("Txt_NextDef", 0, 36, "", 15, anchorPointX=0, colour=GREEN),
                       text("Txt_NextAtk", 0, 14, "", 15, anchorPointX=0, colour=GREEN)),
                 text("TxtMaxLv", 230, 50, "MAX", 20, colour=GOLD, visible=False))
    upgrade = panel("Grp_Upgrade", 10, 0, 320, 110,
                    panel("Grp_Cost", 0, 60, 320, 44,
                          image("Img_Material", 20, 22, 80, 80, "Pet/icon.png"),
                          text("Txt_Material", 50, 22, "", 15, anchorPointX=0),
                          image("ImgGoldIcon", 160, 22, 24, 24, "Skill/jinbi.png"),
                          text("Txt_Gold", 176, 22, "", 15, anchorPointX=0, colour=GOLD),
                          text("Txt_Get", 250, 22, "", 13, anchorPointX=0)),
                    button("Btn_UpGrade", 80, 26, 130, 44, BTN, BTN_DOWN, text="Train", size=18),
                    button("Btn_ToMax", 240, 26, 130, 44, BTN, BTN_DOWN, text="To max", size=18))
    unlock = panel("GrpUnlock", 10, 0, 320, 110,
                   panel("GrpUnlockCost", 0, 60, 320, 44,
                         text("txtCost", 40, 22, "", 16, anchorPointX=0),
                         image("ImgDia", 140, 22, 24, 24, "Skill/diamond.png"),
                         text("txtDia", 160, 22, "0", 16, anchorPointX=0, colour=GOLD)),
                   panel("GrpGift", 0, 60, 320, 44, text("TxtGift", 160, 22, "In the pet pack", 16, colour=GOLD),
                         visible=False),
                   button("BtnUnlock", 160, 26, 150, 44, BTN, BTN_DOWN, text="Unlock", size=18),
                   visible=False)
    # Kept below the money bar (the top 56 points).
    right = panel("GrpRight", 450, 10, 340, 412,
                  image("ImgRightBack", 170, 206, 340, 412, "Pet/back.png"),
                  text("Txt_PetName", 170, 385, "", 20),
                  panel("Grp_SkillIcon", 10, 352, 72, 60),
                  image("ImgPetSkill", 300, 385, 40, 40, "Pet/icon.png"),
                  des, prop, upgrade, unlock)
    root = panel("Root", 0, 0, 800, 480,
                 image("Img_Back", 400, 240, 800, 480, "Pet/back.png"),
                 panel("Grp_Pet", 100, 130, 270, 330, *cells),
                 panel("Grp_Go", 100, 10, 300, 110, text("Txt_Shangzheng", 150, 100, "In battle", 16), *slots),
                 right)
    write_layout("NewPet.ExportJson", root, ["Common0.plist", "NewPet.plist", "skill.plist"])


if __name__ == "__main__":
    write_sheets()
    sucess()
    refine()
    strengthen()
    skill()
    pet()
