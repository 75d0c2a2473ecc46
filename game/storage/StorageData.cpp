// The typed storages' value forms.
#include "game/storage/StorageData.h"

#include "engine/prefs/Prefs.h"
#include "engine/text/NumberText.h"
#include "game/storage/LocalSave.h"
#include "game/types/StoredRange.h"

namespace ringmerge {
namespace {

// Text that is no number is rejected in the store, and the default takes its place there too.
template <typename T, typename TStorage>
T ReadNumber(TStorage& storage, std::string_view key, std::string_view text, T defaultValue,
             std::optional<T> (*parse)(std::string_view)) {
    // A successful parse returns without touching the store, so the rejection and the rewrite
    // below happen only for unreadable text.
    if (const std::optional<T> value = parse(text)) return *value;
    engine::Prefs::Store().Reject(key, "is no number", StoredText(defaultValue));
    // Writing through the calling storage gives the default that storage's own text form, so the
    // next read can parse it instead of rejecting the key again.
    storage.SetLocalValue(key, defaultValue);
    return defaultValue;
}

}  // namespace

void StorageIntData::SetLocalValue(std::string_view saveKey, int value) {
    LocalSave::SetInt(saveKey, value);
}
int StorageIntData::GetLocalValue(std::string_view saveKey, int defaultValue) {
    return LocalSave::GetInt(saveKey, defaultValue);
}

void StorageBoolData::SetLocalValue(std::string_view saveKey, bool value) {
    LocalSave::SetBool(saveKey, value);
}
bool StorageBoolData::GetLocalValue(std::string_view saveKey, bool defaultValue) {
    return LocalSave::GetBool(saveKey, defaultValue);
}

void StorageDoubleData::SetLocalValue(std::string_view saveKey, double value) {
    // The temporary text object lives until the end of the full statement, so its view stays valid
    // during the call. Digits past the fifteenth are lost: 0.1 + 0.2 is stored as "0.3" and no
    // longer equals the sum when read back.
    LocalSave::SetString(saveKey, engine::Double15Text(value).View());
}
double StorageDoubleData::GetLocalValue(std::string_view saveKey, double defaultValue) {
    // An absent key yields the default's text, which then takes the same parsing path as a stored
    // value.
    const std::string text = LocalSave::GetString(saveKey, engine::FormatDouble15(defaultValue));
    return ReadNumber<double>(*this, saveKey, text, defaultValue, engine::ParseDouble);
}

void StorageFloatData::SetLocalValue(std::string_view saveKey, float value) {
    // Floats use the store's own float form, so they skip the text parsing and rejection that
    // doubles go through.
    LocalSave::SetFloat(saveKey, value);
}
float StorageFloatData::GetLocalValue(std::string_view saveKey, float defaultValue) {
    return LocalSave::GetFloat(saveKey, defaultValue);
}

void StorageLongData::SetLocalValue(std::string_view saveKey, int64_t value) {
    // Stored as text because LocalSave's numeric forms are int and float; a float already loses
    // whole numbers above 16777216.
    LocalSave::SetString(saveKey, engine::Int64Text(value).View());
}
int64_t StorageLongData::GetLocalValue(std::string_view saveKey, int64_t defaultValue) {
    const std::string text = LocalSave::GetString(saveKey, engine::FormatInt64(defaultValue));
    return ReadNumber<int64_t>(*this, saveKey, text, defaultValue, engine::ParseInt64);
}

void StorageStringData::SetLocalValue(std::string_view saveKey, std::string value) {
    LocalSave::SetString(saveKey, value);
}
std::string StorageStringData::GetLocalValue(std::string_view saveKey, std::string defaultValue) {
    // Text is returned without any check of its content; StorageEnumData builds on this and judges
    // the member name itself.
    return LocalSave::GetString(saveKey, defaultValue);
}

}  // namespace ringmerge
