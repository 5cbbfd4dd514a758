#pragma once

#include <boost/core/demangle.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace qel {

// An object that returns itself to the pool it came from (battle actions).
class IFromPool {
public:
    virtual ~IFromPool() = default;
    virtual void ReturnMeToPool() = 0;
};

// One pool per registered type. The pool owns every object it ever made, for its whole life;
// GetObject lends one out (non-owning reference) until ReturnObject takes it back, after the
// user reset it. One thread only (the one driving the owning board).
class GenericObjectPool {
public:
    GenericObjectPool() = default;
    virtual ~GenericObjectPool() = default;
    GenericObjectPool(const GenericObjectPool&) = delete;
    GenericObjectPool& operator=(const GenericObjectPool&) = delete;

    // T needs a public parameterless constructor. Registering a type twice throws
    // std::invalid_argument.
    template <class T>
    void RegisterGenericType()
    {
        if (!_type2Pool.emplace(std::type_index(typeid(T)), std::make_unique<TypedPool<T>>()).second) {
            throw std::invalid_argument(std::string("An item with the same key has already been added: ") + typeid(T).name());
        }
    }

    // A waiting object of type T, or a new one; PrepareObject runs on it before it is handed
    // out. Throws std::runtime_error "Action provider: can't create action of type <T>" for a
    // type never registered.
    template <class T>
    T& GetObject()
    {
        TypedPool<T>& pool = PoolOf<T>();
        T* object = nullptr;
        if (pool.waiting.empty()) {
            pool.all.push_back(std::make_unique<T>());
            object = pool.all.back().get();
        } else {
            object = pool.waiting.back();
            pool.waiting.pop_back();
        }
        PrepareObject(std::type_index(typeid(T)), object);
        return *object;
    }

    // Takes back an object lent out by GetObject<T>; returned once, already reset.
    template <class T>
    void ReturnObject(T& object)
    {
        PoolOf<T>().waiting.push_back(&object);
    }

protected:
    // For subclasses, e.g. to give each object a way back to this pool. `object` points to an
    // object of exactly `type`.
    virtual void PrepareObject(std::type_index type, void* object)
    {
        (void)type;
        (void)object;
    }

private:
    struct PoolBase {
        virtual ~PoolBase() = default;
    };
    template <class T>
    struct TypedPool final : PoolBase {
        std::vector<std::unique_ptr<T>> all;
        std::vector<T*> waiting; // non-owning: entries of `all`
    };

    template <class T>
    TypedPool<T>& PoolOf()
    {
        const auto it = _type2Pool.find(std::type_index(typeid(T)));
        if (it == _type2Pool.end()) {
            throw std::runtime_error(std::string("Action provider: can't create action of type ") + boost::core::demangle(typeid(T).name()));
        }
        return static_cast<TypedPool<T>&>(*it->second);
    }

    std::unordered_map<std::type_index, std::unique_ptr<PoolBase>> _type2Pool;
};

} // namespace qel
