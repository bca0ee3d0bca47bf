"""Small builders of UI layout files (".ExportJson", see docs/layout-format.md) for the pack's
layout generators. Positions are in points of the parent, origin bottom left."""
import json
import os

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")
FONT = "Zorv.ttf"


def _widget(cls, name, x, y, w, h, children, **opts):
    o = {"name": name, "x": x, "y": y, "width": w, "height": h}
    o.update({k: v for k, v in opts.items() if v is not None})
    return {"classname": cls, "options": o, "children": list(children)}


def frame(path):
    return {"path": path, "resourceType": 1}


def panel(name, x, y, w, h, *children, colour=None, touch=None, **opts):
    if colour:
        opts.update(colorType=1, bgColorR=colour[0], bgColorG=colour[1], bgColorB=colour[2],
                    bgColorOpacity=colour[3] if len(colour) > 3 else 255)
    if touch is not None:
        opts["touchAble"] = touch
    return _widget("Panel", name, x, y, w, h, children, **opts)


def image(name, x, y, w, h, path, *children, **opts):
    opts = {"scale9Enable": True, **opts}  # stretched to w x h unless told otherwise
    return _widget("ImageView", name, x, y, w, h, children, fileNameData=frame(path), **opts)


def button(name, x, y, w, h, normal, pressed=None, text="", size=18, *children, **opts):
    return _widget("Button", name, x, y, w, h, children, normalData=frame(normal),
                   pressedData=frame(pressed or normal), scale9Enable=True, text=text,
                   fontName=FONT, fontSize=size, **opts)  # a font also for a title the code sets


def text(name, x, y, txt, size=18, *children, colour=None, **opts):
    if colour:
        opts.update(colorR=colour[0], colorG=colour[1], colorB=colour[2])
    return _widget("Label", name, x, y, 0, 0, children, text=txt, fontName=FONT, fontSize=size, **opts)


def write_layout(file_name, root, textures=(), animations=()):
    doc = {"version": "1.6.0.0", "designWidth": 800, "designHeight": 480, "textures": list(textures),
           "widgetTree": root, "animation": {"actionlist": list(animations)}}
    os.makedirs(UI, exist_ok=True)
    with open(os.path.join(UI, file_name), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
