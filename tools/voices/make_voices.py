#!/usr/bin/env python3
"""Makes the soldiers' voice lines, hurt grunts and death cries, the crow call, the footstep
variants and the player's walking and running step loops, and the battle's incoming-shell, hit and falling-tree sounds under content/audio/, as
mono 16-bit 22050 Hz WAV files.

Voice lines are spoken by espeak-ng (English for side 0, Russian for side 1) and coloured like a
voice heard over the noise of the field: band-limited, softly overdriven, with a little hiss.
Everything else is synthesised here. Run it again after changing lines.py or synth.py and commit
the files; the build never runs it.

    tools/voices/make_voices.py [--out FOLDER] [--espeak PATH]
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import dsp  # noqa: E402 (after the setting above)
import effects  # noqa: E402
import lines  # noqa: E402
import synth  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "audio"))

HURT_VARIANTS = 4
DEATH_VARIANTS = 4
STEP_VARIANTS = 4
EFFECT_VARIANTS = 2
WALK_STEP_INTERVAL = 0.42  # seconds from one foot to the other at the walking speed
RUN_STEP_INTERVAL = 0.30
HISS_LEVEL = 0.012  # amplitude of the field hiss under a voice line, before normalising


def speak(espeak, text, speaker):
    """The line as espeak-ng says it, as float samples."""
    voice, pitch, speed = speaker
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "line.wav")
        cmd = [espeak, "-v", voice, "-p", str(pitch), "-s", str(speed), "-a", "160", "-w", path, text]
        result = subprocess.run(cmd, capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"espeak-ng failed for '{text}' ({voice}): {result.stderr.strip()}")
        return dsp.read_wav(path)


def field_radio(samples, seed):
    """Band-limits, overdrives and adds hiss, so the line sounds shouted over the battle."""
    x = dsp.shorten_pauses(dsp.trim_silence(samples))
    x = dsp.Biquad("high", 280.0).run(x)
    x = dsp.Biquad("low", 3400.0).run(x)
    x = dsp.saturate(dsp.normalize(x, 1.0), 2.2)
    rng = random.Random(seed)
    hiss = dsp.Biquad("band", 2500.0, 0.8)
    x = [s + hiss.process(rng.uniform(-1.0, 1.0)) * HISS_LEVEL * 4.0 for s in x]
    return dsp.fade(dsp.normalize(x, 0.85), 0.004, 0.02)


def finish(samples, peak):
    """Trims, levels and fades a synthesised sound."""
    x = dsp.Biquad("high", 60.0).run(dsp.trim_silence(samples, threshold=0.01, margin=0.005))
    return dsp.fade(dsp.normalize(x, peak), 0.002, 0.02)


def level_loop(samples, peak):
    """Levels a loop without trimming or fading it, which would break its seam."""
    return dsp.normalize(dsp.Biquad("high", 60.0).run(samples), peak)


def clips(espeak):
    """(path under the output folder, samples) for every clip."""
    for index, (name, number, text, speaker) in enumerate(lines.voice_lines()):
        yield f"voice/{name}_{number}.wav", field_radio(speak(espeak, text, speaker), seed=1000 + index)
    for v in range(HURT_VARIANTS):
        yield f"soldier/hurt_{v + 1}.wav", finish(synth.hurt_grunt(v), 0.8)
    for v in range(DEATH_VARIANTS):
        yield f"soldier/death_{v + 1}.wav", finish(synth.death_cry(v), 0.85)
    yield "ambient/crows.wav", finish(synth.crow_call(0), 0.7)
    for v in range(STEP_VARIANTS):
        yield f"steps/step_{v + 1}.wav", finish(synth.footstep(v), 0.7)
    yield "steps/walking.wav", level_loop(synth.step_loop((0, 1), WALK_STEP_INTERVAL, (0.85, 0.75)), 0.55)
    yield "steps/running.wav", level_loop(synth.step_loop((2, 3), RUN_STEP_INTERVAL, (1.0, 0.9)), 0.7)
    for v in range(EFFECT_VARIANTS):
        yield f"battle/incoming_{v + 1}.wav", finish(effects.incoming_shell(v), 0.8)
        yield f"battle/bullet_hit_{v + 1}.wav", finish(effects.bullet_hit(v), 0.85)
        yield f"battle/knife_hit_{v + 1}.wav", finish(effects.knife_hit(v), 0.8)
        yield f"battle/tree_down_{v + 1}.wav", finish(effects.tree_down(v), 0.85)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder to write into (default: content/audio)")
    parser.add_argument("--espeak", default=shutil.which("espeak-ng") or "espeak-ng", help="the espeak-ng program")
    args = parser.parse_args(argv)
    if not shutil.which(args.espeak):
        print(f"make_voices: espeak-ng not found at '{args.espeak}' (Debian package espeak-ng)", file=sys.stderr)
        return 1
    total = 0
    for relative, samples in clips(args.espeak):
        path = os.path.join(args.out, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        dsp.write_wav(path, samples)
        total += os.path.getsize(path)
        print(f"{relative}: {len(samples) / dsp.RATE:.2f} s")
    print(f"{total / 1024:.0f} KiB in all")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (RuntimeError, ValueError, OSError) as e:
        print(f"make_voices: {e}", file=sys.stderr)
        sys.exit(1)
