"""PNG files of the pack's generators: 8-bit RGBA, no interlace, zlib level 9."""
import os, struct, zlib


def write_rgba(path, w, h, rgba):
    """Writes w x h pixels given as RGBA bytes, row after row from the top."""
    raw = b"".join(b"\0" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def png(path, w, h, rects):
    """A transparent picture with filled rectangles (x, y, w, h, rgba), later ones on top."""
    px = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for (x, y, rw, rh, c) in rects:
        for yy in range(y, y + rh):
            for xx in range(x, x + rw):
                px[yy][xx] = c
    write_rgba(path, w, h, bytes(v for row in px for p in row for v in p))
