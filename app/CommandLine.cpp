// The options both platforms read, with their checks and the messages that say what is wrong.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

#include "engine/text/Excerpt.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

namespace ringmerge {
namespace {

// Digits only: a sign or anything beyond 64 bits is refused rather than wrapped.
std::string SeedError(const std::string& text) {
    // This parse only checks the text; CLI11 converts the option itself afterwards. For "12x" the
    // parser stops at the x, so end falls short of the text's end. For 18446744073709551616, one
    // past the limit, it reports an out-of-range error.
    uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // The empty test has to come first, since front() on an empty string is undefined.
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        end != text.data() + text.size())
        return "the seed must be a whole number from 0 to 18446744073709551615, not \"" + engine::Excerpt(text) + "\"";
    // To CLI11 an empty message means that the value passed.
    return {};
}

// What the frame-rate check measures on a slow device: well under the standard rate.
constexpr float SlowDeviceFps = 10.0f;

// A finite number from `min` to `max`: NaN and infinities are refused, which a plain range lets through.
CLI::Validator FiniteRange(double min, double max) {
    // The bounds are captured by value because the validator outlives this call.
    return CLI::Validator(
        [min, max](const std::string& text) -> std::string {
            char* end = nullptr;
            // strtod also reads "nan" and "inf", and turns 1e999 into infinity. NaN compares false
            // with both bounds, so without isfinite it would pass the range test. The end test
            // refuses trailing text such as "5min".
            const double value = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < min ||
                value > max)
                return engine::Format("expected a number from {0} to {1}, not \"{2}\"", min, max, engine::Excerpt(text));
            return {};
        },
        engine::Format("FLOAT in [{0} - {1}]", min, max));
}

// A side of --size: digits only, within 16 to 8192 (a number beyond an int is refused rather than wrapped).
bool ReadSide(std::string_view text, int& side) {
    // from_chars accepts a minus sign for an int, so it is the lower bound that turns "-20" away.
    // A number that fits an int but lies out of range, such as 9000, is still written to side; use
    // side only when this returns true.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && side >= 16 && side <= 8192;
}

}  // namespace

// The options are bound by reference and filled in while CLI11 parses, so the Options object must
// outlive the parser's use.
void AddRunOptions(CLI::App& cli, Options& options) {
    // The default of 180 cannot show whether the option was typed, so framesGiven records it. With
    // --frames 180 a window closes after 180 frames; without the option it stays open.
    cli.add_option("--frames", options.frames, "Frames to run (default 180 headless; a window runs until closed)")
        ->check(CLI::Range(0LL, 1'000'000'000LL))
        ->each([&options](const std::string&) { options.framesGiven = true; });
    cli.add_option("--minutes", options.minutes, "Minutes of game time to run")->check(FiniteRange(0.0, 100000.0));
    cli.add_flag("--autoplay", options.autoplay, "Let the built-in player play");
    // The seeded flag lets 0 be a real seed: SessionOf passes the seed on only when the flag is
    // set.
    cli.add_option("--seed", options.seed, "Seed of the game's random generator (same seed, same run)")
        ->check(SeedError)
        ->each([&options](const std::string&) { options.seeded = true; });
    // An empty savePath stands for "not given" and selects the default save, so an empty name
    // typed by the player is refused instead of silently opening that one.
    cli.add_option("--save", options.savePath,
                   "Preference store file (default: $RINGMERGE_SAVE, else $XDG_DATA_HOME/ringmerge/prefs.sqlite3)")
        ->check([](const std::string& text) { return text.empty() ? "the save path is empty; name a file" : ""; });
    // The name is not checked here. One that matches no window surfaces later as
    // UnknownWindowError, which the executable's main turns into status 1.
    cli.add_option("--open", options.open, "A window to open at battle start, by class name (e.g. UISpin)");
    const std::map<std::string, engine::AdvertMode> ads{{"ready", engine::AdvertMode::AlwaysReady},
                                                        {"none", engine::AdvertMode::NeverReady},
                                                        {"fail", engine::AdvertMode::Fails}};
    cli.add_option("--ads", options.ads, "What the advert stand-in does: ready, none or fail")
        ->transform(CLI::CheckedTransformer(ads, CLI::ignore_case));
    const std::map<std::string, Strategy> strategies{{"flow", Strategy::Flow}, {"order", Strategy::Order}};
    cli.add_option("--strategy", options.strategy,
                   "How the built-in player buys: flow (what adds the most gold per second for its price) or order "
                   "(merge, unit, upgrade)")
        ->transform(CLI::CheckedTransformer(strategies, CLI::ignore_case));
    cli.add_option("--away", options.awayMinutes, "Minutes that pass on the save's clock before the run starts")
        ->check(FiniteRange(0.0, 1.0e7));
    cli.add_option_function<std::string>(
        "--size",
        [&options](const std::string& value) {
            // For "450x800" x is 3 and the sides are "450" and "800". The test for npos must
            // precede the substr calls: npos + 1 wraps to 0, so a plain "450" would otherwise read
            // as 450x450. In "450x800x2" the second side is "800x2", which ReadSide refuses.
            const size_t x = value.find_first_of("xX");
            const std::string_view text(value);
            if (x == std::string::npos || !ReadSide(text.substr(0, x), options.width) ||
                !ReadSide(text.substr(x + 1), options.height))
                throw CLI::ValidationError("--size", "expected WxH with each side from 16 to 8192, such as 450x800, not \"" +
                                                         engine::Excerpt(value) + "\"");
            // Reached only when both sides were accepted. The web page fixes its canvas size only
            // when this is set.
            options.sizeGiven = true;
        },
        "Window or screenshot size in pixels, WxH (default 450x800)");
    cli.add_flag("--verbose", options.verbose, "Print information-level log lines too");
    cli.add_flag("--slow-device", options.slowDevice,
                 "Play as a slow device: the frame-rate check measures 10 fps, so 10 s into the battle the "
                 "resolution drops to 720 pixels wide (shown scaled over the whole window)");
    cli.add_option("--device-fps", options.deviceFps,
                   "Play as a device drawing this many frames a second: the frame-rate check measures it, so below "
                   "22 the resolution drops 10 s into the battle and from 22 on it stays, however fast this machine "
                   "draws")
        ->check(CLI::Range(1.0f, 1000.0f))
        ->excludes("--slow-device");
    cli.add_flag("--mute", options.mute, "Play no sound, whatever the sound setting");
    cli.add_option("--clock", options.clock,
                   "Headless: start the game's clock this many seconds after 1970-01-01 00:00 local time "
                   "(default: now)");
}

// Call this before building the GameSession, whose clock starts from the wall clock. The value is
// in seconds and is scaled to ticks: --clock 60 gives one minute past the epoch.
void StartClock(const Options& options) {
    if (options.clock)
        engine::WallClock::Set(engine::DateTime::UnixEpochTicks + *options.clock * engine::DateTime::TicksPerSecond);
}

SessionOptions SessionOf(const Options& options, bool realTime) {
    SessionOptions session;
    session.autoplay = options.autoplay;
    // Without --seed the session's own default stays in place.
    if (options.seeded) session.seed = options.seed;
    session.openWindow = options.open;
    session.realTime = realTime;
    session.strategy = options.strategy;
    // The option is in minutes and the session takes seconds: --away 90 becomes 5400.
    session.awaySeconds = options.awayMinutes * 60.0;
    session.timeline = options.timeline;
    if (options.slowDevice) session.assumedFps = SlowDeviceFps;
    if (options.deviceFps) session.assumedFps = options.deviceFps;
    return session;
}

// At 60 frames a second, --minutes 1.5 gives 1.5 * 60 * 60 = 5400 frames. Rounding keeps a product
// just under a whole number from losing a frame. A value of 0 counts as not given, here and in
// Bounded, and --minutes wins when both options are present.
long long FramesOf(const Options& options) {
    return options.minutes > 0.0 ? std::llround(options.minutes * 60.0 * GameSession::FramesPerSecond) : options.frames;
}

}  // namespace ringmerge
