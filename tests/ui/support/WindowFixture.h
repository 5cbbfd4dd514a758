#pragma once

#include "ui/support/FrameworkFakes.h"
#include "ui/support/UiTestSupport.h"

#include "engine/render/Renderer.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "ui/controls/Button.h"
#include "ui/facade/FloatingText.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingPopupUI.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/windows/PopupWindowUI.h"
#include "ui/restrictions/TapControllerRestrictions.h"
#include "ui/windows/SimpleWindow.h"
#include "ui/windows/WindowOpenedEvent.h"
#include "ui/windows/WindowsUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {

// A second window type, for searches by type.
class OtherWindow final : public SimpleWindow {};

// The UI fixture with a message bus, the tap restrictions, a window facade and window templates
// in memory: "prefabs/<Type>Window" is a window of that type with a sort group and a tappable
// probe "Inside" (2 x 2 units) at the window's centre.
class WindowFixture : public UiFixture {
public:
    WindowFixture()
    {
        bus = std::make_shared<InGameMessagingCenter>();
        GameContext::Instance().Add<IMessagingCenter>(bus);
        bus->Subscribe<WindowOpenedEvent>(
            IMessagingCenter::Handler<WindowOpenedEvent>::Keyed(this, "opened", [this](const WindowOpenedEvent& e) {
                opened.push_back(&e.Window());
            }));
        Use<Probe>("Probe");
        Use<OtherWindow>("OtherWindow");
        Use<FakeText>("FakeText");
        Use<FakePlate>("FakePlate");
        Use<SimpleWindow>("SimpleWindow");
        Use<PopupWindowUI>("PopupWindowUI");
        Use<GenericTapListener>("GenericTapListener");
        Use<Button>("Button");
        Use<ConfirmPopup>("ConfirmPopup");
        Use<LoadingPopupUI>("LoadingPopupUI");
        Use<FloatingText>("FloatingText");
        restrictions = &engine->CreateObject("Restrictions").Add<TapControllerRestrictions>();
        facade = &engine->CreateObject("WindowsUI").Add<WindowsUI>();
        closedToken = WindowsUI::OnWindowClosed().Subscribe([this](QelWindowManager::IWindow& w) { closed.push_back(&w); });
        for (const char* type : {"SimpleWindow", "OtherWindow"})
            assets->Set(std::string("prefabs/") + type + ".json", std::string(R"({"name": ")") + type +
                                                                   R"(", "components": [{"type": ")" + type +
                                                                   R"("}, {"type": "SortGroup"}],
                "children": [{"name": "Inside", "components": [{"type": "BoxCollider2D", "size": [2, 2]},
                                                               {"type": "Probe"}]}]})");
    }
    ~WindowFixture()
    {
        WindowsUI::OnWindowClosed().Unsubscribe(closedToken);
        Loading::HideAll();
    }

    // Opens a window of the template type placed at a world point.
    template <class T = SimpleWindow>
    T& Open(glm::vec2 at, std::any data = {}, const char* type = "SimpleWindow")
    {
        auto* window = WindowsUI::ShowWindow(AssetPath{std::string("prefabs/") + type}, std::move(data));
        EXPECT_NE(window, nullptr);
        T& t = dynamic_cast<T&>(*window);
        t.GetTransform().SetPosition({at.x, at.y, 0});
        return t;
    }
    static Probe& InsideOf(Component& window) { return *window.Owner().Find("Inside")->Get<Probe>(); }
    // Taps at a world point and tells whether `probe` ran its click action.
    bool Tapped(Probe& probe, glm::vec2 at)
    {
        const int before = probe.actions;
        Tap(Screen(at));
        return probe.actions > before;
    }
    static std::int32_t OrderOf(Component& window) { return window.Get<SortGroup>()->SortingOrder(); }

    std::shared_ptr<InGameMessagingCenter> bus;
    TapControllerRestrictions* restrictions = nullptr;
    WindowsUI* facade = nullptr;
    EventToken closedToken = 0;
    std::vector<QelWindowManager::IWindow*> closed;
    std::vector<QelWindowManager::IWindow*> opened;
};

} // namespace qel::test
