// What each role may do with its architecture, as small mixins: a role derives from the capabilities it is allowed
// (a query may get models but not send commands). All of them reach the architecture through GetArchitecture().
#pragma once

#include <functional>
#include <utility>

#include "game/core/IArchitecture.h"
#include "game/core/UnRegisterHandle.h"

namespace ringmerge {

class IBelongToArchitecture {
public:
    virtual ~IBelongToArchitecture() = default;
    virtual IArchitecture* GetArchitecture() const = 0;
};

class ICanSetArchitecture : public virtual IBelongToArchitecture {
public:
    virtual void SetArchitecture(IArchitecture* architecture) = 0;
};

// The architecture a model, system, utility, command or query was given by the architecture that runs it.
class ArchitectureMember : public virtual ICanSetArchitecture {
public:
    IArchitecture* GetArchitecture() const final { return architecture; }
    void SetArchitecture(IArchitecture* value) final { architecture = value; }

private:
    IArchitecture* architecture = nullptr;
};

class ICanGetModel : public virtual IBelongToArchitecture {
public:
    template <typename T>
    T* GetModel() const {
        return GetArchitecture()->GetModel<T>();
    }
};

class ICanGetSystem : public virtual IBelongToArchitecture {
public:
    template <typename T>
    T* GetSystem() const {
        return GetArchitecture()->GetSystem<T>();
    }
};

class ICanGetUtility : public virtual IBelongToArchitecture {
public:
    template <typename T>
    T* GetUtility() const {
        return GetArchitecture()->GetUtility<T>();
    }
};

class ICanSendEvent : public virtual IBelongToArchitecture {
public:
    template <typename TEvent>
    void SendEvent(const TEvent& event) const {
        GetArchitecture()->SendEvent(event);
    }
    template <typename TEvent>
    void SendEvent() const {
        GetArchitecture()->SendEvent<TEvent>();
    }
};

class ICanRegisterEvent : public virtual IBelongToArchitecture {
public:
    template <typename TEvent>
    UnRegisterHandle RegisterEvent(std::function<void(const TEvent&)> listener) const {
        return GetArchitecture()->RegisterEvent<TEvent>(std::move(listener));
    }
};

}  // namespace ringmerge
