// The typed storages over the preference store (through LocalSave), one utility per value type. Each writes at once
// (the store commits at the end of the frame) and reads with the caller's default for an absent key. Texts are
// culture-invariant: doubles in the 15-digit general form ("0.3", "1E+15"), longs in plain digits, bools as the ints 1
// and 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/storage/IStorage.h"

namespace ringmerge {

class StorageIntData : public IStorage<int> {
public:
    void SetLocalValue(std::string_view saveKey, int value) override;
    int GetLocalValue(std::string_view saveKey, int defaultValue) override;
};

// True only when the stored int is exactly 1.
class StorageBoolData : public IStorage<bool> {
public:
    void SetLocalValue(std::string_view saveKey, bool value) override;
    bool GetLocalValue(std::string_view saveKey, bool defaultValue) override;
};

// An absent key reads the default's text back, so the default too keeps only 15 significant digits. Text that is no
// number is rejected in the store and replaced by the default.
class StorageDoubleData : public IStorage<double> {
public:
    void SetLocalValue(std::string_view saveKey, double value) override;
    double GetLocalValue(std::string_view saveKey, double defaultValue) override;
};

class StorageFloatData : public IStorage<float> {
public:
    void SetLocalValue(std::string_view saveKey, float value) override;
    float GetLocalValue(std::string_view saveKey, float defaultValue) override;
};

// 64-bit integers (wall-clock tick counts among them); unreadable text is rejected and replaced by the default.
class StorageLongData : public IStorage<int64_t> {
public:
    void SetLocalValue(std::string_view saveKey, int64_t value) override;
    int64_t GetLocalValue(std::string_view saveKey, int64_t defaultValue) override;
};

class StorageStringData : public IStorage<std::string> {
public:
    void SetLocalValue(std::string_view saveKey, std::string value) override;
    std::string GetLocalValue(std::string_view saveKey, std::string defaultValue) override;
};

}  // namespace ringmerge
