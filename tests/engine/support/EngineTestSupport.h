#pragma once

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/fakes/MemoryAssetSource.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel::test {

// The hook calls of Recorder components, as "<object>.<hook>", in call order.
struct HookLog {
    std::vector<std::string> calls;
    void Add(const Component& c, const char* hook) { calls.push_back(c.Owner().Name() + "." + hook); }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Records every hook into the HookLog it is given; can be told to throw from one hook.
class Recorder : public Component {
public:
    static inline HookLog* log = nullptr; // set by the fixture
    std::string throwIn;                   // hook name that throws

    void VisitFields(FieldVisitor& v) override { v.Field("throwIn", throwIn); }

protected:
    void Hook(const char* name)
    {
        if (log)
            log->Add(*this, name);
        if (throwIn == name)
            throw std::runtime_error(std::string("boom in ") + name);
    }
    void OnWake() override { Hook("OnWake"); }
    void OnStart() override { Hook("OnStart"); }
    void OnFrame() override { Hook("OnFrame"); }
    void OnEnabled() override { Hook("OnEnabled"); }
    void OnDisabled() override { Hook("OnDisabled"); }
    void OnDestroyed() override { Hook("OnDestroyed"); }
    void OnParentChanging() override { Hook("OnParentChanging"); }
    void OnParentChanged() override { Hook("OnParentChanged"); }
};

// Keeps the engine-log lines with their context for the life of the object.
class ObjectLogCapture {
public:
    struct Line {
        EngineLog::LogType type;
        std::string message;
        std::string context;
    };
    ObjectLogCapture()
    {
        _token = ObjectLog::Messages().Subscribe([this](const ObjectLog::Entry& e) {
            lines.push_back({e.type, std::string(e.message), std::string(e.contextName)});
        });
    }
    ~ObjectLogCapture() { ObjectLog::Messages().Unsubscribe(_token); }
    std::vector<Line> lines;

private:
    EventToken _token;
};

// An engine on fakes with an in-memory asset source the test fills, and the Recorder type
// registered.
struct EngineFixture {
    EngineFixture()
    {
        auto source = std::make_unique<MemoryAssetSource>();
        assets = source.get();
        EngineBackends backends;
        backends.assets = std::move(source);
        engine = std::make_unique<Engine>(std::move(backends));
        engine->Components().Register<Recorder>();
        Recorder::log = &hooks;
    }
    ~EngineFixture()
    {
        engine.reset();
        Recorder::log = nullptr;
    }
    HookLog hooks;
    MemoryAssetSource* assets = nullptr;
    std::unique_ptr<Engine> engine;
};

} // namespace qel::test
