// Writes a short two-note chime as a 16-bit mono PCM WAV file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
// Writes v little-endian, low byte first, which is the byte order of every WAV header field and
// sample.
void put16(std::vector<unsigned char>& out, uint16_t v)
{
    out.push_back(v & 0xff);
    out.push_back(v >> 8);
}

// Byte i holds bits 8i to 8i+7, so 0x12345678 is written as 78 56 34 12.
void put32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 0xff);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makechime OUTPUT.wav\n");
        return 2;
    }
    const int rate = 44100;
    const double seconds = 0.9;
    // 44100 × 0.9 gives 39690 frames. At 2 bytes each, the data chunk is 79380 bytes.
    const int frames = static_cast<int>(rate * seconds);
    const double pi = 3.14159265358979323846;
    // Two bell-like notes (E6, then A6), each with a soft attack and a decay.
    struct Note { double start, freq; };
    // The second note starts at 0.18 s. Until then its local time is negative and it is skipped.
    const Note notes[] = {{0.0, 1318.5}, {0.18, 1760.0}};

    std::vector<unsigned char> pcm;
    pcm.reserve(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        double sample = 0.0;
        for (const Note& note : notes) {
            const double local = t - note.start;
            if (local < 0)
                continue;
            // The attack rises linearly to full over the first 5 ms. After that, exp(-6 t) decays
            // it, to about 0.05 after 0.5 s.
            const double attack = std::fmin(1.0, local / 0.005);
            const double envelope = attack * std::exp(-local * 6.0);
            // Each note adds an overtone at twice its frequency, at 0.3 of the fundamental's
            // level.
            sample += envelope * (std::sin(2 * pi * note.freq * local)
                                  + 0.3 * std::sin(2 * pi * 2 * note.freq * local));
        }
        // The last 50 ms ramp down to silence: at t = 0.875 s the factor is 0.5, and before 0.85 s
        // it stays at 1.
        const double fadeOut = std::fmin(1.0, (seconds - t) / 0.05);
        // The summed sample is scaled to 0.35 of full scale, then rounded to the nearest 16-bit
        // value.
        const auto value = static_cast<int16_t>(std::lround(sample * fadeOut * 0.35 * 32767));
        // The cast to uint16_t keeps the two's-complement bit pattern, so negative samples are
        // written correctly.
        put16(pcm, static_cast<uint16_t>(value));
    }

    std::vector<unsigned char> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts every byte after this field: 36 header bytes plus the sample data.
    put32(wav, 36 + static_cast<uint32_t>(pcm.size()));
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);            // PCM
    put16(wav, 1);            // mono
    put32(wav, rate);
    put32(wav, rate * 2);     // byte rate
    put16(wav, 2);            // block align
    put16(wav, 16);           // bits per sample
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, static_cast<uint32_t>(pcm.size()));
    wav.insert(wav.end(), pcm.begin(), pcm.end());

    FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    const bool ok = std::fwrite(wav.data(), 1, wav.size(), file) == wav.size();
    // Exits with 1 if the write was short or fclose failed. fclose can report errors left in
    // buffered writes.
    return (std::fclose(file) == 0 && ok) ? 0 : 1;
}
