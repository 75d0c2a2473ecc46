// The architecture every role talks to: models, systems and utilities filed under their exact type, command and query
// sends (fresh objects or the one pooled object per type), typed events and the initialisation order.
// Architecture<T> adds the static accessor that creates the one instance; everything else lives here.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/ICanSetData.h"
#include "game/core/ListenerList.h"
#include "game/core/TypeMap.h"
#include "game/core/TypeName.h"
#include "game/core/UnRegisterHandle.h"

namespace ringmerge {

class IModel;
class ISystem;
class IUtility;

class IArchitecture {
public:
    IArchitecture() = default;
    virtual ~IArchitecture() = default;
    IArchitecture(const IArchitecture&) = delete;
    IArchitecture& operator=(const IArchitecture&) = delete;

    // Registration gives the instance this architecture and files it under T (which may be a base of the
    // instance's type). Models and systems registered before initialisation has finished wait for it; later ones are
    // initialised at once. A second registration under the same T, or a null instance, is logged and dropped.
    template <typename T>
    void RegisterModel(std::unique_ptr<T> model) {
        static_assert(std::is_base_of_v<IModel, T>, "RegisterModel takes a model");
        if (T* added = Register(std::move(model))) Adopt<IModel>(*added, pendingModels);
    }
    template <typename T>
    void RegisterSystem(std::unique_ptr<T> system) {
        static_assert(std::is_base_of_v<ISystem, T>, "RegisterSystem takes a system");
        if (T* added = Register(std::move(system))) Adopt<ISystem>(*added, pendingSystems);
    }
    template <typename T>
    void RegisterUtility(std::unique_ptr<T> utility) {
        static_assert(std::is_base_of_v<IUtility, T>, "RegisterUtility takes a utility");
        if (T* added = Register(std::move(utility))) added->SetArchitecture(this);
    }

    // The instance registered under exactly T, or nullptr.
    template <typename T>
    T* GetModel() const {
        static_assert(std::is_base_of_v<IModel, T>, "GetModel asks for a model");
        return registry.Find<T>();
    }
    template <typename T>
    T* GetSystem() const {
        static_assert(std::is_base_of_v<ISystem, T>, "GetSystem asks for a system");
        return registry.Find<T>();
    }
    template <typename T>
    T* GetUtility() const {
        static_assert(std::is_base_of_v<IUtility, T>, "GetUtility asks for a utility");
        return registry.Find<T>();
    }

    bool IsInitialised() const { return initialised; }

    // Commands run at once, before the send returns. A pooled command is one object per type for the whole run,
    // created with its parameterless constructor and never reset, so it must not rely on fresh fields.
    template <typename TCommand>
    void SendCommand(TCommand&& command) {
        command.SetArchitecture(this);
        command.Execute();
    }
    template <typename TCommand>
    void SendCommand() {
        TCommand command;
        SendCommand(command);
    }
    template <typename TCommand>
    void SendCommandFromPool() {
        SendCommand(commandPool.FindOrCreate<TCommand>());
    }
    // TCommand is an AbstractParameterCommand<TP>.
    template <typename TCommand, typename TP = typename TCommand::Parameter>
    void SendParameterCommand(std::type_identity_t<TP> parameter, bool fromPool) {
        WithCommand<TCommand>(fromPool, [&](TCommand& command) {
            command.SetArchitecture(this);
            command.Execute(std::move(parameter));
        });
    }
    // Stores the parameter through the command's ICanSetData<TP> before running it.
    template <typename TCommand, typename TP = typename TCommand::Parameter>
    void SendCommand(std::type_identity_t<TP> parameter, bool fromPool) {
        static_assert(std::is_base_of_v<ICanSetData<TP>, TCommand>, "the command takes no data of this type");
        WithCommand<TCommand>(fromPool, [&](TCommand& command) {
            static_cast<ICanSetData<TP>&>(command).Set(std::move(parameter));
            SendCommand(command);
        });
    }
    // Stores the parameter through the command's ICanSetCommandData before running it.
    template <typename TCommand>
    void SendCommand(const ICommandParameter& parameter, bool fromPool) {
        static_assert(std::is_base_of_v<ICanSetCommandData, TCommand>, "the command takes no parameter object");
        WithCommand<TCommand>(fromPool, [&](TCommand& command) {
            static_cast<ICanSetCommandData&>(command).Set(parameter);
            SendCommand(command);
        });
    }

    // Queries are evaluated at once; the result type comes from the query. Pooling follows the command rules.
    template <typename TQuery>
    auto SendQuery(TQuery&& query) {
        query.SetArchitecture(this);
        return query.Do();
    }
    template <typename TQuery>
    auto SendQueryFromPool() {
        return SendQuery(queryPool.FindOrCreate<TQuery>());
    }
    template <typename TQuery, typename TP = typename TQuery::Parameter>
    auto SendQueryFromPool(std::type_identity_t<TP> parameter) {
        return Evaluate(queryPool.FindOrCreate<TQuery>(), std::move(parameter));
    }
    template <typename TQuery, typename TP = typename TQuery::Parameter>
    auto SendQuery(std::type_identity_t<TP> parameter) {
        TQuery query;
        return Evaluate(query, std::move(parameter));
    }

    // Listeners of exactly TEvent run synchronously in registration order; with none, nothing happens.
    // Changes during a dispatch follow ListenerList.
    template <typename TEvent>
    void SendEvent(const TEvent& event) {
        if (auto* listeners = events.Find<EventListeners<TEvent>>()) listeners->Invoke(event);
    }
    template <typename TEvent>
    void SendEvent() {
        SendEvent(TEvent{});
    }
    template <typename TEvent>
    UnRegisterHandle RegisterEvent(std::function<void(const TEvent&)> listener) {
        return events.FindOrCreate<EventListeners<TEvent>>().Add(std::move(listener));
    }

protected:
    // Registers the utilities, models and systems of the concrete architecture.
    virtual void Init() = 0;
    // Runs Init, then initialises every pending model before any pending system, then marks the architecture ready.
    void Boot();

private:
    template <typename TEvent>
    using EventListeners = ListenerList<const TEvent&>;

    template <typename T>
    T* Register(std::unique_ptr<T> object) {
        if (!object || registry.Find<T>()) {
            WarnNotRegistered(TypeName<T>(), object ? "is already registered; the new instance is dropped"
                                                    : "was registered without an instance");
            return nullptr;
        }
        return &registry.Insert(std::move(object));
    }
    // Gives a model or system this architecture and initialises it now, or once initialisation runs.
    template <typename TRole, typename T>
    void Adopt(T& member, std::vector<TRole*>& pending) {
        TRole& role = member;
        role.SetArchitecture(this);
        if (initialised) {
            role.Init();
        } else {
            pending.push_back(&role);
        }
    }
    void WarnNotRegistered(std::string_view typeName, std::string_view problem) const;

    // Runs `action` on the pooled TCommand, or on a fresh one that lives for the call.
    template <typename TCommand, typename TAction>
    void WithCommand(bool fromPool, TAction&& action) {
        if (fromPool) {
            action(commandPool.FindOrCreate<TCommand>());
            return;
        }
        TCommand command;
        action(command);
    }

    template <typename TQuery, typename TP>
    auto Evaluate(TQuery& query, TP&& parameter) {
        query.SetArchitecture(this);
        return query.Do(std::forward<TP>(parameter));
    }

    TypeMap registry;
    TypeMap commandPool;
    TypeMap queryPool;
    TypeMap events;
    std::vector<IModel*> pendingModels;
    std::vector<ISystem*> pendingSystems;
    bool initialised = false;
};

}  // namespace ringmerge
