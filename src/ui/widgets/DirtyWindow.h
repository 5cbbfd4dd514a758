#pragma once

#include "ui/widgets/DirtyWidget.h"
#include "ui/windows/QelWindowManager.h"

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace qel {

namespace detail {
// WindowsUI::Hide, without this header depending on the facade.
void HideThroughFacade(QelWindowManager::IWindow& window);

template <class T>
struct IsNullable : std::is_pointer<T> {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
} // namespace detail

// The data a window was opened with could not be converted to the window's data type.
class AttachedDataError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A data-bound widget that is also a window: it takes the data it is opened with as its `data`
// (and validates in the next frame). Destroyed by any path, it leaves the window stack.
template <class T>
class DirtyWindow : public DirtyWidget<T>, public QelWindowManager::IWindow {
public:
    std::any AttachedData() const override { return std::any(this->data()); }
    // The value must hold a T; an empty one is taken as none when T is a pointer type. Anything
    // else throws AttachedDataError, which reaches the opener.
    void SetAttachedData(std::any value) override
    {
        if (const T* typed = std::any_cast<T>(&value)) {
            this->SetData(*typed);
            return;
        }
        if constexpr (detail::IsNullable<T>::value) {
            if (!value.has_value() || value.type() == typeid(std::nullptr_t)) {
                this->SetData(T{});
                return;
            }
        }
        throw AttachedDataError(std::string("Window ") + std::string(this->TypeName()) + " cannot take data of type " +
                                (value.has_value() ? value.type().name() : "none"));
    }
    // Closes this window through the facade.
    void Hide() { detail::HideThroughFacade(*this); }

protected:
    void OnDestroyed() override { Hide(); }
};

} // namespace qel
