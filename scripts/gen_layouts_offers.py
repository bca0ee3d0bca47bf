#!/usr/bin/env python3
"""Writes the content of the gift packs, the VIP gold popup, the developer panel, the
confirmation dialog and the spare widgets: their layouts (assets/ui/*.ExportJson) and the sprite
sheets they and the hub's pack buttons animate (glows, pet, hero and skin figures). Flat shapes;
the output is committed, rerun after editing. Prices are read from the shop table, so a pack
shows what it charges."""
import json
import math
import os

from layoutgen import button, image, panel, text, write_layout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")
import gen_sheets_placeholder as sheets

GOLD = (255, 214, 90)
WHITE = (250, 250, 250)


def grid(names, cell_w, cell_h, cols):
    return [(n, (i % cols) * cell_w, (i // cols) * cell_h, cell_w, cell_h, False) for i, n in enumerate(names)]


def pulse_painter(base, ink, count):
    """Frame i of count: a ring whose radius and alpha swell and fade over the loop."""
    def painter(c, fr):
        name, x, y, w, h, _ = fr
        i = int(name.rsplit("/", 1)[1].split(".")[0].split("_")[-1])
        phase = 0.5 - 0.5 * math.cos(2 * math.pi * i / count)
        c.rect(x, y, w, h, (0, 0, 0, 0))
        r = max(3, int(min(w, h) * (0.22 + 0.22 * phase)))
        c.circle(x + w // 2, y + h // 2, r, base[:3] + (int(60 + 120 * phase),))
        c.circle(x + w // 2, y + h // 2, max(2, r // 2), ink)
    return painter


def figure_painter(body, head, count):
    """A small figure that bobs and swings its arm over the loop."""
    def painter(c, fr):
        name, x, y, w, h, _ = fr
        i = int(name.rsplit("/", 1)[1].split(".")[0])
        bob = int(2 * math.sin(2 * math.pi * i / count))
        c.rect(x, y, w, h, (0, 0, 0, 0))
        c.rect(x + w // 3, y + h // 3 + bob, w // 3, h // 2, body)
        c.circle(x + w // 2, y + h // 4 + bob, max(3, w // 7), head)
        arm = int((w // 4) * math.cos(2 * math.pi * i / count))
        c.rect(x + w // 2 + min(0, arm), y + h // 2 + bob, abs(arm) + 2, 3, head)
    return painter


def write_sheets():
    # Pack glows and sparkles: 15 frames "glow/0_0000n.png" (n up to 9) and "glow/0_000n.png".
    for sheet_name, base, ink in (("glow", (255, 220, 120, 255), (255, 250, 210, 255)),
                                  ("lize", (140, 200, 255, 255), (240, 250, 255, 255))):
        names = ["%s/0_%s%d.png" % (sheet_name, "0000" if n <= 9 else "000", n) for n in range(15)]
        sheets.sheet("ui", sheet_name, (256, 256), grid(names, 60, 60, 4), 2, pulse_painter(base, ink, 15))
    # The hub's pack glow and VIP glow: 12 frames each.
    for sheet_name, base, ink in (("tongyong", (255, 180, 60, 255), (255, 240, 180, 255)),
                                  ("vip", (220, 120, 255, 255), (255, 230, 255, 255))):
        names = ["%s/%d.png" % (sheet_name, n) for n in range(12)]
        sheets.sheet("ui", sheet_name, (256, 192), grid(names, 64, 64, 4), 2, pulse_painter(base, ink, 12))
    # The pet pack's two pets (8 frames) and the VIP pack's hero and skin (10 frames).
    for sheet_name, count, body, head in (("petGift1", 8, (90, 170, 90, 255), (200, 240, 160, 255)),
                                          ("petGift2", 8, (170, 90, 60, 255), (250, 200, 140, 255)),
                                          ("hero", 10, (70, 90, 160, 255), (240, 210, 180, 255)),
                                          ("skin", 10, (160, 60, 150, 255), (255, 220, 120, 255))):
        names = ["%s/%d.png" % (sheet_name, n) for n in range(count)]
        sheets.sheet("ui", sheet_name, (256, 192), grid(names, 60, 60, 4), 2, figure_painter(body, head, count))

    gift = ["Gift/back.png", "Gift/buy.png", "Gift/close.png", "Gift/item.png", "Gift/icon.png", "Gift/time.png",
            "Gift/title.png"]
    sheets.sheet("ui", "Gift", (256, 256), grid(gift, 64, 64, 4), 2, sheets.paint(dict(zip(gift, [
        ((40, 30, 60, 255), (40, 30, 60, 255)), ((210, 150, 40, 255), (255, 220, 110, 255)),
        ((170, 40, 40, 255), (250, 230, 230, 255)), ((60, 50, 80, 255), (110, 96, 140, 255)),
        ((120, 40, 30, 255), (255, 170, 60, 255)), ((20, 20, 30, 200), (60, 60, 80, 255)),
        ((150, 90, 30, 255), (255, 230, 150, 255))]))))

    # The confirmation dialog's frame and buttons, the spare widgets' marks, and the backing of
    # the card draw's way back to the menu.
    menu = ["Menu/frame.png", "Menu/Level/btnLevelUp.png", "Menu/Level/btnBack.png"]
    sheets.sheet("ui", "Menu", (128, 96), grid(menu, 64, 48, 2), 2, sheets.paint(dict(zip(menu, [
        ((60, 50, 40, 240), (110, 90, 60, 255)), ((200, 130, 40, 255), (255, 210, 110, 255)),
        ((40, 30, 25, 220), (90, 70, 50, 255))]))))
    marks = ["Common/selected.png", "Common/upArrow.png"]
    sheets.sheet("ui", "Common1", (64, 32), grid(marks, 32, 32, 2), 2, sheets.paint(dict(zip(marks, [
        ((0, 0, 0, 0), (120, 255, 120, 255)), ((0, 0, 0, 0), (255, 220, 60, 255))]))))


def price_text(shop, row):
    return "%d Diamonds" % shop[row]["diamondCost"]


def buy_close(shop, row, bx=400, by=80):
    return [button("BtnBuy", bx, by, 160, 52, "Gift/buy.png", text=price_text(shop, row), size=20),
            button("BtnClose", 640, 400, 44, 44, "Gift/close.png")]


def item_group(n, x, y, *extra, part_only=False):
    inner = [] if part_only else [panel("GrpGlow", 0, 0, 100, 100)]
    inner.append(panel("GrpPart", 0, 0, 100, 100))
    return panel("GrpItem%d" % n, x, y, 100, 100, image("ImgBack", 50, 50, 90, 90, "Gift/item.png"),
                 *extra, *inner)


def back(title, detail):
    return [image("ImgBack", 400, 240, 520, 360, "Gift/back.png"),
            image("ImgTitle", 400, 388, 300, 44, "Gift/title.png"),
            text("TxtTitle", 400, 388, title, 24, colour=GOLD),
            text("TxtDes", 400, 150, detail, 16, colour=WHITE)]


def three_items(mars=False):
    icon = lambda: image("ImgIcon", 50, 70, 40, 40, "Gift/icon.png")
    return panel("GrpItems", 200, 190, 400, 110,
                 item_group(1, 20, 5, *([icon()] if mars else [])),
                 item_group(2, 150, 5),
                 item_group(3, 280, 5, *([icon()] if mars else [])))


def write_gift_layouts(shop):
    tex = ["Gift.plist"]
    row = shop[50009]
    write_layout("VipGift.ExportJson", panel("VipGift", 0, 0, 800, 480, *back(row["name"], row["detail"]),
                                             three_items(),
                                             panel("GrpHero", 170, 300, 100, 100),
                                             panel("GrpSkin", 530, 300, 100, 100),
                                             *buy_close(shop, 50009)), tex)
    row = shop[50010]
    write_layout("MarsGift.ExportJson", panel("MarsGift", 0, 0, 800, 480, *back(row["name"], row["detail"]),
                                              three_items(mars=True),
                                              # The countdown's digits (scale 0.6 at (70, 48), 245 x 39)
                                              # sit on their box, centred below the title plate.
                                              panel("GrpTime", 208, 290, 330, 72,
                                                    image("ImgTime", 192, 48, 260, 46, "Gift/time.png")),
                                              *buy_close(shop, 50010)), tex)
    row = shop[50011]
    write_layout("PetGift.ExportJson", panel("PetGift", 0, 0, 800, 480, *back(row["name"], row["detail"]),
                                             item_group(1, 230, 200, part_only=True),
                                             item_group(2, 470, 200, part_only=True),
                                             *buy_close(shop, 50011)), tex)
    row = shop[50012]
    write_layout("StrGift.ExportJson", panel("StrGift", 0, 0, 800, 480, *back(row["name"], row["detail"]),
                                             three_items(), *buy_close(shop, 50012)), tex)
    write_layout("VipGold.ExportJson", panel("VipGold", 0, 0, 800, 480,
                                             image("ImgBack", 400, 240, 360, 200, "Gift/back.png"),
                                             text("TxtTitle", 400, 290, "VIP daily gold", 24, colour=GOLD),
                                             text("TxtGold", 400, 245, "+10000 Gold", 22, colour=WHITE),
                                             button("BtnBuy", 400, 180, 140, 48, "Gift/buy.png", text="OK")), tex)


def write_debug_layouts():
    tex = ["Common0.plist"]
    field = lambda name, x, y, hint: {"classname": "TextField", "children": [], "options": {
        "name": name, "x": x, "y": y, "width": 180, "height": 36, "text": "", "placeHolder": hint,
        "fontName": "Zorv.ttf", "fontSize": 20}}
    write_layout("Debug.ExportJson", panel("Debug", 0, 0, 800, 480,
                                           image("ImgBack", 400, 300, 440, 300, "Common/panelBack.png"),
                                           text("TxtId", 230, 400, "id", 18, colour=WHITE),
                                           field("Input_2", 380, 400, "id"),
                                           text("TxtNum", 230, 350, "num / level", 18, colour=WHITE),
                                           field("Input_Debug", 380, 350, "1"),
                                           button("btn_1", 300, 280, 150, 44, "Common/btnNormal.png",
                                                  "Common/btnPressed.png", "genMob"),
                                           button("btn_1_0", 500, 280, 150, 44, "Common/btnNormal.png",
                                                  "Common/btnPressed.png", "genItem"),
                                           button("btn_1_1", 300, 220, 150, 44, "Common/btnNormal.png",
                                                  "Common/btnPressed.png", "addBuff"),
                                           button("btn_1_2", 500, 220, 150, 44, "Common/btnNormal.png",
                                                  "Common/btnPressed.png", "enterLevel")), tex)
    write_layout("ConsoleLayer.ExportJson", panel("ConsoleLayer", 0, 0, 800, 480,
                                                  image("ImgBack", 400, 240, 600, 360, "Common/panelBack.png"),
                                                  text("TxtConsole", 400, 400, "console", 20, colour=WHITE)), tex)
    btn = lambda name, x, y, label: button(name, x, y, 130, 44, "Common/btnNormal.png", "Common/btnPressed.png",
                                           label)
    write_layout("ReviveLayer.ExportJson", panel("ReviveLayer", 0, 0, 800, 480,
                                                 image("ImgBack", 400, 240, 400, 240, "Common/panelBack.png"),
                                                 btn("BtnRevive", 400, 200, "Revive"),
                                                 button("BtnClose", 580, 340, 40, 40, "Common/close.png")), tex)
    write_layout("FailLayer.ExportJson", panel("FailLayer", 0, 0, 800, 480,
                                               image("ImgBack", 400, 240, 480, 260, "Common/panelBack.png"),
                                               btn("BtnStrengthen", 260, 160, "Strengthen"),
                                               btn("BtnReturn", 400, 160, "Return"),
                                               btn("BtnRestart", 540, 160, "Restart")), tex)
    write_layout("VitoryLayer.ExportJson", panel("VitoryLayer", 0, 0, 800, 480,
                                                 image("ImgBack", 400, 240, 480, 260, "Common/panelBack.png"),
                                                 image("ImgItem", 400, 270, 60, 60, "Common/frame.png"),
                                                 btn("BtnRestart", 320, 160, "Restart"),
                                                 btn("BtnContinue", 480, 160, "Continue")), tex)
    cards = []
    for i in range(1, 6):
        cards.append(btn("BtnFree%d" % i, 80 + 128 * i, 260, "Free"))
        cards.append(btn("BtnDiamond%d" % i, 80 + 128 * i, 200, "Diamond"))
    write_layout("LottoLayer.ExportJson", panel("LottoLayer", 0, 0, 800, 480,
                                                image("ImgBack", 400, 240, 720, 320, "Common/panelBack.png"),
                                                *cards,
                                                button("BtnClose", 740, 380, 40, 40, "Common/close.png")), tex)


def main():
    with open(os.path.join(ROOT, "data", "shop.json")) as f:
        shop = {r["id"]: r for r in json.load(f)}
    write_sheets()
    write_gift_layouts(shop)
    write_debug_layouts()


if __name__ == "__main__":
    main()
