/*
 * Builds a fixed set of short sound effects as data. Each builder fills a Recipe with a name, a
 * duration in seconds, a peak level and a noise seed, then appends layers, many of them made by
 * Strike, Burst or Note. Render later sums the layers and scales the result to the peak, so layer
 * gains set only the balance within one sound. A noise layer's samples depend on the recipe's seed
 * and the layer's position, so reordering layers changes them. GameRecipes gathers the results
 * once, and FindGameRecipe searches that list.
 */
#include "platform/synth/game_recipes.h"

#include <utility>

namespace platform::synth {

namespace {

// Note frequencies (equal temperament, A4 = 440 Hz).
constexpr float kC4 = 261.63f, kE4 = 329.63f, kG4 = 392.00f, kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f,
                kC6 = 1046.50f;

// A struck tone: a short attack, then an exponential fall to silence over aDecay while the pitch
// follows aPitch.
Layer Strike(Waveform aWave, float aStart, Ramp aPitch, float aDecay, float aGainDb = 0.0f) {
    Layer l;
    l.start = aStart;
    l.waveform = aWave;
    l.pitch = std::move(aPitch);
    l.envelope = Envelope::Percussive(aDecay);
    // The held time covers attack and decay, so the release begins only after the fall is over. A
    // caller that stretches the envelope afterwards has to stretch this too.
    l.length = l.envelope.attack + aDecay;
    l.gainDb = aGainDb;
    return l;
}

// A filtered noise burst that dies away over aDecay.
Layer Burst(float aStart, float aDecay, FilterSpec aFilter, float aGainDb = 0.0f, float aAttack = 0.001f) {
    Layer l;
    l.start = aStart;
    l.waveform = Waveform::Noise;
    l.envelope = Envelope::Percussive(aDecay, aAttack);
    l.length = aAttack + aDecay;
    l.filter = std::move(aFilter);
    l.gainDb = aGainDb;
    return l;
}

// A held note: attack, a gentle fall to aSustain, released after aLength.
Layer Note(Waveform aWave, float aStart, float aLength, float aHz, float aGainDb = 0.0f,
           float aSustain = 0.6f, float aRelease = 0.03f) {
    Layer l;
    l.start = aStart;
    l.length = aLength;
    l.waveform = aWave;
    l.pitch = Ramp::Constant(aHz);
    // The fall takes 0.3 s, so a shorter note is released before it has sunk to aSustain. The
    // release comes on top of aLength: the sound ends at aStart + aLength + aRelease.
    l.envelope = Envelope{0.004f, 0.0f, 0.3f, aSustain, aRelease};
    l.gainDb = aGainDb;
    return l;
}

Recipe HitWood() {
    Recipe r{"snd_hit_wood", 0.15f, -4.0f, 101};
    r.layers.push_back(Burst(0.0f, 0.05f, FilterSpec::BandPass(1800.0f, 1.5f), 8.0f));
    r.layers.push_back(Strike(Waveform::Sine, 0.0f, Ramp::Glide(190.0f, 95.0f, 0.06f), 0.11f));
    // The knock's edge: one sample, softened by a low-pass (placed just after the fade-in).
    Layer click;
    click.start = 0.002f;
    click.waveform = Waveform::Impulse;
    // No attack, because the impulse's one non-zero sample is its first, and a rising envelope
    // would mute it.
    click.envelope = Envelope{0.0f, 0.002f, 0.0f, 1.0f, 0.001f};
    click.length = 0.002f;
    click.filter = FilterSpec::LowPass(8000.0f);
    click.gainDb = -3.0f;
    r.layers.push_back(click);
    return r;
}

Recipe HitStone() {
    Recipe r{"snd_hit_stone", 0.2f, -4.0f, 102};
    r.layers.push_back(Strike(Waveform::Sine, 0.0f, Ramp::Constant(520.0f), 0.18f));
    // 1435 / 520 is about 2.76, not a whole number, so the two tones do not fuse into one musical
    // note.
    r.layers.push_back(Strike(Waveform::Sine, 0.0f, Ramp::Constant(1435.0f), 0.09f, -3.0f));
    r.layers.push_back(Burst(0.0f, 0.03f, FilterSpec::HighPass(3000.0f), -2.0f));
    return r;
}

Recipe HitCrate() {
    Recipe r{"snd_hit_crate", 0.15f, -4.0f, 103};
    r.layers.push_back(Strike(Waveform::Triangle, 0.0f, Ramp::Glide(210.0f, 150.0f, 0.12f), 0.12f));
    r.layers.push_back(Burst(0.0f, 0.07f, FilterSpec::BandPass(900.0f, 2.0f), 9.0f));
    return r;
}

Recipe BreakWood() {
    Recipe r{"snd_break_wood", 0.4f, -4.0f, 104};
    const float times[] = {0.0f, 0.045f, 0.095f, 0.16f};
    const float gainsDb[] = {0.0f, -3.1f, -6.0f, -10.5f};  // 1, 0.7, 0.5, 0.3
    // 9 dB is the shared level of the bursts, so the four land at 9, 5.9, 3 and -1.5 dB.
    for (int i = 0; i < 4; ++i)
        r.layers.push_back(Burst(times[i], 0.025f, FilterSpec::BandPass(1200.0f, 1.5f), 9.0f + gainsDb[i]));
    r.layers.push_back(Strike(Waveform::Sine, 0.0f, Ramp::Glide(120.0f, 50.0f, 0.25f), 0.25f));
    return r;
}

Recipe BreakStone() {
    Recipe r{"snd_break_stone", 0.45f, -4.0f, 105};
    Layer rumble;
    rumble.waveform = Waveform::BrownNoise;
    rumble.envelope = Envelope::Percussive(0.35f, 0.004f);
    // 0.004 s of attack plus 0.35 s of decay, the same sum Burst makes. Burst itself is fixed to
    // white noise, hence the layer built by hand.
    rumble.length = 0.354f;
    rumble.filter = FilterSpec::LowPass(500.0f);
    rumble.gainDb = 4.0f;
    r.layers.push_back(rumble);
    // Six bright grains of grit scattered over the first 300 ms.
    const float times[] = {0.0f, 0.04f, 0.1f, 0.145f, 0.21f, 0.275f};
    const float hz[] = {1620.0f, 1180.0f, 1760.0f, 940.0f, 1390.0f, 1050.0f};
    for (int i = 0; i < 6; ++i)
        r.layers.push_back(Strike(Waveform::Sine, times[i], Ramp::Constant(hz[i]), 0.025f, -4.0f - i));
    return r;
}

Recipe BreakCrate() {
    Recipe r{"snd_break_crate", 0.35f, -4.0f, 106};
    // Seven crackles, irregular, within 220 ms.
    const float times[] = {0.0f, 0.028f, 0.061f, 0.09f, 0.128f, 0.171f, 0.208f};
    // Each crackle is 0.8 dB below the one before, from 10 dB down to 5.2 dB.
    for (int i = 0; i < 7; ++i) {
        r.layers.push_back(
            Burst(times[i], 0.012f, FilterSpec::BandPass(2200.0f, 2.0f), 10.0f - 0.8f * i, 0.0005f));
    }
    r.layers.push_back(Strike(Waveform::Sine, 0.0f, Ramp::Constant(90.0f), 0.18f));
    return r;
}

Recipe Pickup() {
    Recipe r{"snd_pickup", 0.12f, -4.0f, 107};
    // The glide climbs a fifth, 880 to 1320 Hz. The second pass doubles it an octave up at -12 dB,
    // about a quarter of the amplitude.
    for (auto [ratio, gainDb] : {std::pair{1.0f, 0.0f}, std::pair{2.0f, -12.0f}}) {
        Layer tone =
            Strike(Waveform::Sine, 0.0f, Ramp::Glide(880.0f * ratio, 1320.0f * ratio, 0.05f), 0.09f, gainDb);
        // Strike sized the length without a hold, so both grow by 0.02 s; otherwise the release
        // would cut into the decay.
        tone.envelope.hold = 0.02f;
        tone.length += 0.02f;
        r.layers.push_back(tone);
    }
    return r;
}

Recipe Coin() {
    Recipe r{"snd_coin", 0.26f, -4.0f, 108};
    // Ends at 0.058 + 0.003 = 0.061 s, 1 ms after the second note starts, so no gap is heard
    // between them.
    Layer first = Note(Waveform::Square, 0.0f, 0.058f, 988.0f, 0.0f, 1.0f, 0.003f);
    first.pulseWidth = 0.25f;
    first.envelope.attack = 0.001f;
    r.layers.push_back(first);
    Layer second = Strike(Waveform::Square, 0.06f, Ramp::Constant(1319.0f), 0.2f);
    second.pulseWidth = 0.25f;
    second.envelope.attack = 0.001f;
    r.layers.push_back(second);
    r.master = FilterSpec::LowPass(6000.0f);
    return r;
}

Recipe Pop() {
    Recipe r{"snd_pop", 0.1f, -4.0f, 109};
    r.layers.push_back(Strike(Waveform::Sine, 0.0f, Ramp::Glide(300.0f, 900.0f, 0.035f), 0.08f));
    r.layers.push_back(Burst(0.0f, 0.004f, {}, -6.0f, 0.0005f));
    return r;
}

Recipe Whoosh() {
    Recipe r{"snd_whoosh", 0.3f, -4.0f, 110};
    Layer air;
    air.waveform = Waveform::Noise;
    air.length = 0.09f;
    // The release starts at 0.09 s, just as the attack peaks and the filter sweep reaches 2500 Hz.
    // 0.09 + 0.21 fills the 0.3 s clip exactly.
    air.envelope = Envelope{0.09f, 0.0f, 0.0f, 1.0f, 0.21f};
    air.filter = {FilterType::BandPass, Ramp{{{0.0f, 400.0f}, {0.09f, 2500.0f}, {0.3f, 700.0f}}}, 1.2f};
    air.gainDb = 10.0f;
    r.layers.push_back(air);
    return r;
}

Recipe Build() {
    Recipe r{"snd_build", 0.5f, -4.0f, 111};
    const float notes[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) {
        // The last note rings on under the shimmer.
        Layer note = Note(Waveform::Triangle, 0.07f * i, 0.07f, notes[i], 0.0f, 0.5f, i == 3 ? 0.2f : 0.015f);
        r.layers.push_back(note);
    }
    // Starts when the last note is let go, at 0.21 + 0.07 = 0.28 s, and both fade out by 0.48 s,
    // inside the 0.5 s clip.
    Layer shimmer =
        Burst(0.28f, 0.19f, {FilterType::ResonantHighPass, Ramp::Constant(6000.0f), 0.7071f}, -14.0f, 0.01f);
    r.layers.push_back(shimmer);
    return r;
}

Recipe Click() {
    Recipe r{"snd_click", 0.03f, -10.0f, 112};
    Layer tick = Strike(Waveform::Sine, 0.0f, Ramp::Constant(1600.0f), 0.008f);
    tick.envelope.attack = 0.0005f;
    tick.envelope.hold = 0.004f;
    // 0.0005 attack + 0.004 hold + 0.008 decay; it replaces the length Strike worked out before
    // the envelope was changed.
    tick.length = 0.0125f;
    r.layers.push_back(tick);
    r.layers.push_back(Burst(0.0f, 0.003f, {}, -6.0f, 0.0003f));
    return r;
}

Recipe LevelComplete() {
    Recipe r{"snd_level_complete", 1.1f, -4.0f, 113};
    // Each note is a thin pulse doubled by a triangle an octave down.
    auto voice = [&r](float aStart, float aLength, float aHz, float aRelease, Vibrato aVibrato) {
        Layer pulse = Note(Waveform::Square, aStart, aLength, aHz, -4.0f, 0.55f, aRelease);
        pulse.pulseWidth = 0.125f;
        pulse.vibrato = aVibrato;
        Layer body = Note(Waveform::Triangle, aStart, aLength, aHz * 0.5f, 0.0f, 0.55f, aRelease);
        body.vibrato = aVibrato;
        r.layers.push_back(pulse);
        r.layers.push_back(body);
    };
    const float lead[] = {kG4, kC5, kE5};
    // 0.11 s held plus 0.01 s of release is the 0.12 s step, so each note ends as the next begins.
    for (int i = 0; i < 3; ++i)
        voice(0.12f * i, 0.11f, lead[i], 0.01f, {});
    // The closing chord: four voices, eight layers, wavering 10 cents either way five times a
    // second. 0.36 + 0.66 + 0.08 = 1.1 s, the whole clip.
    for (float hz : {kC5, kE5, kG5, kC6})
        voice(0.36f, 0.66f, hz, 0.08f, {5.0f, 10.0f});
    return r;
}

Recipe Fail() {
    Recipe r{"snd_fail", 1.1f, -4.0f, 114};
    r.layers.push_back(Note(Waveform::Triangle, 0.0f, 0.21f, kG4, 0.0f, 0.6f, 0.01f));
    r.layers.push_back(Note(Waveform::Triangle, 0.22f, 0.21f, kE4, 0.0f, 0.6f, 0.01f));
    // C4, held, then bending down a semitone over 450 ms.
    Layer last = Note(Waveform::Triangle, 0.44f, 0.62f, kC4, 0.0f, 0.6f, 0.04f);
    // Times count from the layer's start, not the clip's. The target is about 246.9 Hz, and as
    // both ends are positive the ramp bends evenly in pitch.
    last.pitch = Ramp{{{0.0f, kC4}, {0.22f, kC4}, {0.67f, Cents(kC4, -100.0f)}}};
    r.layers.push_back(last);
    r.master = FilterSpec::LowPass(2000.0f);
    return r;
}

}  // namespace

// Built on the first call and never changed after, so references and pointers into the list stay
// good for the rest of the run.
const std::vector<Recipe>& GameRecipes() {
    static const std::vector<Recipe> recipes = {
        HitWood(), HitStone(), HitCrate(), BreakWood(), BreakStone(), BreakCrate(),    Pickup(),
        Coin(),    Pop(),      Whoosh(),   Build(),     Click(),      LevelComplete(), Fail(),
    };
    return recipes;
}

// Exact, case-sensitive match. The pointer refers to the shared list, so the caller must not
// delete it.
const Recipe* FindGameRecipe(std::string_view aName) {
    for (const Recipe& r : GameRecipes()) {
        if (r.name == aName) return &r;
    }
    return nullptr;
}

}  // namespace platform::synth
