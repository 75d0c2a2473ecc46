// LocalSave forwards to the store the engine keeps open.
#include "game/storage/LocalSave.h"

#include <type_traits>

#include "engine/prefs/Prefs.h"
#include "game/types/StoredRange.h"

namespace ringmerge {
namespace {
// Passes typed reads and writes on to the engine's preference store, which is fetched anew for
// each call. The typed getters go through Reading, which completes the report on a dropped row
// with the default that the caller is about to receive. The setters, HasKey, Save and DeleteAll go
// to the store directly.
engine::PreferenceStore& Store() {
    return engine::Prefs::Store();
}

// A row the store dropped when it loaded reads as the default, which its report then names.
template <typename T>
engine::PreferenceStore& Reading(std::string_view key, const T& defaultValue) {
    engine::PreferenceStore& store = Store();
    // A rejected key that has been written again is present, so its own value is read and no
    // default needs reporting.
    if (store.IsRejected(key) && !store.HasKey(key)) {
        // Text defaults are put in quotes here, while the other types get their form from
        // StoredText.
        if constexpr (std::is_same_v<T, std::string_view>)
            store.Reject(key, {}, "\"" + std::string(defaultValue) + "\"");
        else
            store.Reject(key, {}, StoredText(defaultValue));
    }
    return store;
}

}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) {
    return Reading(key, defaultValue).GetInt(key, defaultValue);
}
float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    return Reading(key, defaultValue).GetFloat(key, defaultValue);
}
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return std::string(Reading(key, defaultValue).GetString(key, defaultValue));
}
bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    // The default travels as 1 or 0, so an absent key gives it back unchanged. A stored 2 reads as
    // false, since only 1 counts as true.
    return Reading(key, defaultValue ? 1 : 0).GetInt(key, defaultValue ? 1 : 0) == 1;
}
bool LocalSave::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void LocalSave::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void LocalSave::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void LocalSave::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void LocalSave::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}
void LocalSave::Save() {
    Store().Save();
}
void LocalSave::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace ringmerge
