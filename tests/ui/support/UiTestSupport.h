#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/fakes/MemoryAssetSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/IGameInput.h"
#include "ui/support/ScriptedInput.h"
#include "ui/taps/GenericTapListener.h"
#include "ui/taps/TapController.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

inline InputTouch Touch(float x, float y, TouchPhase phase = TouchPhase::Stationary)
{
    InputTouch touch;
    touch.position = {x, y};
    touch.phase = phase;
    return touch;
}

// A listener that writes every event it gets into a shared log as "<name>:<event>", with
// "+drag" when inDrag is set, and counts the runs of its click action.
class Probe : public GenericTapListener {
public:
    std::vector<std::string>* log = nullptr;
    int actions = 0;
    float lastTapTime = -1;
    std::string throwOn; // an event name ("Start", "Click", ...) at which it throws

    static std::string Name(TapHandlerEvent e)
    {
        switch (e) {
        case TapHandlerEvent::Start: return "Start";
        case TapHandlerEvent::Pressed: return "Pressed";
        case TapHandlerEvent::DragStart: return "DragStart";
        case TapHandlerEvent::End: return "End";
        case TapHandlerEvent::Canceled: return "Canceled";
        }
        return "?";
    }
    void Click() override
    {
        Write("Click");
        GenericTapListener::Click();
    }
    void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distance) override
    {
        lastTapTime = tapTime;
        Write(Name(e) + (inDrag ? "+drag" : ""));
        GenericTapListener::TapEvent(e, inDrag, tapTime, distance);
    }

protected:
    void OnWake() override
    {
        ClickEvent = [this] { ++actions; };
    }

private:
    void Write(const std::string& event)
    {
        if (log)
            log->push_back(Owner().Name() + ":" + event);
        if (!throwOn.empty() && event.starts_with(throwOn))
            throw std::runtime_error("listener failed at " + event);
    }
};

// A plain global listener writing into the same log as "<name>:<event>".
class GlobalProbe final : public ITapListener {
public:
    GlobalProbe(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    std::function<void(TapHandlerEvent)> onEvent;
    void Click() override { _log.push_back(_name + ":Click"); }
    void TapEvent(TapHandlerEvent e, bool inDrag, float, glm::vec3) override
    {
        _log.push_back(_name + ":" + Probe::Name(e) + (inDrag ? "+drag" : ""));
        if (onEvent)
            onEvent(e);
    }
    double TouchPriority() const override { return 0; }
    bool IgnoreTouch() const override { return false; }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// Keeps the engine-log lines with their context while it lives.
class LogCapture {
public:
    struct Line {
        EngineLog::LogType type;
        std::string message;
        std::string context;
    };
    LogCapture()
    {
        _token = ObjectLog::Messages().Subscribe([this](const ObjectLog::Entry& e) {
            lines.push_back({e.type, std::string(e.message), std::string(e.contextName)});
        });
    }
    ~LogCapture() { ObjectLog::Messages().Unsubscribe(_token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<Line> lines;

private:
    EventToken _token;
};

// An engine on fakes with a 1080x1920 screen and a main camera showing 100 pixels per world
// unit (world (0, 0) at screen (540, 960)), the scripted input in a fresh service registry and
// a tap dispatcher made first (so it runs first in every frame); prefabs are read from an in-memory
// asset source the test fills (`assets`).
class UiFixture {
public:
    UiFixture()
    {
        auto context = std::make_unique<GameContext>();
        context->Add<IGameInput>(input);
        GameContext::SetInstance(std::move(context));
        auto source = std::make_unique<MemoryAssetSource>();
        assets = source.get();
        EngineBackends backends;
        backends.assets = std::move(source);
        engine = std::make_unique<Engine>(std::move(backends));
        engine->GetScreen().SetSize(1080, 1920);
        SceneObject& cameraObject = engine->CreateObject("Camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        cameraObject.Add<Camera>().SetOrthographicSize(9.6f);
        taps = &engine->CreateObject("Taps").Add<TapController>();
    }
    ~UiFixture()
    {
        engine.reset();
        GameContext::SetInstance(nullptr);
    }
    UiFixture(const UiFixture&) = delete;
    UiFixture& operator=(const UiFixture&) = delete;

    // A probe with a box collider of `size` centred at the world point, under `parent`.
    Probe& AddProbe(const std::string& name, glm::vec2 world, glm::vec2 size = {2, 2}, double priority = 0,
                    Transform* parent = nullptr)
    {
        SceneObject& o = engine->CreateObject(name, parent);
        o.GetTransform().SetPosition({world.x, world.y, 0});
        o.Add<BoxCollider2D>().SetSize(size);
        Probe& probe = o.Add<Probe>();
        probe.log = &events;
        probe.SetTouchPriority(priority);
        return probe;
    }

    static InputVector3 Screen(glm::vec2 world) { return {540 + world.x * 100, 960 + world.y * 100, 0}; }

    // Registers T for prefabs unless a test registered it already.
    template <class T>
    void Use(const char* name)
    {
        if (!engine->Components().Has(name))
            engine->Components().Register<T>(name);
    }

    void Frame(float dt = 0.05f) { engine->Step(dt); }
    void Hold(InputVector3 at, float dt = 0.05f)
    {
        input->position = at;
        input->held = true;
        Frame(dt);
    }
    void Release(float dt = 0.05f)
    {
        input->held = false;
        Frame(dt);
    }
    // A press held for `heldFrames` frames at one point, then released.
    void Tap(InputVector3 at, int heldFrames = 2)
    {
        for (int i = 0; i < heldFrames; ++i)
            Hold(at);
        Release();
    }
    // A plain global listener of the dispatcher, kept until the engine is gone.
    GlobalProbe& AddGlobal(const std::string& name)
    {
        globals.push_back(std::make_unique<GlobalProbe>(name, events));
        taps->AddGlobalListener(*globals.back());
        return *globals.back();
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    MemoryAssetSource* assets = nullptr;
    std::unique_ptr<Engine> engine;
    TapController* taps = nullptr;
    std::vector<std::string> events;
    std::vector<std::unique_ptr<GlobalProbe>> globals;
};

} // namespace qel::test
