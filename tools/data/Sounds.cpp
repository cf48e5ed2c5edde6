// The sounds of the data set: the 166 sound effects in the folder wav, the
// spoken voice files, and the music tracks in the folder music. All are RIFF
// WAVE files of PCM samples: the chunk "RIFF" with the form "WAVE", then the
// chunk "fmt " (format 1, channels, sample rate, bytes a second, block size,
// bits a sample) and the chunk "data" with the samples; 8-bit samples are
// unsigned around 128, 16-bit ones signed.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/data/Writers.h"

namespace data {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

std::vector<uint8_t> EncodeWav(const std::vector<double>& samples, int bits) {
    const uint32_t blockAlign = uint32_t(bits / 8);
    const uint32_t dataSize = uint32_t(samples.size()) * blockAlign;
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    PutU32(out, 4 + 8 + 16 + 8 + dataSize + (dataSize & 1));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, kRate);
    PutU32(out, kRate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, uint32_t(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataSize);
    for (double s : samples) {
        const double clamped = std::fmax(-1.0, std::fmin(1.0, s));
        if (bits == 8)
            PutU8(out, uint32_t(std::lround(128 + clamped * 127)));
        else
            PutU16(out, uint32_t(uint16_t(int16_t(std::lround(clamped * 32767)))));
    }
    if (dataSize & 1) PutU8(out, 0);
    return out;
}

// A small noise source of the writer's own.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return double(state_ >> 8) / double(1u << 23) - 1.0;
    }

private:
    uint32_t state_;
};

// The names of the sound table, in number order.
std::vector<std::string> SoundNames() {
    std::vector<std::string> names;
    auto series = [&](const std::string& stem, int first, int last) {
        for (int i = first; i <= last; ++i) names.push_back(stem + std::to_string(i) + ".wav");
    };
    series("a", 1, 5);
    series("arrow", 1, 4);
    series("attack", 1, 5);
    series("b", 1, 5);
    names.push_back("bogl.wav");
    series("c", 1, 5);
    for (const char* n : {"click1", "click2", "coin", "cure"}) names.push_back(std::string(n) + ".wav");
    series("d", 1, 5);
    series("down", 1, 2);
    series("e", 1, 5);
    for (const char* n : {"eatitem", "error"}) names.push_back(std::string(n) + ".wav");
    series("f", 1, 5);
    series("fire", 1, 2);
    series("fly-exp", 1, 3);
    series("flyball", 1, 4);
    series("g", 1, 6);
    for (const char* n : {"gate", "ghost", "helmet", "holyview", "item", "item-ar", "item-sh", "item-sw", "itemsuit"})
        names.push_back(std::string(n) + ".wav");
    for (const char* hero : {"kaj-", "neya-", "tob-"}) {
        for (const char* n : {"s1", "s2", "a1", "a2", "a3", "d1", "d2", "die", "mon", "item"})
            names.push_back(std::string(hero) + n + ".wav");
        series(std::string(hero) + "m", 1, 13);
    }
    for (const char* n : {"menu", "recall", "rock1", "shield", "spark1", "spark2", "stone", "storm"})
        names.push_back(std::string(n) + ".wav");
    series("sword", 1, 6);
    for (const char* n : {"useitem", "warp", "water", "hole"}) names.push_back(std::string(n) + ".wav");
    series("wind", 1, 2);
    series("bird", 1, 3);
    series("wave", 1, 2);
    return names;
}

bool IsAmbient(int number) {
    for (int n : {157, 19, 63, 48, 148, 159, 160, 161, 162, 163, 164, 165})
        if (n == number) return true;
    return false;
}

// Sound n: a tone, a square, a noise burst or a sweep by n % 4, with a pitch of
// its own and a length of 0.1 to 0.5 s, fading out. The ambient loops are
// steady half seconds of coloured noise that loop without a click.
std::vector<double> EffectSamples(int number) {
    const bool ambient = IsAmbient(number);
    const double seconds = ambient ? 0.5 : 0.1 + 0.1 * (number % 5);
    const size_t count = size_t(seconds * kRate);
    const double pitch = 180.0 + 37.0 * number;
    Noise noise(uint32_t(number) + 1);
    std::vector<double> out(count);
    double smooth = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double fade = ambient ? 1.0 : 1.0 - double(i) / double(count);
        double s;
        if (ambient) {
            smooth += (noise.Next() - smooth) * (0.05 + 0.02 * (number % 7));
            s = smooth * 2.0 * (0.75 + 0.25 * std::sin(2 * kPi * 4 * t));
        } else {
            switch (number % 4) {
            case 0: s = std::sin(2 * kPi * pitch * t); break;
            case 1: s = std::sin(2 * kPi * pitch * t) >= 0 ? 0.6 : -0.6; break;
            case 2: s = noise.Next() * 0.7 + 0.3 * std::sin(2 * kPi * pitch * t); break;
            default: s = std::sin(2 * kPi * (pitch + 600.0 * t) * t); break;
            }
        }
        out[i] = 0.6 * s * fade;
    }
    return out;
}

// A voice: a few seconds of syllables, a pitched buzz under a moving vowel.
std::vector<double> VoiceSamples(int seed) {
    const size_t count = size_t(3.0 * kRate);
    std::vector<double> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double syllable = std::fmod(t * 4.0, 1.0);
        const double pitch = 110.0 + 20.0 * seed + 15.0 * std::sin(2 * kPi * 0.7 * t);
        const double vowel = 500.0 + 300.0 * std::sin(2 * kPi * (1.3 + 0.2 * seed) * t);
        const double s = std::sin(2 * kPi * pitch * t) * 0.5 + std::sin(2 * kPi * vowel * t) * 0.3;
        out[i] = s * std::sin(kPi * syllable) * 0.7;
    }
    return out;
}

// A tune of four seconds: eighth notes of a pentatonic scale with a bass.
std::vector<double> TuneSamples(int track) {
    static const double kScale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25, 587.33, 659.25};
    const double noteSeconds = 0.25;
    const int notes = 16;
    const size_t perNote = size_t(noteSeconds * kRate);
    std::vector<double> out;
    uint32_t state = uint32_t(track) * 7919u;
    for (int n = 0; n < notes; ++n) {
        state = state * 1103515245u + 12345u;
        const double freq = kScale[(state >> 16) % 8] * (track % 2 ? 1.0 : 0.75);
        const double bass = kScale[(n / 4 + track) % 4] / 4;
        for (size_t i = 0; i < perNote; ++i) {
            const double t = double(i) / kRate;
            const double env = 1.0 - double(i) / double(perNote) * 0.8;
            out.push_back(0.35 * env * std::sin(2 * kPi * freq * t) + 0.25 * std::sin(2 * kPi * bass * t));
        }
    }
    return out;
}

}  // namespace

void WriteSounds() {
    const std::vector<std::string> names = SoundNames();
    if (names.size() != 166) throw std::logic_error("the sound table has 166 names");
    for (size_t number = 0; number < names.size(); ++number) {
        // The heroes' voices are 16-bit, the rest 8-bit: the game reads both.
        const int bits = number >= 72 && number <= 140 ? 16 : 8;
        WriteFile("wav/" + names[number], EncodeWav(EffectSamples(int(number)), bits));
    }
    int seed = 0;
    for (const char* voice : {"prologue.wav", "end1.wav", "end2.wav"})
        WriteFile(std::string("wav/") + voice, EncodeWav(VoiceSamples(seed++), 16));
    // Track 1 of the disc is its data track: the music starts at track 2.
    for (int track = 2; track <= 10; ++track) {
        char name[32];
        std::snprintf(name, sizeof name, "music/track%02d.wav", track);
        WriteFile(name, EncodeWav(TuneSamples(track), 8));
    }
}

}  // namespace data
