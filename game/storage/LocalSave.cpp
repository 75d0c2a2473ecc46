// LocalSave forwards to the store the engine keeps open.
#include "game/storage/LocalSave.h"

#include "engine/prefs/Prefs.h"

namespace ringmerge {
namespace {
engine::PreferenceStore& Store() {
    return engine::Prefs::Store();
}
}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return std::string(Store().GetString(key, defaultValue));
}
bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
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
