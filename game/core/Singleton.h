// The plain singleton base: one lazily created instance of T for the whole run.
#pragma once

namespace ringmerge {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void Init() {}
};

template <typename T>
class Singleton : public ISingleton {
public:
    // Created with T's parameterless constructor on first read; Init is not called.
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

}  // namespace ringmerge
