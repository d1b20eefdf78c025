// Checks a captured WAV against a tone the scene plays once:
//   CaptureCheck <file.wav> <start seconds> <tolerance seconds> <tone seconds> <rms> <frequency Hz>
// The first sound lies within tolerance of start; before start - tolerance the mix is silent;
// from start + tolerance for the tone's length less
// twice the tolerance its RMS is within 10% of rms and its zero crossings give the frequency
// within 2%. Prints what it measured; exits 1 on a mismatch.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
struct Window
{
    double rms = 0.0;
    double peak = 0.0;
    double frequency = 0.0;
};

// The left channel from frame first for count frames.
Window Measure(const std::vector<float>& left, size_t first, size_t count, int rate)
{
    Window w;
    if (count == 0 || first + count > left.size())
        return w;
    double sum = 0.0;
    size_t crossings = 0;
    for (size_t i = first; i < first + count; ++i)
    {
        sum += double(left[i]) * double(left[i]);
        w.peak = std::fmax(w.peak, std::fabs(left[i]));
        if (i > first && (left[i - 1] < 0.0f) != (left[i] < 0.0f))
            ++crossings;
    }
    w.rms = std::sqrt(sum / double(count));
    w.frequency = double(crossings) / 2.0 / (double(count) / rate);
    return w;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 7)
    {
        std::fprintf(stderr, "usage: CaptureCheck <wav> <start s> <tolerance s> <tone s> <rms> <frequency>\n");
        return 2;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(argv[1], SFM_READ, &info);
    if (file == nullptr || info.channels < 1 || info.samplerate <= 0)
    {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], sf_strerror(file));
        return 1;
    }
    std::vector<float> all(size_t(info.frames) * size_t(info.channels));
    const sf_count_t got = sf_readf_float(file, all.data(), info.frames);
    sf_close(file);
    std::vector<float> left(static_cast<size_t>(got));
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = all[i * size_t(info.channels)];

    const int rate = info.samplerate;
    const double start = std::atof(argv[2]), tolerance = std::atof(argv[3]), tone = std::atof(argv[4]);
    const double rms = std::atof(argv[5]), frequency = std::atof(argv[6]);
    const auto frame = [&](double seconds) { return size_t(std::fmax(0.0, seconds) * rate); };

    const Window before = Measure(left, 0, frame(start - tolerance), rate);
    const Window during = Measure(left, frame(start + tolerance), frame(tone - 2 * tolerance), rate);
    size_t onset = 0;
    while (onset < left.size() && std::fabs(left[onset]) < 1e-3f)
        ++onset;
    std::printf("%zu frames at %d Hz; onset %.4f s; before: peak %.5f; tone: rms %.4f, %.1f Hz\n", left.size(), rate,
                double(onset) / rate, before.peak, during.rms, during.frequency);
    bool ok = true;
    if (left.size() < frame(start + tone))
    {
        std::printf("the capture ends before the tone does\n");
        ok = false;
    }
    if (std::fabs(double(onset) / rate - start) > tolerance)
    {
        std::printf("the tone starts at %.4f s, not within %.4f s of %.4f s\n", double(onset) / rate, tolerance, start);
        ok = false;
    }
    if (before.peak > 1e-3)
    {
        std::printf("not silent before the tone\n");
        ok = false;
    }
    if (std::fabs(during.rms - rms) > 0.1 * rms)
    {
        std::printf("tone rms %.4f is not within 10%% of %.4f\n", during.rms, rms);
        ok = false;
    }
    if (std::fabs(during.frequency - frequency) > 0.02 * frequency)
    {
        std::printf("tone frequency %.1f Hz is not within 2%% of %.1f Hz\n", during.frequency, frequency);
        ok = false;
    }
    return ok ? 0 : 1;
}
