#!/usr/bin/python3
"""Builds assets/sounds/*.ogg from Sonic Pi's CC0 samples and LinCity-NG's music.

Effects are trimmed, shaped and levelled with sox; the music is cut to a loop whose
seam is crossfaded so that it repeats with no gap or click.
"""
import os
import subprocess
import sys
import wave

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "sounds")
WORK = os.path.join(ROOT, "tools", "work", "sounds")
SP = "/usr/share/sonic-pi/samples"
MUSIC = "/usr/share/games/lincity-ng/music/default/03 - Robert van Herk - Architectural Contemplations.ogg"
RATE = 44100


def sox(*args):
    subprocess.run(["sox", "-D", "-V1", *map(str, args)], check=True)


def oggenc(wav, name, quality):
    dest = os.path.join(OUT, name + ".ogg")
    # fixed stream serial: the same input gives the same file
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "20261223", "--discard-comments",
                    "-o", dest, wav], check=True)
    return dest


def w(name):
    return os.path.join(WORK, name)


def sample(name):
    return os.path.join(SP, name + ".flac")


def note(src, cents, dest, length=None):
    """A sample pitched by `cents`, mono, 44.1 kHz, optionally cut to `length` seconds."""
    args = [sample(src), "-r", RATE, "-c", 1, "-b", 16, dest, "pitch", cents, "rate", RATE]
    if length:
        args += ["trim", 0, length, "fade", "t", 0, length, length * 0.4]
    sox(*args)


def sequence(parts, dest):
    """Mixes (file, start seconds, gain dB) parts into one mono file."""
    padded = []
    for i, (f, start, gain) in enumerate(parts):
        p = w(f"seq{i}.wav")
        sox(f, p, "gain", gain, "pad", start, 0)
        padded.append(p)
    if len(padded) == 1:
        sox(padded[0], dest)
    else:
        sox("-m", *padded, dest)


def effect(name, build, peak=-1.0, quality=5):
    raw = w(name + ".raw.wav")
    build(raw)
    final = w(name + ".wav")
    # trim leading/trailing silence, short fade-out, level to the peak
    trimmed = w(name + ".trim.wav")
    sox(raw, trimmed, "silence", 1, 0.001, "0.2%", "reverse", "silence", 1, 0.001, "0.2%",
        "reverse")
    sox(trimmed, final, "fade", "t", 0.002, "-0", 0.02, "norm", peak)
    return oggenc(final, name, quality)


def build_button(dest):
    sox(sample("elec_plip"), "-r", RATE, "-c", 1, "-b", 16, dest, "highpass", 200)


def build_correct(dest):
    note("elec_ping", 0, w("c1.wav"))
    note("elec_ping", 500, w("c2.wav"))
    note("elec_bell", 1200, w("c3.wav"))
    sequence([(w("c1.wav"), 0, -3), (w("c2.wav"), 0.085, -2), (w("c3.wav"), 0.085, -9)], dest)


def build_error(dest):
    sox(sample("elec_fuzz_tom"), "-r", RATE, "-c", 1, "-b", 16, dest, "pitch", -200,
        "rate", RATE, "lowpass", 3500, "trim", 0, 0.35)


def build_lose(dest):
    for i, c in enumerate([0, -300, -700, -1000]):
        note("elec_bong", c, w(f"l{i}.wav"))
    sox(sample("bass_drop_c"), "-r", RATE, "-c", 1, "-b", 16, w("l_drop.wav"), "trim", 0, 1.4,
        "lowpass", 700, "fade", "t", 0, 1.4, 0.8)
    sequence([(w("l0.wav"), 0, -2), (w("l1.wav"), 0.22, -2), (w("l2.wav"), 0.44, -2),
              (w("l3.wav"), 0.66, 0), (w("l_drop.wav"), 0.66, -14)], w("l_mix.wav"))
    sox(w("l_mix.wav"), dest, "reverb", 30, 50, 60)


def build_victory(dest):
    parts = []
    for i, c in enumerate([0, 400, 700, 1200, 1600]):
        note("elec_bell", c, w(f"v{i}.wav"))
        parts.append((w(f"v{i}.wav"), 0.11 * i, -3))
    note("elec_chime", 0, w("v_chime.wav"))
    parts.append((w("v_chime.wav"), 0.55, -6))
    sequence(parts, w("v_mix.wav"))
    sox(w("v_mix.wav"), dest, "reverb", 40, 50, 70, "trim", 0, 2.6, "fade", "t", 0, 2.6, 1.0)


def read_wav(path):
    with wave.open(path) as f:
        ch = f.getnchannels()
        data = np.frombuffer(f.readframes(f.getnframes()), dtype="<i2").astype(np.float64)
    return data.reshape(-1, ch)


def write_wav(path, data):
    pcm = np.clip(np.round(data), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as f:
        f.setnchannels(pcm.shape[1])
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(pcm.tobytes())


def build_music():
    full = w("music_full.wav")
    sox(MUSIC, "-r", RATE, "-c", 2, "-b", 16, full)
    audio = read_wav(full)
    mono = audio.mean(axis=1)
    # tempo from the autocorrelation of the onset envelope (1 ms steps): the piece runs at
    # about 125 beats a minute; measuring over 32 beats gives the period to the sample
    hop = 44
    fs = RATE / hop
    env = np.sqrt(np.convolve(mono ** 2, np.ones(hop * 4) / (hop * 4), "same")[::hop])
    onset = np.maximum(np.diff(np.log(env + 1.0)), 0)
    body = onset[int(20 * fs):int(82 * fs)]
    body = body - body.mean()

    def ac(lag):
        return float(np.dot(body[:-lag], body[lag:]))

    coarse = max(range(int(0.40 * fs), int(0.60 * fs)), key=ac)
    fine = max(range(32 * coarse - 40, 32 * coarse + 40), key=ac)
    beat = fine * hop / 32.0  # samples
    # the loop: 96 beats (three 8-bar phrases) inside the piece's full section
    start_s = 26.0
    A = int(start_s * RATE)
    N0 = int(round(96 * beat))
    # refine the length to the sample by waveform correlation just after the seam
    seam = int(0.05 * RATE)
    x = mono[A + RATE:A + RATE + seam]
    N = max(range(N0 - 220, N0 + 221),
            key=lambda n: float(np.dot(x, mono[A + n + RATE:A + n + RATE + seam])))
    best = 60.0 * RATE / beat
    X = int(1.5 * RATE)  # crossfade length
    s = audio[A:A + N + X]
    t = np.linspace(0.0, 1.0, X, endpoint=False)[:, None]
    fade_in = np.sin(t * np.pi / 2)
    fade_out = np.cos(t * np.pi / 2)
    out = s[:N].copy()
    out[:X] = s[:X] * fade_in + s[N:N + X] * fade_out
    peak = np.abs(out).max()
    out *= (10 ** (-6.0 / 20) * 32767) / peak
    loop = w("music_loop.wav")
    write_wav(loop, out)
    print(f"music: loop of {N / RATE:.3f} s from {start_s} s at {best:.2f} beats a minute")
    return oggenc(loop, "sound_background", 3)


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(WORK, exist_ok=True)
    effect("sound_button", build_button, peak=-3.0)
    effect("sound_correct", build_correct)
    effect("sound_error", build_error, peak=-4.0)
    effect("sound_lose", build_lose)
    effect("sound_victory", build_victory)
    build_music()
    with open("/usr/share/doc/lincity-ng-data/copyright", encoding="utf-8") as f:
        lic = f.read()
    with open(os.path.join(OUT, "sound_background-LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write("sound_background.ogg is a looped, levelled excerpt of \"Architectural "
                "Contemplations\" by Robert van Herk,\nfrom LinCity-NG's music "
                "(Debian package lincity-ng-data), used under the GNU GPL version 2 or later.\n"
                "The package's copyright file follows.\n\n" + lic)
    for f in sorted(os.listdir(OUT)):
        p = os.path.join(OUT, f)
        print(f"{f}: {os.path.getsize(p)} bytes")


if __name__ == "__main__":
    sys.exit(main())
