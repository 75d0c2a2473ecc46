// The C++ side of the browser's store: the calls into BrowserPrefsFile.js, and the rows it loaded turned into cells.
#include "engine/prefs/BrowserPrefsFile.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsStamp.h"
#include "engine/text/Format.h"
#include "engine/time/WallClock.h"

// Texts cross as a pointer and a size in bytes of UTF-8; texts coming back are made ready by one call, their size
// written to `bytes`, and copied by prefs_browser_take_text.
extern "C" {
void prefs_browser_load(const char* name, size_t length, void (*loaded)());
int prefs_browser_open(const char* name, size_t length, int* bytes);
void prefs_browser_take_text(char* out, size_t size);
int prefs_browser_damage(int handle);
int prefs_browser_row_count(int handle);
// Returns the cell's type code, which CellOf decodes: 0 and 1 fill `number`, 2 and 3 fill `bytes`.
int prefs_browser_cell(int handle, int row, int column, double* number, int* bytes);
void prefs_browser_loaded(int handle);
int prefs_browser_move_aside(int handle, const char* base, size_t length);
// Returns 0 when a commit may start, otherwise a fault code. For faults other than TakenOver,
// Begin also fetches a message of `bytes` bytes.
int prefs_browser_begin(int handle, int* bytes);
void prefs_browser_put_number(int handle, const char* key, size_t length, int kind, double value);
void prefs_browser_put_text(int handle, const char* key, size_t length, const char* text, size_t textLength);
void prefs_browser_erase(int handle, const char* key, size_t length);
void prefs_browser_erase_all(int handle);
void prefs_browser_set_aside(int handle, const char* key, size_t length, const char* reason, size_t reasonLength,
                             const char* used, size_t usedLength, const char* when, size_t whenLength);
void prefs_browser_set_aside_strays(int handle, const char* when, size_t whenLength);
void prefs_browser_end(int handle);
void prefs_browser_cancel(int handle);
}

namespace engine {
namespace {

// The negative codes come from prefs_browser_open in place of a handle, the positive ones from
// prefs_browser_begin, so the two sets are never compared with the same result.
constexpr int Locked = -1;
constexpr int NotLoaded = -2;
constexpr int QuotaFull = 1;
constexpr int TakenOver = 3;

// Fetches the text the preceding call made ready, so it must run before another call makes a text
// ready. The string is sized first because the JavaScript side writes straight into its buffer:
// for `bytes` of 5 it fills exactly 5 characters.
std::string TakeText(int bytes) {
    std::string text(static_cast<size_t>(bytes), '\0');
    prefs_browser_take_text(text.data(), text.size());
    return text;
}

// Reads one cell in one call, plus a second one for text. The characters land in the caller's
// `text`, which outlives this function, and `text` stays untouched for the other types.
PrefsCell CellOf(int handle, int row, int column, std::string& text) {
    double number = 0.0;
    int bytes = 0;
    PrefsCell cell;
    switch (prefs_browser_cell(handle, row, column, &number, &bytes)) {
        case 0:
            cell.type = PrefsCell::Type::Integer;
            cell.integer = static_cast<int64_t>(number);
            break;
        case 1:
            cell.type = PrefsCell::Type::Float;
            cell.real = number;
            break;
        case 2:
            cell.type = PrefsCell::Type::Text;
            text = TakeText(bytes);
            cell.text = text;
            break;
        case 3:
            cell.type = PrefsCell::Type::Blob;
            // Only the size of a blob is kept; its content is not fetched.
            cell.bytes = bytes;
            break;
        // Any other code leaves the cell as PrefsCell's default constructor made it.
        default:
            break;
    }
    return cell;
}

}  // namespace

void BrowserPrefsFile::Prepare(const std::string& save, void (*loaded)()) {
    prefs_browser_load(save.data(), save.size(), loaded);
}

BrowserPrefsFile::BrowserPrefsFile(const std::filesystem::path& save)
    : name(Format("the browser's save \"{0}\"", save.string())) {
    const std::string text = save.string();
    int bytes = 0;
    handle = prefs_browser_open(text.data(), text.size(), &bytes);
    // Handle and failure share one return value: zero and up is a usable handle, below zero is a
    // reason to throw.
    if (handle >= 0) return;
    if (handle == Locked)
        throw PrefsLockedError(Format("The save \"{0}\" is open in another tab of this browser. Close that tab and "
                                      "reload this one, or open this one on another save (?save=NAME).",
                                      text));
    if (handle == NotLoaded)
        throw PrefsError(Format("Cannot open {0}: the page did not load it first (BrowserPrefsFile::Prepare).", name));
    // Every remaining negative code comes with its reason as text, whose size the open call left
    // in `bytes`.
    throw PrefsError(Format("Cannot open {0}: {1}.", name, TakeText(bytes)));
}

// Damage is checked before any row is handed out, so a damaged store returns its reason without
// calling `row`. An intact one passes its rows in index order and returns nullopt.
std::optional<std::string> BrowserPrefsFile::Load(const std::function<void(const PrefsRow&)>& row) {
    if (const int bytes = prefs_browser_damage(handle); bytes > 0) return TakeText(bytes);
    // One string per column, so that the three cells of a row can hold text at the same time; they
    // are reused from row to row.
    std::string key, kind, value;
    const int rows = prefs_browser_row_count(handle);
    for (int at = 0; at < rows; ++at)
        row(PrefsRow{CellOf(handle, at, 0, key), CellOf(handle, at, 1, kind), CellOf(handle, at, 2, value)});
    // Reached only after the last row was delivered: a damaged store or a `row` that throws skips
    // this call.
    prefs_browser_loaded(handle);
    return std::nullopt;
}

void BrowserPrefsFile::MoveAside(const std::string& reason) {
    const std::string base = ".corrupt-" + PrefsStamp(WallClock::Now());
    // The log names the database by the text that comes back, not by `base`, which is only what
    // was asked for.
    const std::string aside = TakeText(prefs_browser_move_aside(handle, base.data(), base.size()));
    Log::Error(Format("The preference store {0} is not a valid store: {1}. Its records are copied to the IndexedDB "
                      "database \"{2}\", where they are kept to inspect or repair, and an empty store was started.",
                      name, reason, aside));
}

// Throws before anything is put when the save can't be written. A refusal of an earlier commit
// surfaces here, since the browser settles a transaction only after End has returned.
void BrowserPrefsFile::Begin() {
    int bytes = 0;
    const int fault = prefs_browser_begin(handle, &bytes);
    // Tested first because this fault has its own fixed message and reads no text from the
    // browser.
    if (fault == TakenOver)
        throw PrefsFileError("another tab has opened this save since this one held it (its timers were held back "
                             "while it was hidden), so this tab no longer writes it",
                             "close this tab and play in the other one");
    if (fault != 0)
        throw PrefsFileError(Format("the browser refused an earlier commit ({0}); it is written again with the next",
                                    TakeText(bytes)),
                             fault == QuotaFull ? "free some of the storage the browser gives this site"
                                                : "reload the page; if it keeps failing, check the browser's "
                                                  "storage settings for this site");
}

void BrowserPrefsFile::SetAside(std::string_view key, std::string_view reason, std::string_view used,
                                std::string_view when) {
    // Each view crosses with its size, since a string_view need not end in a zero byte.
    prefs_browser_set_aside(handle, key.data(), key.size(), reason.data(), reason.size(), used.data(), used.size(),
                            when.data(), when.size());
}

void BrowserPrefsFile::SetAsideStrayKeys(std::string_view when) {
    prefs_browser_set_aside_strays(handle, when.data(), when.size());
}

void BrowserPrefsFile::Put(std::string_view key, const PrefValue& value) {
    // Text takes its own call and returns early, which leaves only the two numeric alternatives
    // for the code below.
    if (const auto* text = std::get_if<std::string>(&value)) {
        prefs_browser_put_text(handle, key.data(), key.size(), text->data(), text->size());
        return;
    }
    const double number = value.index() == 0 ? std::get<int32_t>(value) : std::get<float>(value);
    // The variant's index crosses as the kind, so reordering PrefValue's alternatives would change
    // what the JavaScript side is told.
    prefs_browser_put_number(handle, key.data(), key.size(), static_cast<int>(value.index()), number);
}

void BrowserPrefsFile::Erase(std::string_view key) {
    prefs_browser_erase(handle, key.data(), key.size());
}

void BrowserPrefsFile::EraseAll() {
    prefs_browser_erase_all(handle);
}

void BrowserPrefsFile::End() {
    prefs_browser_end(handle);
}

void BrowserPrefsFile::Cancel() {
    prefs_browser_cancel(handle);
}

// Callers hold the store through the PrefsFile base; what the constructor throws for a locked or
// unloaded save passes through to them.
std::unique_ptr<PrefsFile> OpenPrefsFile(const std::filesystem::path& path) {
    return std::make_unique<BrowserPrefsFile>(path);
}

}  // namespace engine
