#!/usr/bin/env python3
"""Writes the sprite sheet of the story screens (assets/ui/Plot0.plist and .png): the talk
dialog's box and confirm arrow, the dialogue portraits ("Talk/<name>.png"), the cut-scene
portraits of every speaker of cutScene.json ("Char/<name>.png") and the cut-scene panel's
forward mark, and the guide overlay's portraits of guide.json. Flat shapes; the output is committed, rerun after editing the story rows."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")
import gen_sheets_placeholder as sheets

PORTRAIT_W, PORTRAIT_H = 64, 96
# One colour pair per speaker, picked by a stable hash of the name.
PALETTE = [((70, 40, 30, 255), (230, 170, 120, 255)), ((30, 50, 80, 255), (140, 190, 240, 255)),
           ((50, 70, 40, 255), (170, 220, 140, 255)), ((80, 30, 60, 255), (230, 140, 200, 255)),
           ((60, 60, 30, 255), (240, 220, 120, 255)), ((40, 40, 40, 255), (200, 200, 200, 255))]


def speakers():
    with open(os.path.join(ROOT, "data", "cutScene.json")) as f:
        cut = sorted({r["charName"] for r in json.load(f)})
    with open(os.path.join(ROOT, "data", "plot.json")) as f:
        talk = set()
        for r in json.load(f):
            if r.get("action") == 1 and "var1" in r:
                fields = r["var1"].split("|")
                if len(fields) > 3 and fields[3] != "-1":
                    talk.add(fields[3])
    # The guide overlay's talk dialog shows the portraits of guide.json's "content".
    with open(os.path.join(ROOT, "data", "guide.json")) as f:
        for r in json.load(f):
            fields = (r.get("content") or "").split("|")
            if r.get("introPos", 0) and len(fields) > 3 and fields[3] != "-1":
                talk.add(fields[3])
    return cut, sorted(talk)


def main():
    cut, talk = speakers()
    frames = [("BattleWin5.png", 0, 0, 256, 96, False), ("Talk/confirm.png", 256, 0, 24, 16, False),
              ("Battle/forward.png", 256, 16, 32, 32, False)]
    paint = {"BattleWin5.png": ((20, 24, 36, 230), (90, 100, 140, 255)),
             "Talk/confirm.png": ((0, 0, 0, 0), (250, 240, 200, 255)),
             "Battle/forward.png": ((0, 0, 0, 0), (250, 220, 90, 255))}
    names = ["Talk/%s.png" % n for n in talk] + ["Char/%s.png" % n for n in cut]
    cols = 8
    for i, name in enumerate(names):
        x, y = (i % cols) * PORTRAIT_W, 96 + (i // cols) * PORTRAIT_H
        frames.append((name, x, y, PORTRAIT_W, PORTRAIT_H, False))
        who = name.split("/", 1)[1]
        paint[name] = PALETTE[sum(map(ord, who)) % len(PALETTE)]
    rows = (len(names) + cols - 1) // cols
    height = 96 + rows * PORTRAIT_H
    size = 1
    while size < height:
        size *= 2
    sheets.sheet("ui", "Plot0", (cols * PORTRAIT_W, size), frames, 2, sheets.paint(paint))


if __name__ == "__main__":
    main()
