// The class table: names to factories and back.
#include "engine/resources/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace engine {
namespace {

using Factory = Component& (*)(Node&);

struct Entry {
    std::type_index type;
    Factory factory;
};

// Both directions of the naming. A type registered under two names can be created by either, while
// `names` keeps the one inserted last.
struct Table {
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

// emplace leaves an existing entry alone, so Add erases a taken name before it calls this.
void Insert(Table& table, std::string_view name, std::type_index type, Factory factory) {
    table.names[type] = std::string(name);
    table.byName.emplace(std::string(name), Entry{type, factory});
}

Table& Classes() {
    // Built on the first call, so registration works however early it runs.
    static Table table;
    return table;
}

}  // namespace

void ComponentRegistry::Add(std::string_view name, std::type_index type, Factory factory) {
    Table& table = Classes();
    if (const auto found = table.byName.find(name); found != table.byName.end()) {
        // Registering the same pair again is silent and changes nothing.
        if (found->second.type == type) return;
        Log::Warning(Format("ComponentRegistry: the class name \"{0}\" now names another type", name));
        // Comes before the erase below, which invalidates `found`.
        table.names.erase(found->second.type);
        table.byName.erase(found);
    }
    Insert(table, name, type, factory);
}

Component* ComponentRegistry::Create(std::string_view name, Node& node) {
    const Table& table = Classes();
    const auto found = table.byName.find(name);
    return found == table.byName.end() ? nullptr : &found->second.factory(node);
}

// The view points into the table's own string, so it holds only until that type's name is replaced
// or erased.
std::string_view ComponentRegistry::NameOf(std::type_index type) {
    const Table& table = Classes();
    const auto found = table.names.find(type);
    return found == table.names.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace engine
