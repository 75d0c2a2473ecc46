// Decoding the place's rows, the in-memory copy with its dirty list, and the one-commit write-back.
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsStamp.h"
#include "engine/text/Excerpt.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

// Loads every stored row into `entries` when the store is constructed; reads are answered from
// there alone. Setters and DeleteKey go through Write, which updates the entry in memory and
// queues it in `dirty`, while rows that did not decode cleanly wait in `rejections`. Commit sends
// both to the file between Begin and End and resets its bookkeeping only after End has returned,
// so a failed commit can be repeated whole. `dirty` holds pointers into `entries`, so an entry
// must not leave the map while its pointer is still to be used.
std::string_view KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "Int";
        case PrefKind::Float:
            return "Float";
        case PrefKind::String:
            return "String";
    }
    return "?";
}

// A stored value as the log shows it: numbers in their shortest exact text, text quoted (the start and the length of
// a long one), a blob by its size.
std::string Describe(const PrefsCell& cell) {
    switch (cell.type) {
        case PrefsCell::Type::Integer:
            return FormatInt64(cell.integer);
        case PrefsCell::Type::Float:
            return ShortestText(cell.real);
        case PrefsCell::Type::Text:
            return "\"" + Excerpt(cell.text) + "\"";
        case PrefsCell::Type::Blob:
            return Format("a blob of {0} bytes", cell.bytes);
        case PrefsCell::Type::Null:
            return "null";
    }
    return "?";
}

std::string Describe(const PrefValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return FormatInt64(*number);
    if (const auto* real = std::get_if<float>(&value)) return ShortestText(*real);
    return "\"" + Excerpt(std::get<std::string>(value)) + "\"";
}

// A row read from the file: the value it gives (none when dropped) and, when the row did not fit as it was, why.
struct DecodedRow {
    std::optional<PrefValue> value;
    std::string_view problem;
};

// Clamps while the number still has 64 bits, because narrowing first would wrap it: 3000000000
// becomes 2147483647.
PrefValue ClampedInt(int64_t number) {
    return PrefValue(std::in_place_index<0>, static_cast<int32_t>(std::clamp<int64_t>(
                                                 number, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max())));
}

DecodedRow DecodeInt(const PrefsCell& cell) {
    constexpr int64_t Low = std::numeric_limits<int32_t>::min();
    constexpr int64_t High = std::numeric_limits<int32_t>::max();
    const auto clamped = ClampedInt;
    switch (cell.type) {
        case PrefsCell::Type::Integer: {
            const int64_t number = cell.integer;
            if (number >= Low && number <= High) return {clamped(number), {}};
            return {clamped(number), "lies outside the 32-bit range of an int"};
        }
        case PrefsCell::Type::Float: {
            const double real = cell.real;
            // Infinities and NaN are dropped here along with fractions such as 2.5, so only finite
            // whole numbers reach the range checks below.
            if (!std::isfinite(real) || real != std::trunc(real)) return {std::nullopt, "is no whole number"};
            if (real >= static_cast<double>(Low) && real <= static_cast<double>(High))
                return {clamped(static_cast<int64_t>(real)), {}};
            // Casting a real such as 1e300 to int64_t would be undefined, so a number one past the
            // limit on the same side stands in for it and clamps to that limit.
            return {clamped(real < 0 ? Low - 1 : High + 1), "lies outside the 32-bit range of an int"};
        }
        default:
            return {std::nullopt, "is no number where an int is stored"};
    }
}

DecodedRow DecodeFloat(const PrefsCell& cell) {
    constexpr double Largest = std::numeric_limits<float>::max();
    switch (cell.type) {
        // SQLite stores a NaN as NULL, so a null is taken as NaN without a problem, whereas
        // DecodeInt and DecodeString drop it.
        case PrefsCell::Type::Null:
            return {PrefValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN()), {}};
        case PrefsCell::Type::Float: {
            const double real = cell.real;
            // Infinities and NaN carry over to float as they are. A finite real beyond the range
            // must not be cast, so 1e39 takes the largest float and -1e39 its negative. Rounding
            // within the range, as for 0.1, is not reported as a problem.
            if (!std::isfinite(real) || std::fabs(real) <= Largest)
                return {PrefValue(std::in_place_index<1>, static_cast<float>(real)), {}};
            return {PrefValue(std::in_place_index<1>, static_cast<float>(std::copysign(Largest, real))),
                    "lies outside the range of a float"};
        }
        case PrefsCell::Type::Integer: {
            // Every int64 lies within the float range; the conversion back is exact below 2^63.
            const int64_t number = cell.integer;
            const float real = static_cast<float>(number);
            // The size test comes first because the largest int64_t rounds up to 2^63 as a float,
            // and casting that back would overflow. 16777217 rounds to 16777216, differs on the
            // way back and is reported, yet the rounded value is kept.
            const bool exact = std::fabs(real) < 0x1p63f && static_cast<int64_t>(real) == number;
            return {PrefValue(std::in_place_index<1>, real), exact ? std::string_view() : "has no exact float"};
        }
        default:
            return {std::nullopt, "is no number where a float is stored"};
    }
}

DecodedRow DecodeString(const PrefsCell& cell) {
    switch (cell.type) {
        case PrefsCell::Type::Text:
            return {PrefValue(std::in_place_index<2>, cell.text), {}};
        case PrefsCell::Type::Integer:
            return {PrefValue(std::in_place_index<2>, FormatInt64(cell.integer)), {}};
        case PrefsCell::Type::Float:
            return {PrefValue(std::in_place_index<2>, ShortestText(cell.real)), {}};
        default:
            return {std::nullopt, "is no text where a string is stored"};
    }
}

// The kind is compared as the full 64-bit integer; narrowed to PrefKind's 8 bits, a stored 256
// would pass for 0. A kind cell of another type, even the text "0", is refused as well.
DecodedRow DecodeRow(const PrefsRow& row) {
    if (row.kind.type == PrefsCell::Type::Integer) {
        switch (row.kind.integer) {
            case static_cast<int64_t>(PrefKind::Int):
                return DecodeInt(row.value);
            case static_cast<int64_t>(PrefKind::Float):
                return DecodeFloat(row.value);
            case static_cast<int64_t>(PrefKind::String):
                return DecodeString(row.value);
            default:
                break;
        }
    }
    return {std::nullopt, "has a kind that is none of 0 (int), 1 (float) and 2 (string)"};
}

// Runs in the constructor's initializer list, so an empty path throws before any place is opened.
std::unique_ptr<PrefsFile> OpenNamed(const std::filesystem::path& path) {
    if (path.empty()) throw PrefsError("The preference store's path is empty. Name a file, or leave the option out.");
    return OpenPrefsFile(path);
}

}  // namespace

// `path` is declared before `file` in the class and so is already set when OpenNamed reads it. An
// invalid place is moved aside once; if the fresh one does not load either, the constructor throws
// rather than trying again.
PreferenceStore::PreferenceStore(std::filesystem::path storePath)
    : path(std::move(storePath)), file(OpenNamed(path)) {
    if (const auto reason = TryLoad()) {
        file->MoveAside(*reason);
        if (const auto again = TryLoad())
            throw PrefsError(
                Format("The new preference store {0} is not valid either ({1}). Check the folder's file system.",
                       file->Name(), *again));
    }
}

PreferenceStore::~PreferenceStore() {
    // Rejections whose owner never read or wrote the key are still held back; without this the
    // last commit would neither report them nor set their rows aside.
    for (auto& [key, rejection] : rejections)
        MakeReady(rejection);
    Commit();
}

// Load may hand over rows before it finds the fault. They are forgotten here, or the second load
// would add its rows to leftovers of the invalid place.
std::optional<std::string> PreferenceStore::TryLoad() {
    auto reason = file->Load([this](const PrefsRow& row) { LoadRow(row); });
    if (!reason) return reason;
    entries.clear();
    rejections.clear();
    readyRejections = 0;
    strayKeys = 0;
    return reason;
}

void PreferenceStore::LoadRow(const PrefsRow& row) {
    if (row.key.type != PrefsCell::Type::Text) {
        ++strayKeys;
        return;
    }
    std::string key(row.key.text);
    DecodedRow decoded = DecodeRow(row);
    // A problem and a value are independent. An int row of 3000000000 gives both: the entry
    // 2147483647 and a rejection that shows "3000000000 of kind 0". A row with kind 7 gives only a
    // rejection. Neither rejection is ready yet.
    if (!decoded.problem.empty())
        rejections.emplace(key, Rejection{Format("{0} of kind {1}", Describe(row.value), Describe(row.kind)),
                                          std::string(decoded.problem),
                                          decoded.value ? Describe(*decoded.value) : std::string()});
    // Moves the key away, so the rejection above has to take its copy first.
    if (decoded.value) entries.emplace(std::move(key), Entry{std::move(*decoded.value)});
}

// An entry marked deleted counts as absent even before the commit that removes it. A value of
// another kind is never converted; the variant's index names the kind held, and the warning is
// logged at every such read.
template <typename T>
const T* PreferenceStore::Find(std::string_view key, PrefKind wanted) const {
    const auto found = entries.find(key);
    if (found == entries.end() || found->second.deleted) return nullptr;
    if (const T* value = std::get_if<T>(&found->second.value)) return value;
    const PrefKind held = static_cast<PrefKind>(found->second.value.index());
    Log::Warning(
        Format("Preference \"{0}\" holds {1} but was read with Get{2}; the default was returned. Read it with Get{1}, "
               "or write it with Set{2} first.",
               key, KindName(held), KindName(wanted)));
    return nullptr;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* value = Find<int32_t>(key, PrefKind::Int);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key, PrefKind::Float);
    return value ? *value : defaultValue;
}

std::string_view PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key, PrefKind::String);
    return value ? std::string_view(*value) : defaultValue;
}

// For a key not rejected at load, the stored value is described from memory at this moment, so the
// owner must call this before it writes the replacement; afterwards the report would show the
// replacement as the stored value. Setting `due` keeps the report from waiting for the pace.
void PreferenceStore::Reject(std::string_view key, std::string_view reason, std::string_view used) {
    auto found = rejections.find(key);
    if (found == rejections.end()) {
        const auto entry = entries.find(key);
        const std::string stored =
            entry == entries.end() || entry->second.deleted ? std::string("nothing") : Describe(entry->second.value);
        found = rejections.emplace(std::string(key), Rejection{stored, {}, {}}).first;
    }
    if (!reason.empty()) found->second.reason = reason;
    found->second.used = used;
    due = true;
    MakeReady(found->second);
}

// Counts each rejection once however often it is touched, so that `readyRejections` equals the
// number of ready ones, which HasUncommittedChanges and WriteRejections rely on.
void PreferenceStore::MakeReady(Rejection& rejection) {
    if (rejection.ready) return;
    rejection.ready = true;
    ++readyRejections;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    const auto found = entries.find(key);
    return found != entries.end() && !found->second.deleted;
}

// Returns the entry for the caller to fill in; a new one holds int 0 until then. It also revives a
// deleted entry, which is why DeleteKey sets its mark only after this returns.
PreferenceStore::Entry& PreferenceStore::Write(std::string_view key) {
    auto found = entries.find(key);
    if (found == entries.end()) found = entries.emplace(std::string(key), Entry{}).first;
    Entry& entry = found->second;
    entry.deleted = false;
    if (!due && !pacedKeys.contains(key)) due = true;
    // A write shows that the owner has dealt with the key, so a rejection from load need not wait
    // any longer.
    if (!rejections.empty())
        if (const auto rejected = rejections.find(key); rejected != rejections.end()) MakeReady(rejected->second);
    // The flag keeps each entry in the list once. With a deleted entry listed twice, Commit would
    // follow a pointer to an element it had just erased.
    if (!entry.dirty) {
        entry.dirty = true;
        dirty.push_back(&*found);
    }
    return entry;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Write(key).value.emplace<int32_t>(value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key).value.emplace<float>(value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Entry& entry = Write(key);
    // Assigning into the existing string reuses its buffer; emplace would destroy it and build
    // another.
    if (std::string* text = std::get_if<std::string>(&entry.value))
        text->assign(value);
    else
        entry.value.emplace<std::string>(value);
}

// An absent key returns early, so no entry is made merely to be deleted. A key set and deleted
// before the same commit still sends an Erase, since memory does not record whether the place has
// the row.
void PreferenceStore::DeleteKey(std::string_view key) {
    if (!HasKey(key)) return;
    Write(key).deleted = true;
}

void PreferenceStore::PaceKey(std::string_view key) {
    if (!pacedKeys.contains(key)) pacedKeys.emplace(std::string(key), true);
}

// Rejections stay and become ready, so their rows are set aside before the place is emptied.
// `dirty` goes together with `entries`, whose elements it points to; writes made after this call
// queue up anew and are put after EraseAll.
void PreferenceStore::DeleteAll() {
    due = true;
    for (auto& [key, rejection] : rejections)
        MakeReady(rejection);
    entries.clear();
    dirty.clear();
    clearAllPending = true;
}

bool PreferenceStore::Commit() {
    // Comes before the check for changes because a lost place must be rewritten even when nothing
    // changed; Rewrite then queues the values that the rest of this function writes.
    if (const auto lost = file->Lost(); lost && !Rewrite(*lost)) return false;
    if (!HasUncommittedChanges()) return true;
    LogRejections();
    try {
        file->Begin();
        // The inner try begins after Begin, so Cancel runs only for a commit that has begun. The
        // outer handler reports failures of both.
        try {
            WriteRejections();
            WriteRows();
            file->End();
        } catch (const PrefsFileError&) {
            file->Cancel();
            throw;
        }
    } catch (const PrefsFileError& error) {
        Log::Error(Format("Could not save the preferences to {0}: {1}. The changes stay in memory and are tried again "
                          "at every commit; to fix it, {2}.",
                          file->Name(), error.what(),
                          error.Remedy().empty() ? std::string_view("check the file") : error.Remedy()));
        commitFailing = true;
        return false;
    }
    // Reached only after End succeeded. Erased entries leave their pointers in `dirty` dangling,
    // so the list is emptied right after the loop.
    for (Entries::value_type* item : dirty) {
        if (item->second.deleted)
            entries.erase(entries.find(item->first));
        else
            item->second.dirty = false;
    }
    dirty.clear();
    // Rejections that still wait for their owner stay for a later commit.
    std::erase_if(rejections, [](const auto& item) { return item.second.ready; });
    readyRejections = 0;
    strayKeys = 0;
    clearAllPending = false;
    due = false;
    if (commitFailing) Log::Info(Format("The preferences are saved to {0} again.", file->Name()));
    commitFailing = false;
    return true;
}

// `logged` keeps a retry after a failed commit from reporting a row again. Stray rows have no such
// flag, so `commitFailing` serves for them.
void PreferenceStore::LogRejections() {
    for (auto& [key, rejection] : rejections) {
        if (!rejection.ready || rejection.logged) continue;
        rejection.logged = true;
        Log::Error(Format("Preference \"{0}\" holds {1}, which {2}; {3} is used instead. The stored row is kept in the "
                          "table prefs_rejected of {4}.",
                          key, rejection.stored, rejection.reason.empty() ? "its owner cannot use" : rejection.reason,
                          rejection.used.empty() ? std::string_view("its default") : rejection.used, file->Name()));
    }
    if (strayKeys > 0 && !commitFailing)
        Log::Error(Format("{0} rows of the preference store {1} have a key that is no text; they are moved to the table "
                          "prefs_rejected.",
                          strayKeys, file->Name()));
}

// Each rejected row is copied as it is stored, then replaced by what its owner uses, or deleted.
void PreferenceStore::WriteRejections() {
    if (readyRejections == 0 && strayKeys == 0) return;
    // One stamp is shared by all rows this commit sets aside.
    const std::string now = PrefsStamp(WallClock::Now());
    for (const auto& [key, rejection] : rejections) {
        if (!rejection.ready) continue;
        // Must come before Erase or Put, which would destroy the original row that is to be
        // copied.
        file->SetAside(key, rejection.reason, rejection.used, now);
        const auto entry = entries.find(key);
        if (entry == entries.end() || entry->second.deleted)
            file->Erase(key);
        else
            file->Put(key, entry->second.value);
    }
    if (strayKeys > 0) file->SetAsideStrayKeys(now);
}

// EraseAll goes first, since after a DeleteAll the list holds only later changes, which it would
// otherwise wipe out.
void PreferenceStore::WriteRows() {
    if (clearAllPending) file->EraseAll();
    for (const Entries::value_type* item : dirty) {
        if (item->second.deleted)
            file->Erase(item->first);
        else
            file->Put(item->first, item->second.value);
    }
}

bool PreferenceStore::Rewrite(const std::string& lost) {
    try {
        file->Recreate();
    } catch (const PrefsError& error) {
        Log::Error(Format("The preference store {0} {1} while the game ran, and it cannot be written anew: {2} The "
                          "changes stay in memory and are tried again at every commit.",
                          file->Name(), lost, error.what()));
        commitFailing = true;
        return false;
    }
    Log::Error(Format("The preference store {0} {1} while the game ran; the whole state is written there anew.",
                      file->Name(), lost));
    // The new place is empty, so unchanged values have to be queued too. Entries already dirty are
    // skipped to keep their pointers single; deleted ones are always among those.
    for (auto& item : entries)
        if (!item.second.dirty && !item.second.deleted) {
            item.second.dirty = true;
            dirty.push_back(&item);
        }
    due = true;
    return true;
}

// Sync is not tried when the commit failed.
bool PreferenceStore::Save() {
    return Commit() && file->Sync();
}

}  // namespace engine
