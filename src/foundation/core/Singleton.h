#pragma once

namespace qel {

// A lazily created process-wide instance of a plain class: `class X : public Singleton<X>`.
// The first Instance() call from any thread creates it exactly once; it lives until exit.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

} // namespace qel
