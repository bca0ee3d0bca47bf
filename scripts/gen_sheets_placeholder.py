#!/usr/bin/env python3
"""Writes the placeholder sprite sheets and digit strips of the content pack (flat shapes).

Run from anywhere; writes under assets/. Output is committed, so run it again only after changing it.
"""
import os
import pngfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# 3x5 digit and sign shapes, one string per row, '#' = ink.
GLYPHS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", "###", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"], "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "###"],
    ":": ["...", ".#.", "...", ".#.", "..."], "+": ["...", ".#.", "###", ".#.", "..."],
    ".": ["...", "...", "...", "...", ".#."], "/": ["..#", "..#", ".#.", "#..", "#.."],
    "-": ["...", "...", "###", "...", "..."],
    # capitals for the words on title plates
    "A": [".#.", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": [".##", "#..", "#..", "#..", ".##"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": [".##", "#..", "#.#", "#.#", ".##"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "J": ["..#", "..#", "..#", "#.#", ".#."],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"], "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#.#", "###", "###", "#.#", "#.#"], "N": ["##.", "#.#", "#.#", "#.#", "#.#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."], "P": ["##.", "#.#", "##.", "#..", "#.."],
    "Q": [".#.", "#.#", "#.#", "##.", ".##"], "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": [".##", "#..", ".#.", "..#", "##."], "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"], "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#.#", "#.#", "###", "###", "#.#"], "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Y": ["#.#", "#.#", ".#.", ".#.", ".#."], "Z": ["###", "..#", ".#.", "#..", "###"],
    # the battle timer's minute and second marks (01'00"00)
    "'": [".#.", ".#.", "...", "...", "..."], '"': ["#.#", "#.#", "...", "...", "..."],
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def rect(self, x, y, w, h, rgba):
        for yy in range(max(0, y), min(self.h, y + h)):
            for xx in range(max(0, x), min(self.w, x + w)):
                self.px[(yy * self.w + xx) * 4:(yy * self.w + xx) * 4 + 4] = bytes(rgba)

    def circle(self, cx, cy, r, rgba):
        for yy in range(cy - r, cy + r + 1):
            for xx in range(cx - r, cx + r + 1):
                if (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r:
                    self.rect(xx, yy, 1, 1, rgba)

    def glyph(self, ch, x, y, w, h, rgba):
        shape = GLYPHS.get(ch)
        if not shape:
            return
        cw, chh = max(1, (w - 2) // 3), max(1, (h - 2) // 5)
        ox, oy = x + (w - cw * 3) // 2, y + (h - chh * 5) // 2
        for row, line in enumerate(shape):
            for col, c in enumerate(line):
                if c == "#":
                    self.rect(ox + col * cw, oy + row * chh, cw, chh, rgba)

    def word(self, text, x, y, w, h, rgba):
        """Capitals centred in the box, each 3 x 5 cells with a one-cell gap."""
        cell = max(1, min(h // 7, w // (4 * len(text))))
        gw, gh = 3 * cell + 2, 5 * cell + 2
        ox = x + (w - (4 * cell) * len(text)) // 2
        for i, ch in enumerate(text):
            self.glyph(ch, ox + i * 4 * cell - 1, y + (h - gh) // 2, gw, gh, rgba)

    def png(self, path):
        pngfile.write_rgba(path, self.w, self.h, self.px)


def strip(path, chars, gw, gh, ink):
    c = Canvas(gw * len(chars), gh)
    for i, ch in enumerate(chars):
        c.glyph(ch, i * gw, 0, gw, gh, ink)
    c.png(path)


def plist_sheet(path, texture, size, frames, fmt):
    """frames: (name, x, y, w, h, rotated) with w, h the unrotated size."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name, x, y, w, h, rot in frames:
        out += ["        <key>%s</key>" % name, "        <dict>"]
        if fmt == 3:
            out += ["            <key>aliases</key>", "            <array/>",
                    "            <key>spriteOffset</key>", "            <string>{0,0}</string>",
                    "            <key>spriteSize</key>", "            <string>{%d,%d}</string>" % (w, h),
                    "            <key>spriteSourceSize</key>", "            <string>{%d,%d}</string>" % (w, h),
                    "            <key>textureRect</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                    "            <key>textureRotated</key>", "            <%s/>" % ("true" if rot else "false")]
        else:
            out += ["            <key>frame</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                    "            <key>offset</key>", "            <string>{0,0}</string>",
                    "            <key>rotated</key>", "            <%s/>" % ("true" if rot else "false"),
                    "            <key>sourceColorRect</key>", "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
                    "            <key>sourceSize</key>", "            <string>{%d,%d}</string>" % (w, h)]
        out.append("        </dict>")
    out += ["    </dict>", "    <key>metadata</key>", "    <dict>",
            "        <key>format</key>", "        <integer>%d</integer>" % fmt,
            "        <key>size</key>", "        <string>{%d,%d}</string>" % size,
            "        <key>textureFileName</key>", "        <string>%s</string>" % texture,
            "    </dict>", "</dict>", "</plist>", ""]
    with open(path, "w") as f:
        f.write("\n".join(out))


def sheet(folder, name, size, frames, fmt, painter):
    c = Canvas(*size)
    for fr in frames:
        painter(c, fr)
    c.png(os.path.join(ROOT, folder, name + ".png"))
    plist_sheet(os.path.join(ROOT, folder, name + ".plist"), name + ".png", size, frames, fmt)


def plain_backing(name):
    """A button, a panel's back or a cell: texts and icons are set on it, so it has a rim and no mark
    in the middle."""
    base = name.rsplit("/", 1)[-1].lower()
    if name.startswith("Input/"):
        return False  # the battle's controls keep their marks
    return ("btn" in base or "button" in base or base.startswith("tab") or base.endswith("back.png") or
            base == "slot.png" or base.startswith("square") or name in TITLED_BUTTONS or name in TEXT_PLATES)


# Button images and boxes that carry a title or a row of texts.
TITLED_BUTTONS = {"Bag/sell.png", "Main/vip.png", "Gift/buy.png", "Gift/title.png", "Gift/time.png",
                  "Common/frame.png", "Modes/row.png", "Modes/rowOn.png", "Skill/selected.png"}
TEXT_PLATES = {"achAqutip.png", "Win/card.png"}  # plates a text and an icon are printed on (the toast, a card face)


def paint(colours):
    def painter(c, fr):
        name, x, y, w, h, rot = fr
        tw, th = (h, w) if rot else (w, h)
        back, ink = colours[name]
        c.rect(x, y, tw, th, back)
        if plain_backing(name):
            rim = max(1, min(tw, th) // 16)
            for rx, ry, rw, rh in ((x, y, tw, rim), (x, y + th - rim, tw, rim), (x, y, rim, th), (x + tw - rim, y, rim, th)):
                c.rect(rx, ry, rw, rh, ink)
        else:
            c.circle(x + tw // 2, y + th // 2, max(2, min(tw, th) // 4), ink)
    return painter


def main():
    ink = (255, 236, 160, 255)
    strip(os.path.join(ROOT, "ui/Number/damage.png"), "0123456789", 25, 36, (255, 250, 240, 255))
    strip(os.path.join(ROOT, "ui/Number/comNum.png"), "0123456789:", 51, 65, (255, 200, 60, 255))
    strip(os.path.join(ROOT, "ui/Number/powerNum.png"), "0123456789", 20, 26, (120, 255, 120, 255))
    strip(os.path.join(ROOT, "ui/Number/mobNum.png"), "0123456789", 22, 24, ink)
    # from '"' (0x22) to ':' (0x3a)
    strip(os.path.join(ROOT, "ui/Number/timeNum.png"), "".join(chr(c) for c in range(0x22, 0x3b)), 12, 17, ink)
    for name, w, h, col in (("combo", 96, 40, (255, 170, 40, 255)), ("critical", 90, 30, (255, 80, 60, 255)),
                            ("powerPlus", 40, 40, (120, 255, 120, 255))):
        c = Canvas(w, h)
        c.rect(2, h // 3, w - 4, h // 3, col)
        if name == "powerPlus":
            c.glyph("+", 0, 0, w, h, col)
        c.png(os.path.join(ROOT, "ui/Number", name + ".png"))

    # The pictures of the straight projectiles: "projectile/" + projectile.json "sprite" + ".png".
    os.makedirs(os.path.join(ROOT, "frame/projectile"), exist_ok=True)
    for name, w, h, body, tip in (("arrow", 40, 8, (150, 110, 70, 255), (220, 220, 230, 255)),
                                  ("arrow_fire", 44, 10, (200, 90, 40, 255), (255, 220, 90, 255)),
                                  ("spit", 18, 14, (110, 190, 70, 230), (190, 250, 140, 255))):
        c = Canvas(w, h)
        c.rect(0, h // 2 - max(1, h // 6), w - h, 2 * max(1, h // 6), body)
        c.circle(w - h // 2, h // 2, h // 2, tip)
        c.png(os.path.join(ROOT, "frame/projectile", name + ".png"))

    icons = [("icon/10001.png", 0, 0, 64, 64, False), ("icon/20001.png", 64, 0, 64, 64, False),
             ("icon/30001.png", 0, 64, 64, 64, False), ("icon/99999.png", 64, 64, 64, 64, False)]
    icon_colours = {
        "icon/10001.png": ((90, 110, 160, 255), (220, 220, 240, 255)),
        "icon/20001.png": ((160, 40, 50, 255), (255, 120, 120, 255)),
        "icon/30001.png": ((60, 130, 70, 255), (170, 240, 150, 255)),
        "icon/99999.png": ((150, 120, 30, 255), (255, 220, 80, 255))}
    # The skill icons of the skill panel: "skill/" + profession + 1 + skill index.
    for i, (prof, s) in enumerate((p, k) for p in (0, 1, 2) for k in range(4)):
        name = "skill/%d%d.png" % (prof + 1, s)
        icons.append((name, 128 + 32 * (i % 4), 32 * (i // 4), 32, 32, False))
        icon_colours[name] = ((70 + 40 * (i // 4), 40 + 30 * (i % 4), 90, 255), (240, 220, 160, 255))
    sheet("icon", "icon", (256, 128), icons, 3, paint(icon_colours))
    common = [("Common/panelBack.png", 0, 0, 200, 120, False), ("Common/btnNormal.png", 0, 120, 120, 48, False),
              ("Common/btnPressed.png", 120, 120, 120, 48, False), ("Common/close.png", 200, 0, 40, 40, False),
              ("Common/frame.png", 0, 168, 60, 60, False), ("achAqutip.png", 0, 232, 230, 50, False),
              ("achAqutipIcon.png", 64, 172, 40, 40, False)]
    sheet("ui", "Common0", (256, 288), common, 2, paint({
        "Common/panelBack.png": ((40, 36, 52, 255), (40, 36, 52, 255)),  # flat, opaque: stretched under panels
        "Common/btnNormal.png": ((200, 140, 40, 255), (250, 200, 90, 255)),
        "Common/btnPressed.png": ((150, 100, 30, 255), (210, 160, 60, 255)),
        "Common/close.png": ((170, 40, 40, 255), (250, 230, 230, 255)),
        "Common/frame.png": ((110, 90, 60, 255), (40, 36, 52, 255)),
        "achAqutip.png": ((235, 215, 170, 255), (200, 160, 90, 255)),
        "achAqutipIcon.png": ((150, 100, 40, 255), (255, 215, 70, 255))}))
    slash = [("slash%d.png" % i, (i % 3) * 40, (i // 3) * 40, 40, 40, False) for i in range(6)]
    sheet("frame", "slash", (128, 128), slash, 2,
          paint({n: ((255, 255, 255, 40 + 30 * i), (255, 240, 200, 255)) for i, (n, *_) in enumerate(slash)}))
    lotto = [("Lotto/labelBack.png", 0, 0, 80, 15, False)]
    sheet("ui", "Lotto", (128, 32), lotto, 2, paint({"Lotto/labelBack.png": ((0, 0, 0, 255), (30, 30, 30, 255))}))
    talk = [("talk/dialogBack.png", 0, 0, 240, 80, False), ("talk/nameBack.png", 0, 80, 100, 30, False),
            ("talk/arrow.png", 100, 80, 24, 16, True)]
    sheet("ui", "talk", (256, 128), talk, 2, paint({
        "talk/dialogBack.png": ((20, 20, 30, 210), (50, 50, 70, 255)),
        "talk/nameBack.png": ((120, 60, 30, 255), (200, 120, 60, 255)),
        "talk/arrow.png": ((250, 250, 250, 255), (200, 200, 200, 255))}))


if __name__ == "__main__":
    main()
