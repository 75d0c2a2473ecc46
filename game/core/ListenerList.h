// An ordered list of listeners that is safe to change while it is being called: the dispatch behind typed events and
// bindable properties. Calling it allocates nothing; adding a listener may.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/UnRegisterHandle.h"

namespace ringmerge {

// Changes during a dispatch (from a listener, or from a nested dispatch of the same list):
// - a removed listener is not called again, not even later in the same dispatch;
// - an added listener is first called by the next dispatch that starts after the current one has finished.
// The listener list itself must outlive its own dispatch: a listener must not destroy the list's owner.
template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ListenerList(ListenerList&&) noexcept = default;
    ListenerList& operator=(ListenerList&&) noexcept = default;

    UnRegisterHandle Add(Listener listener) {
        if (!table) table = std::make_shared<Table>();
        const std::uint64_t id = ListenerSource::NextId();
        auto& target = table->dispatchDepth > 0 ? table->added : table->entries;
        target.push_back({id, std::move(listener)});
        return UnRegisterHandle(table, id);
    }

    void Invoke(Args... args) {
        if (!table) return;
        DispatchScope scope(*table);
        // Entries neither move nor grow during a dispatch, so indexing up to the starting count is safe.
        const std::size_t count = table->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = table->entries[i];
            if (entry.id != kRemoved) entry.listener(args...);
        }
    }

    std::size_t Count() const {
        if (!table) return 0;
        return table->added.size() +
               static_cast<std::size_t>(std::count_if(table->entries.begin(), table->entries.end(),
                                                      [](const Entry& e) { return e.id != kRemoved; }));
    }

private:
    static constexpr std::uint64_t kRemoved = 0;

    struct Entry {
        std::uint64_t id;
        Listener listener;
    };

    class Table final : public ListenerSource {
    public:
        std::vector<Entry> entries;
        std::vector<Entry> added;
        int dispatchDepth = 0;
        bool hasRemoved = false;

        void Remove(std::uint64_t id) override {
            auto matches = [id](const Entry& e) { return e.id == id; };
            std::erase_if(added, matches);
            auto found = std::find_if(entries.begin(), entries.end(), matches);
            if (found == entries.end()) return;
            if (dispatchDepth == 0) {
                entries.erase(found);
                return;
            }
            // Erasing would move the listener that may be running right now; mark it and compact afterwards.
            found->id = kRemoved;
            hasRemoved = true;
        }

        void Settle() {
            if (hasRemoved) std::erase_if(entries, [](const Entry& e) { return e.id == kRemoved; });
            hasRemoved = false;
            std::move(added.begin(), added.end(), std::back_inserter(entries));
            added.clear();
        }
    };

    // Keeps the depth right when a listener throws: the exception reaches the sender, the list stays consistent.
    class DispatchScope {
    public:
        explicit DispatchScope(Table& table) : table(table) { ++table.dispatchDepth; }
        ~DispatchScope() {
            if (--table.dispatchDepth == 0) table.Settle();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        Table& table;
    };

    // Shared with the handles, which hold it weakly.
    std::shared_ptr<Table> table;
};

}  // namespace ringmerge
