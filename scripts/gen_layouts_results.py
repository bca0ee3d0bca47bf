#!/usr/bin/env python3
"""Writes the screens that end a battle: the pause menu, the revive view, the arena's victory and
defeat panels, the endless settlement, the victory panel and the card draw (assets/ui/*.ExportJson),
the sheet "BattleFinished.plist" they draw from and the time-out banner "Number/TimeOver.png".
Flat shapes; the output is committed, rerun after editing.

Design positions a scenario taps (the layouts' roots sit at the origin of the 800 x 480 design):
victory panel: anywhere; card draw: free cards at (100 + 150 k, 327), diamond cards at
(100 + 150 k, 137) for k = 0..4, BtnExit (720, 40); revive view: BtnRevive (470, 130), BtnClose (610, 370);
diamond dialog BtnCheck (320, 150); settlement BtnStart (300, 50), BtnBack (500, 50)."""
import os

from layoutgen import _widget, button, frame, image, panel, text, write_layout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")
import gen_sheets_placeholder as sheets

SHEET = "BattleFinished.plist"
WHITE = (250, 250, 250)
GOLD = (255, 214, 90)
GREY = (170, 170, 180)

FRAMES = [
    ("BattleFinished/back.png", (60, 60, 80, 255), (120, 120, 150, 255)),
    ("BattleWin4.png", (40, 40, 56, 230), (70, 70, 90, 255)),
    ("WinStarFront.png", (0, 0, 0, 0), (255, 230, 90, 255)),
    ("Win/star.png", (0, 0, 0, 0), (120, 110, 90, 255)),
    ("Win/topStar.png", (0, 0, 0, 0), (255, 210, 60, 255)),
    ("Win/back.png", (30, 26, 44, 255), (52, 46, 70, 255)),
    ("Win/title.png", (150, 90, 30, 255), (255, 230, 150, 255)),
    ("Win/new.png", (200, 40, 40, 255), (255, 240, 200, 255)),
    ("Win/arrow.png", (0, 0, 0, 0), (255, 220, 120, 255)),
    ("Win/button.png", (190, 130, 40, 255), (255, 220, 120, 255)),
    ("Win/card.png", (230, 220, 200, 255), (190, 170, 140, 255)),
    ("Win/cardBack.png", (90, 40, 120, 255), (220, 180, 255, 255)),
    ("Win/selected.png", (0, 0, 0, 0), (120, 255, 140, 200)),
    ("Win/check.png", (60, 60, 70, 255), (90, 90, 100, 255)),
    ("Win/checkOn.png", (0, 0, 0, 0), (120, 230, 120, 255)),
    ("Win/knob.png", (200, 200, 210, 255), (120, 200, 120, 255)),
    ("Win/track.png", (40, 40, 50, 255), (70, 70, 80, 255)),
    ("Win/diamond.png", (0, 0, 0, 0), (120, 220, 255, 255)),
    ("Battle/continue.png", (60, 140, 60, 255), (220, 255, 220, 255)),
    ("Battle/arrow.png", (140, 60, 60, 255), (255, 220, 220, 255)),
]

SIZES = {"Win/check.png": 36, "Win/checkOn.png": 36}  # the revive's check boxes, the size their layout gives them


def write_sheets():
    frames = [(name, (i % 5) * 64, (i // 5) * 64, SIZES.get(name, 64), SIZES.get(name, 64), False)
              for i, (name, _, _) in enumerate(FRAMES)]
    paint = {name: (back, ink) for name, back, ink in FRAMES}
    sheets.sheet("ui", "BattleFinished", (320, 256), frames, 2, sheets.paint(paint))
    c = sheets.Canvas(240, 60)
    c.rect(0, 0, 240, 60, (120, 20, 20, 230))
    c.rect(4, 4, 232, 52, (230, 70, 40, 255))
    c.word("TIME OVER", 10, 8, 220, 44, (255, 240, 200, 255))  # the banner says why the battle stopped
    c.png(os.path.join(ROOT, "ui/Number/TimeOver.png"))


def label(name, x, y, txt, size=20, colour=WHITE, **opts):
    return text(name, x, y, txt, size, colour=colour, **opts)


def checkbox(name, x, y, tag, selected=False):
    return _widget("CheckBox", name, x, y, 36, 36, [], tag=tag, backGroundBoxData=frame("Win/check.png"),
                   backGroundBoxSelectedData=frame("Win/check.png"), frontCrossData=frame("Win/checkOn.png"),
                   selectedState=selected)


def scroll(name, x, y, w, h, *children):
    return _widget("ScrollView", name, x, y, w, h, children, direction=2, innerWidth=w, innerHeight=h,
                   clipAble=True)


def root(*children):
    return panel("Root", 0, 0, 800, 480, *children)


def pause_menu():
    # Each switch: its name, the state text the game fills in, then the knob on its track.
    def switch(group, y, title_name, title, txt_name, knob, tag):
        return panel(group, 360, y, 120, 40, image("ImgTrack", 50, 20, 100, 30, "Win/track.png"),
                     button(knob, 30, 20, 50, 30, "Win/knob.png", text="ON", size=14, tag=tag)), \
            label(title_name, 240, y + 20, title, 20), label(txt_name, 315, y + 20, "", 20)
    music, music_title, music_txt = switch("GrpBackMusic", 160, "TxtBackMicName", "Music", "TxtBackMic",
                                           "BtnBackMusic", 11)
    effect, effect_title, effect_txt = switch("GrpEffectMusic", 100, "TxtEffectMicName", "Sound", "TxtEffectMic",
                                              "BtnEffectMusic", 13)
    write_layout("GamePausePanel.ExportJson", root(
        image("ImgBack", 400, 240, 360, 340, "Win/back.png"),
        label("TxtTitle", 400, 380, "Paused", 32, GOLD),
        button("BtnContinue", 400, 310, 180, 48, "Win/button.png", text="Continue", size=20, tag=10),
        button("BtnReturn", 400, 245, 180, 48, "Win/button.png", text="Quit", size=20, tag=12),
        music, music_title, music_txt, effect, effect_title, effect_txt), [SHEET])


def revive_view():
    write_layout("ReviveUILayer.ExportJson", root(
        image("ImgBack", 400, 240, 460, 300, "Win/back.png"),
        label("TxtTitle", 400, 360, "Fallen", 30, GOLD),
        button("BtnClose", 610, 370, 44, 44, "Battle/arrow.png", tag=20),
        # Each box (36 wide at x 232-268) with its label beside it, from x 278.
        checkbox("Cb1", 250, 290, 1, True), label("TxtAtk", 278, 290, "Attack up", 18, anchorPointX=0),
        checkbox("Cb2", 250, 245, 2), label("TxtDef", 278, 245, "Guard up", 18, anchorPointX=0),
        checkbox("Cb3", 250, 200, 3), label("TxtHp", 278, 200, "Life up", 18, anchorPointX=0),
        label("TxtConsume", 225, 130, "Revive for", 18),
        label("TxtConsumeNum", 295, 130, "20", 20, GOLD),
        label("TxtTail", 358, 130, "diamonds", 18),
        button("BtnRevive", 470, 130, 120, 44, "Win/button.png", text="Revive", size=20, tag=21)), [SHEET])


def arena_panels():
    write_layout("ArenaWinPanel.ExportJson", root(
        image("ImgBack", 400, 240, 420, 260, "Win/back.png"),
        image("ImgTitle", 400, 330, 220, 50, "Win/title.png"),
        label("TxtAcq", 340, 250, "Gold won", 22), label("TxtMon", 460, 250, "0", 24, GOLD),
        label("TxtExit", 400, 150, "Tap to return", 18)), [SHEET])
    write_layout("ArenaFailPanel.ExportJson", root(
        image("ImgBack", 400, 240, 420, 260, "Win/back.png"),
        label("Txt1", 400, 320, "Defeated", 30, (230, 90, 80)),
        label("Txt2", 400, 250, "Grow stronger and challenge again", 18),
        label("Txt2_0", 400, 150, "Tap to return", 18)), [SHEET])


def account_panel():
    top = panel("GrpMidTop", 150, 250, 500, 150,
                # Each title ends where its number (placed after it by the panel) begins.
                label("TxtThisWave", 110, 110, "Waves", 20, anchorPointX=1),
                label("TxtThisScore", 110, 70, "Score", 20, anchorPointX=1),
                label("TxtHighWave", 330, 110, "Best", 20, anchorPointX=1),
                label("TxtHighScore", 330, 70, "Best", 20, anchorPointX=1),
                image("ImgNew1", 480, 110, 40, 24, "Win/new.png"), image("ImgNew2", 480, 70, 40, 24, "Win/new.png"))
    bottom = panel("GrpMidBottom", 200, 100, 400, 130,
                   scroll("RGrpReward", 27, 40, 346, 66),
                   image("ImgLeft", 12, 73, 20, 30, "Win/arrow.png"),
                   image("ImgRight", 388, 73, 20, 30, "Win/arrow.png"),
                   label("TxtGold", 200, 20, "0", 20, GOLD),
                   panel("GrpLottoTip", 0, 110, 160, 24, label("TxtTip", 80, 12, "", 16), visible=False))
    write_layout("AccountPanel.ExportJson", root(
        image("ImgBack", 400, 245, 560, 430, "Win/back.png"), top, bottom,
        button("BtnStart", 300, 50, 150, 44, "Win/button.png", text="Again", size=20),
        button("BtnBack", 500, 50, 150, 44, "Win/button.png", text="Menu", size=20)), [SHEET])


def win_panel():
    # The three stars stand centred on the group (its middle star at x 170 of 340).
    stars = panel("GrpStars", 230, 330, 340, 100,
                  *[image("ImgStar%d" % k, 90 + 80 * (k - 1), 50, 64, 64, "Win/star.png", visible=k == 1)
                    for k in (1, 2, 3)],
                  *[image("ImgTopStar%d" % k, 90 + 80 * (k - 1), 50, 64, 64, "Win/topStar.png", visible=False)
                    for k in (1, 2, 3)])
    centre = panel("GrpCenter", 200, 60, 400, 260,
                   label("Txt2", 20, 240, "", 18, anchorPointX=0), label("Txt1", 20, 212, "", 18, anchorPointX=0),
                   label("Txt4", 20, 180, "Time", 18), label("TxtTimeNum", 120, 180, "00:00", 18),
                   label("TxtGold", 20, 150, "Gold", 18), label("TxtGoldNum", 120, 150, "0", 18, GOLD),
                   label("TxtExp", 220, 150, "Exp", 18), label("TxtExpNum", 300, 150, "0", 18),
                   panel("GrpProps", 20, 20, 360, 110, scroll("RGrpList", 7, 30, 346, 63)),
                   panel("GrpLottoTip", 0, 110, 160, 24, label("TxtTip", 80, 12, "Tap to go on", 16), visible=False))
    write_layout("WinPanel.ExportJson", root(
        image("ImgBack", 400, 240, 460, 440, "Win/back.png"), stars, centre), [SHEET])


def lotto_panel():
    def row(group, y):
        cards = []
        for k in range(1, 6):
            cards.append(panel("GrpCard%d" % k, 100 + 150 * (k - 1), 87, 100, 130,
                               image("ImgBack", 50, 65, 96, 126, "Win/cardBack.png", visible=False),
                               panel("GrpFront", 0, 0, 100, 130, image("ImgFace", 50, 65, 96, 126, "Win/card.png")),
                               image("ImgSelected", 50, 65, 104, 134, "Win/selected.png", visible=False),
                               touch=True, anchorPointX=0.5, anchorPointY=0.5))
        return panel(group, 0, y, 800, 180, *cards)

    def title(group, img, x, y, price, icon):
        return panel(group, x, y, 200, 30,
                     panel("GrpNum", 0, 0, 200, 30, image("ImgIcon", 20, 15, 24, 24, icon),
                           label("TxtNum", 60, 15, price, 18, GOLD)),
                     image(img, 100, 15, 160, 28, "Win/title.png", visible=False))
    write_layout("LottoPanel.ExportJson", root(
        row("GrpFree", 240), row("GrpDia", 50),
        title("GrpFreeTitle", "ImgFreeTitle", 300, 420, "0", "Win/topStar.png"),
        title("GrpDiaTitle", "ImgDiaTitle", 300, 230, "10", "Win/diamond.png"),
        label("TxtWarning", 400, 460, "Tap to shuffle, then pick your cards", 18, GOLD),
        button("BtnExit", 720, 40, 120, 44, "Win/button.png", text="Leave", size=20)), [SHEET])


def main():
    write_sheets()
    pause_menu()
    revive_view()
    arena_panels()
    account_panel()
    win_panel()
    lotto_panel()


if __name__ == "__main__":
    main()
