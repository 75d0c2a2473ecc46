// The value handle every listener registration returns: UnRegister() removes what was registered. The handle holds
// its source weakly, so it stays safe after the source is gone, and a second UnRegister does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace ringmerge {

// Anything that hands out unregister handles: it removes the registration with the given id, and ignores ids it no
// longer holds.
class ListenerSource {
public:
    virtual ~ListenerSource() = default;
    virtual void Remove(std::uint64_t id) = 0;

    // Ids are unique for the whole run, so a handle is identified by its id alone.
    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

class UnRegisterHandle {
public:
    UnRegisterHandle() = default;
    UnRegisterHandle(std::weak_ptr<ListenerSource> source, std::uint64_t id) : source(std::move(source)), id(id) {}

    void UnRegister() {
        if (auto alive = source.lock()) alive->Remove(id);
        source.reset();
    }

    std::uint64_t Id() const { return id; }
    friend bool operator==(const UnRegisterHandle& a, const UnRegisterHandle& b) { return a.id == b.id; }

private:
    std::weak_ptr<ListenerSource> source;
    std::uint64_t id = 0;
};

}  // namespace ringmerge
