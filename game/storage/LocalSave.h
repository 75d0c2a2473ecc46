// A static facade over the game's preference store for callers outside the architecture; bools are the ints 1 and 0.
#pragma once

#include <string>
#include <string_view>

namespace ringmerge {

class LocalSave {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetBool(std::string_view key, bool value);
    static void Save();
    static void DeleteAll();
};

}  // namespace ringmerge
