// The setter interfaces through which the architecture fills a data-carrying command before it runs, and the marker
// of parameter objects handed over without their static type.
#pragma once

namespace ringmerge {

// Marker of parameter objects; Set(const ICommandParameter&) recovers the concrete type.
class ICommandParameter {
public:
    virtual ~ICommandParameter() = default;
};

template <typename T>
class ICanSetData {
public:
    virtual ~ICanSetData() = default;
    virtual void Set(T data) = 0;
};

class ICanSetCommandData {
public:
    virtual ~ICanSetCommandData() = default;
    // The parameter must be of the command's data type.
    virtual void Set(const ICommandParameter& parameter) = 0;
};

}  // namespace ringmerge
