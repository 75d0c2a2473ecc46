// The mixer's sum of voices (clipped, moved on, freed at their end, the voice nearest its end making room for a new
// one), the WAV reader's refusals, and the desktop output draining the mixer through SDL's dummy driver.
#include "engine/services/AudioMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gfx/AudioOut.h"
#include "engine/services/Sound.h"
#include "engine/services/WavFile.h"

namespace engine {
namespace {

TEST(AudioMixerTest, VoicesAreSummedClippedAndFreedAtTheirEnd) {
    AudioMixer mixer;
    const int low = mixer.AddClip("low", {1000, 2000, 3000});
    const int loud = mixer.AddClip("loud", {30000, 30000, -30000, -30000, 5});
    // A name already taken gives back the first clip's number and keeps its samples: the sums
    // below still use 1000, 2000, 3000.
    EXPECT_EQ(mixer.AddClip("low", {9}), low);
    mixer.Play(low);
    mixer.Play(loud, 1.0f);
    mixer.Play(low, 0.5f);
    std::vector<int16_t> out(4, 77);
    mixer.Mix(out.data(), 2);
    // First 1000 + 30000 + 500 = 31500, then 2000 + 30000 + 1000 = 33000, clipped to 32767. The
    // 77s show that only the two samples asked for are written.
    EXPECT_EQ(out, (std::vector<int16_t>{31500, 32767, 77, 77}));
    mixer.Mix(out.data(), 4);
    // The voices go on from their third sample: 3000 - 30000 + 1500 = -25500. Both low voices end
    // there, leaving -30000 and 5 from loud, then silence.
    EXPECT_EQ(out, (std::vector<int16_t>{-25500, -30000, 5, 0}));
    EXPECT_EQ(mixer.Playing(), 0u);
    mixer.Mix(out.data(), 4);
    // With no voice left the buffer is still overwritten, with zeros.
    EXPECT_EQ(out, (std::vector<int16_t>(4, 0)));
}

TEST(AudioMixerTest, WithEveryVoiceBusyTheOneNearestItsEndMakesRoom) {
    AudioMixer mixer;
    const int longClip = mixer.AddClip("long", std::vector<int16_t>(100, 1));
    const int shortClip = mixer.AddClip("short", std::vector<int16_t>(10, 100));
    const int marker = mixer.AddClip("marker", std::vector<int16_t>(100, 10000));
    // Leaves exactly one voice free, for the short clip.
    for (size_t i = 0; i + 1 < AudioMixer::VoiceCount; ++i)
        mixer.Play(longClip);
    mixer.Play(shortClip);
    // The short clip has 10 samples left against 100 for the others, so its voice is the one
    // taken.
    mixer.Play(marker);
    EXPECT_EQ(mixer.Playing(), AudioMixer::VoiceCount);
    std::vector<int16_t> out(1);
    mixer.Mix(out.data(), 1);
    // Each long voice adds 1 and the marker 10000; a short voice still playing would add 100 more.
    EXPECT_EQ(out[0], static_cast<int16_t>((AudioMixer::VoiceCount - 1) + 10000));
    // Neither number belongs to a clip, so no voice is taken or replaced.
    mixer.Play(-1);
    mixer.Play(99);
    EXPECT_EQ(mixer.Playing(), AudioMixer::VoiceCount);
}

TEST(WavFileTest, TheGamesFormatIsReadAndAnyOtherRefusedByFile) {
    const std::string folder = ::testing::TempDir();
    const auto wav = [](int rate, int channels, int bits, const std::string& samples) {
        // Writes the lowest byte first, as WAV files store numbers: le(16, 4) is the bytes 16, 0,
        // 0, 0.
        const auto le = [](uint32_t v, int bytes) {
            std::string s;
            for (int i = 0; i < bytes; ++i)
                s += static_cast<char>((v >> (8 * i)) & 0xFF);
            return s;
        };
        // The chunk's body is 16 bytes long, and the 1 after its size marks plain PCM.
        const std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(static_cast<uint32_t>(channels), 2) +
                                le(static_cast<uint32_t>(rate), 4) + le(static_cast<uint32_t>(rate * 2), 4) +
                                le(2, 2) + le(static_cast<uint32_t>(bits), 2);
        const std::string data = "data" + le(static_cast<uint32_t>(samples.size()), 4) + samples;
        // The RIFF size counts what follows it: for two samples 4 + 24 + 12 = 40, in a file of 48
        // bytes.
        return "RIFF" + le(static_cast<uint32_t>(4 + fmt.size() + data.size()), 4) + "WAVE" + fmt + data;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // The length is given because the second byte is zero, where a plain C string would end. The
    // bytes are the samples 1 and -1.
    const std::string two{"\x01\x00\xff\xff", 4};
    for (const Case& c : {Case{"good", wav(22050, 1, 16, two), ""},
                          Case{"rate", wav(44100, 1, 16, two), "another format"},
                          Case{"stereo", wav(22050, 2, 16, two), "another format"},
                          Case{"text", "hello, this is no sound", "not a WAV file"},
                          Case{"cut", wav(22050, 1, 16, two).substr(0, 46), "past the end"}}) {
        const std::string path = folder + "/sound_" + c.name + ".wav";
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before ReadWav opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        const auto samples = ReadWav(path, 22050, error);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(samples) << error;
            EXPECT_EQ(*samples, (std::vector<int16_t>{1, -1}));
        } else {
            EXPECT_FALSE(samples) << c.name;
            // A refusal has to name the file as well as the reason.
            EXPECT_NE(error.find(path), std::string::npos) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_FALSE(ReadWav(folder + "/no_such_sound.wav", 22050, error));
    EXPECT_NE(error.find("no_such_sound.wav"), std::string::npos) << error;
}

// The frame's pump queues the lead and so moves the mixer on: a clip shorter than the lead has played out.
TEST(AudioOutTest, ThePumpDrainsTheMixerIntoTheDevice) {
    // Set before the output is made, so that SDL picks a driver that needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOut out;
    ASSERT_TRUE(out.Available());
    AudioMixer& mixer = Sound::Mixer();
    // The mixer is shared, so voices left by other code would keep Playing above zero.
    mixer.StopAll();
    const int clip = mixer.AddClip("audio-out-test", std::vector<int16_t>(AudioOut::LeadSamples / 2, 1000));
    mixer.Play(clip);
    out.Pump();
    EXPECT_EQ(mixer.Playing(), 0u);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
