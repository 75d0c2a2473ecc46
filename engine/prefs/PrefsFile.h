// The durable side of the preference store: where its rows are kept on this platform (a SQLite file natively, the
// browser's IndexedDB on the web), loaded once, written one atomic commit at a time, and held by one store only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The kinds of value a key holds, numbered as in the stored kind column and as the alternatives of PrefValue.
enum class PrefKind : uint8_t { Int = 0, Float = 1, String = 2 };
using PrefValue = std::variant<int32_t, float, std::string>;

// One stored cell as found, before the store decodes it: its type and the value of that type. A value of a type the
// place cannot name (a JavaScript object, say) counts as a blob of `bytes` bytes.
struct PrefsCell {
    enum class Type { Integer, Float, Text, Blob, Null };
    Type type = Type::Null;
    int64_t integer = 0;
    double real = 0.0;
    // Valid while the row is handed over.
    std::string_view text;
    int64_t bytes = 0;
};

// A stored row: its key, kind and value cells.
struct PrefsRow {
    PrefsCell key, kind, value;
};

// A write or read of the place failed, with what the player can do about it (empty when the place's contents are no
// usable store, whatever the damage).
class PrefsFileError : public std::runtime_error {
public:
    PrefsFileError(const std::string& message, std::string_view remedy) : std::runtime_error(message), remedy(remedy) {}
    std::string_view Remedy() const { return remedy; }
    bool MeansInvalidFile() const { return remedy.empty(); }

private:
    std::string_view remedy;  // a static text
};

class PrefsFile {
public:
    virtual ~PrefsFile() = default;

    // The place as messages name it.
    virtual const std::string& Name() const = 0;
    // Hands every stored row to `row`; returns why the place is no valid store (after which the store forgets the rows
    // it was handed), or nothing when it loaded.
    virtual std::optional<std::string> Load(const std::function<void(const PrefsRow&)>& row) = 0;
    // Keeps the invalid contents under another name, reports where, and leaves an empty place to load.
    virtual void MoveAside(const std::string& reason) = 0;

    // One commit: Begin, the writes, then End; all of them reach the place or none does. A failure throws
    // PrefsFileError, after which Cancel undoes what the commit had begun.
    virtual void Begin() = 0;
    // Copies the stored row of `key` as it is into the rejected rows, with why, what is used instead and when.
    virtual void SetAside(std::string_view key, std::string_view reason, std::string_view used,
                          std::string_view when) = 0;
    // The same for every row whose key is no text, which are then deleted.
    virtual void SetAsideStrayKeys(std::string_view when) = 0;
    virtual void Put(std::string_view key, const PrefValue& value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    virtual void End() = 0;
    virtual void Cancel() = 0;
    // Makes the committed rows survive a power loss too; false, after logging why, when that failed.
    virtual bool Sync() = 0;
    // What became of the place since it was opened ("was deleted", "was replaced by another file"), or nothing while
    // the place is still the one opened; commits into a lost place would reach nobody.
    virtual std::optional<std::string> Lost() const { return std::nullopt; }
    // Starts an empty place under the same name after Lost, held as the first one was; throws PrefsError (with what
    // to do) when it cannot, such as when the name now holds another file, which is left alone.
    virtual void Recreate() {}
};

// The platform's place for the store named `path`, held by the caller alone from now on. Throws PrefsLockedError when
// another store holds it and PrefsError when it cannot be used; both name the place and the fault.
std::unique_ptr<PrefsFile> OpenPrefsFile(const std::filesystem::path& path);

}  // namespace engine
