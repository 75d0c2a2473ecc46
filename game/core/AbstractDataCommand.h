// A command that carries a value `Data` from being filled (by SendCommand<T, TP> or with a parameter object) to being
// run. When T is itself a parameter object, the command also accepts it as an ICommandParameter.
#pragma once

#include <concepts>
#include <utility>

#include "game/core/ICanSetData.h"
#include "game/core/ICommand.h"

namespace ringmerge {
namespace detail {

template <typename T, bool = std::derived_from<T, ICommandParameter>>
class DataCommandBase : public AbstractCommand, public ICanSetData<T> {
public:
    using Parameter = T;

    void Set(T data) override { Data = std::move(data); }

protected:
    T Data{};
};

template <typename T>
class DataCommandBase<T, true> : public DataCommandBase<T, false>, public ICanSetCommandData {
public:
    using DataCommandBase<T, false>::Set;

    // A parameter of another type is a programming error and throws std::bad_cast.
    void Set(const ICommandParameter& parameter) override { this->Data = dynamic_cast<const T&>(parameter); }
};

}  // namespace detail

template <typename T>
class AbstractDataCommand : public detail::DataCommandBase<T> {};

}  // namespace ringmerge
