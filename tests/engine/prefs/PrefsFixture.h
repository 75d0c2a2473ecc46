// A fresh folder per test holding the store's file, and looks at that file through separate SQLite connections.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dir;
    std::filesystem::path path;
};

// Every row of the file as "key|kind|value" (the value quoted as SQL), ordered by key, read through a read-only
// connection of its own.
std::vector<std::string> FileRows(const std::filesystem::path& path);
// What PRAGMA integrity_check says of the file ("ok" when sound).
std::string IntegrityCheck(const std::filesystem::path& path);
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace engine::test
