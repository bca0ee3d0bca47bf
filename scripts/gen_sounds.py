#!/usr/bin/env python3
"""Synthesizes the content pack's sounds with SoX and encodes them with LAME: one short original
effect for every sound name the game plays and three music loops, written as .mp3 under
assets/sound/ (music/, ui/, common/, effect/). The names come from the game's own lists
(src/app/SoundNames.h, src/battle/BattleSounds.cpp) and from the sound events of the pack's
skeletons, so a new name there needs only a rerun. Output is committed; noise is seeded (sox -R),
so a rerun writes the same sounds."""
import glob
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..")
SOUND = os.path.join(REPO, "assets", "sound")
RATE = 22050


def literals(text):
    return re.findall(r'"([^"\\]*)"', text)


def block(text, start, end):
    i = text.index(start)
    return text[i:text.index(end, i)]


def game_names():
    """(music, ui, common, effect) name lists, each in first-seen order."""
    with open(os.path.join(REPO, "src", "app", "SoundNames.h")) as f:
        header = f.read()
    music = [n for n in literals(block(header, "// Music", "// Screens.")) if n.startswith("music/")]
    ui = literals(block(header, "// Screens.", "// Battle."))
    battle = literals(block(header, "// Battle.", "inline constexpr std::array"))
    common = literals(block(header, "COMMON_PRELOAD", "};"))
    groups = literals(block(header, "EVENT_GROUPS", "};"))
    with open(os.path.join(REPO, "src", "battle", "BattleSounds.cpp")) as f:
        families = literals(block(f.read(), "const char* const sword", "namespace {"))
    skeleton = []
    for path in sorted(glob.glob(os.path.join(REPO, "assets", "spine", "*.json"))):
        with open(path) as f:
            doc = json.load(f)
        defaults = doc.get("events", {}) or {}
        for anim in (doc.get("animations", {}) or {}).values():
            for key in anim.get("events", []) or []:
                name = key.get("name", "")
                if not name.startswith("sound"):
                    continue
                text = key.get("string", (defaults.get(name) or {}).get("string", ""))
                if text and text not in groups:
                    skeleton.append(text)
    seen = set()

    def fresh(names):
        out = []
        for n in names:
            if n not in seen:
                seen.add(n)
                out.append(n)
        return out

    music = fresh(music)
    ui = fresh(ui)
    common = fresh(common)
    effect = fresh(battle + families + skeleton)
    return music, ui, common, effect


def seed_of(name):
    return int(hashlib.sha1(name.encode()).hexdigest()[:8], 16)


def sox(*args):
    subprocess.run(["sox", "-R", "-q", *map(str, args)], check=True)


def tone(path, seconds, *synth, effects=()):
    """sox's synth with the given generators, then the effects, mono at RATE."""
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, path, "synth", seconds, *synth, "gain", -8, *effects)


def mix(path, parts, volume=0.9):
    sox("-m", *parts, path, "norm", "-1", "vol", volume)


def recipe(name, tmp):
    """One short original effect for a name, chosen by what the name says it is."""
    s = seed_of(name)
    v = (s % 7) / 7.0  # per-name variation
    n = name.lower()
    out = os.path.join(tmp, "fx.wav")
    a, b = os.path.join(tmp, "a.wav"), os.path.join(tmp, "b.wav")
    if "click" in n or n == "btnclick":
        tone(out, 0.06, "sine", 1300 + 300 * v, effects=("fade", "q", 0.003, 0.06, 0.04))
    elif "close" in n:
        tone(out, 0.12, "sine", "%d:%d" % (900 + 200 * v, 420), effects=("fade", "q", 0.005, 0.12, 0.08))
    elif "enter" in n or "slide" in n:
        tone(a, 0.35, "pinknoise", effects=("highpass", 800 + 600 * v, "fade", "q", 0.15, 0.35, 0.18, "vol", 0.6))
        tone(b, 0.35, "sine", "%d:%d" % (300 + 100 * v, 900), effects=("fade", "q", 0.02, 0.35, 0.2, "vol", 0.5))
        mix(out, [a, b])
    elif "levelup" in n or "upstar" in n or "success" in n or "perchase" in n or "acq" in n or "shengli" in n:
        notes = [523.25, 659.25, 783.99, 1046.5] if "shengli" not in n else [392, 523.25, 659.25, 783.99, 1046.5]
        parts = []
        for i, f in enumerate(notes):
            p = os.path.join(tmp, "n%d.wav" % i)
            tone(p, 0.14 if i < len(notes) - 1 else 0.4, "triangle", f * (1 + 0.01 * v),
                 effects=("fade", "q", 0.005, 0.14 if i < len(notes) - 1 else 0.4, 0.06))
            parts.append(p)
        sox(*parts, out, "norm", "-1", "vol", 0.85)
    elif "countdown" in n or "turncard" in n:
        tone(out, 0.08, "square", 880 if "count" in n else 600, effects=("lowpass", 3000, "fade", "q", 0.002, 0.08, 0.06,
                                                                        "vol", 0.5))
    elif "pickup" in n or "chushou" in n:
        tone(a, 0.09, "sine", 1568, effects=("fade", "q", 0.003, 0.09, 0.05))
        tone(b, 0.16, "sine", 2093, effects=("fade", "q", 0.003, 0.16, 0.12))
        sox(a, b, out, "vol", 0.8)
    elif "die" in n or "jiangshi_atk" in n or "jiangshi_hit" in n:
        top = 220 + 80 * v
        length = 0.5 if "die" in n else 0.25
        tone(a, length, "sawtooth", "%d:%d" % (top, top / 3), effects=("lowpass", 900, "fade", "q", 0.01, length, 0.2))
        tone(b, length, "brownnoise", effects=("lowpass", 500, "vol", 0.4, "fade", "q", 0.01, length, 0.2))
        mix(out, [a, b])
    elif n.startswith("hit") or "_hit" in n or "defend" in n:
        length = 0.14 + 0.04 * v
        tone(a, length, "brownnoise", effects=("lowpass", 2500 - 800 * v, "fade", "q", 0.002, length, 0.1))
        tone(b, length, "sine", "%d:%d" % (140 + 40 * v, 60), effects=("fade", "q", 0.002, length, 0.1))
        if "defend" in n:
            tone(b, length, "square", 1400, effects=("fade", "q", 0.001, length, 0.12, "vol", 0.4))
        mix(out, [a, b])
    elif n.startswith("fall"):
        tone(a, 0.22, "sine", "%d:%d" % (110 + 30 * v, 45), effects=("fade", "q", 0.002, 0.22, 0.16))
        tone(b, 0.22, "brownnoise", effects=("lowpass", 400, "vol", 0.5, "fade", "q", 0.002, 0.22, 0.18))
        mix(out, [a, b])
    elif "arrow" in n or "shoot" in n or "throw" in n:
        length = 0.18 + 0.06 * v
        tone(a, length, "pinknoise", effects=("bandpass", 3500 + 1500 * v, 1.5, "fade", "q", 0.01, length, 0.12))
        tone(b, 0.08, "pluck", 330 + 110 * v, effects=("fade", "q", 0.001, 0.08, 0.06, "vol", 0.6))
        mix(out, [a, b])
    elif "warior" in n or "nvyao" in n:
        # A short voiced shout: a buzzing vowel that rises and falls.
        top = (170 if "warior" in n else 320) * (1 + 0.15 * v)
        length = 0.22 + 0.08 * v
        tone(a, length, "sawtooth", "%d:%d" % (top * 0.9, top * 1.15), effects=(
            "bandpass", 900 + 500 * v, 2, "tremolo", 28, 40, "fade", "q", 0.02, length, 0.1))
        tone(b, length, "pinknoise", effects=("bandpass", 2000, 2, "vol", 0.25, "fade", "q", 0.01, length, 0.12))
        mix(out, [a, b])
    else:
        # Swings, slashes, stabs and spins: a noise whoosh sweeping through a band.
        length = 0.2 + 0.12 * v
        low = 700 + 900 * v
        tone(a, length, "pinknoise", effects=("sinc", "%d-%d" % (low, low * 3), "fade", "q", 0.04, length, 0.14))
        tone(b, length, "sine", "%d:%d" % (low * 1.5, low / 2), effects=("vol", 0.15, "fade", "q", 0.03, length, 0.12))
        mix(out, [a, b])
    return out


# Music: A minor / C major progressions; each loop is bars of chords with an arpeggio and, in
# battle, a pulse.
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note, octave):
    return 440.0 * 2 ** ((NOTE[note] + 12 * (octave - 4) - 9) / 12.0)


CHORDS = {"Am": ("A", "C", "E"), "F": ("F", "A", "C"), "C": ("C", "E", "G"), "G": ("G", "B", "D"),
          "Dm": ("D", "F", "A"), "E": ("E", "G", "B")}


def music(name, tmp, out):
    style = {"music/title_loop": ("slow", ["Am", "F", "C", "G"] * 2, 2.0),
             "music/main": ("light", ["C", "G", "Am", "F"] * 2, 1.6),
             "music/in_battle": ("battle", ["Am", "Am", "F", "G", "Am", "Am", "Dm", "E"], 1.2)}.get(
        name, ("light", ["C", "F", "G", "C"], 1.6))
    kind, chords, bar = style
    bars = []
    for i, c in enumerate(chords):
        notes = CHORDS[c]
        pad = os.path.join(tmp, "pad%d.wav" % i)
        gens = []
        for k, nt in enumerate(notes):
            gens += ["sine" if kind == "slow" else "triangle", freq(nt, 3 if k == 0 else 4)]
        tone(pad, bar, *gens, effects=("vol", 0.5, "fade", "t", 0.08, bar, 0.12))
        steps = 8 if kind != "slow" else 4
        arp_parts = []
        for st in range(steps):
            nt = notes[st % 3]
            p = os.path.join(tmp, "arp%d_%d.wav" % (i, st))
            tone(p, bar / steps, "pluck" if kind != "slow" else "sine", freq(nt, 5 if st % 4 == 3 else 4),
                 effects=("vol", 0.45, "fade", "q", 0.005, bar / steps, bar / steps * 0.7))
            arp_parts.append(p)
        arp = os.path.join(tmp, "arp%d.wav" % i)
        sox(*arp_parts, arp)
        layers = [pad, arp]
        if kind != "slow":
            # A melody over the chord: four notes a bar, from its tones and the scale step above.
            tunes = [(0, 1, 2, 1), (2, 1, 0, 3), (1, 2, 3, 2), (0, 2, 1, 0)]
            tune = tunes[(i + seed_of(name)) % len(tunes)]
            line = []
            for st, step in enumerate(tune):
                nt = notes[step % 3]
                f = freq(nt, 5) * (2 ** (2 / 12.0) if step == 3 else 1)
                p = os.path.join(tmp, "mel%d_%d.wav" % (i, st))
                tone(p, bar / 4, "sine", f, effects=("vol", 0.55, "fade", "q", 0.01, bar / 4, bar / 10))
                line.append(p)
            melody = os.path.join(tmp, "mel%d.wav" % i)
            sox(*line, melody)
            layers.append(melody)
        if kind == "battle":
            beats = []
            for st in range(8):
                p = os.path.join(tmp, "beat%d_%d.wav" % (i, st))
                if st % 2 == 0:
                    tone(p, bar / 8, "sine", "%d:%d" % (120, 45), effects=("fade", "q", 0.002, bar / 8, bar / 10))
                else:
                    tone(p, bar / 8, "whitenoise", effects=("highpass", 5000, "vol", 0.3, "fade", "q", 0.001,
                                                            bar / 8, bar / 9))
                beats.append(p)
            beat = os.path.join(tmp, "beat%d.wav" % i)
            sox(*beats, beat)
            bass = os.path.join(tmp, "bass%d.wav" % i)
            tone(bass, bar, "square", freq(notes[0], 2), effects=("lowpass", 400, "vol", 0.35, "tremolo", 8 / bar, 90))
            layers += [beat, bass]
        barwav = os.path.join(tmp, "bar%d.wav" % i)
        sox("-m", *layers, barwav)
        bars.append(barwav)
    song = os.path.join(tmp, "song.wav")
    sox(*bars, song, "norm", "-3")
    encode(song, out, 48)


def encode(wav, mp3, kbps):
    os.makedirs(os.path.dirname(mp3), exist_ok=True)
    subprocess.run(["lame", "--quiet", "-m", "m", "--resample", "22.05", "-b", str(kbps), "--noreplaygain", wav, mp3],
                   check=True)


def main():
    for tool in ("sox", "lame"):
        if not shutil.which(tool):
            sys.exit("gen_sounds: %s is missing (scripts/setup installs it)" % tool)
    global SOUND
    if len(sys.argv) > 1:  # another output folder (a trial run)
        SOUND = os.path.abspath(sys.argv[1])
    music_names, ui, common, effect = game_names()
    if os.path.isdir(SOUND):
        shutil.rmtree(SOUND)
    with tempfile.TemporaryDirectory() as tmp:
        for name in music_names:
            music(name, tmp, os.path.join(SOUND, name + ".mp3"))
        for folder, names in (("ui", ui), ("common", common), ("effect", effect)):
            for name in names:
                encode(recipe(name, tmp), os.path.join(SOUND, folder, name + ".mp3"), 32)
    total = sum(os.path.getsize(p) for p in glob.glob(os.path.join(SOUND, "**", "*.mp3"), recursive=True))
    print("gen_sounds: %d music, %d effects, %d KB" % (len(music_names), len(ui) + len(common) + len(effect),
                                                        total // 1024))


if __name__ == "__main__":
    main()
