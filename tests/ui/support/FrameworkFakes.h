#pragma once

#include "engine/prefabs/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/text/ITextComponent.h"
#include "foundation/core/Statistics.h"
#include "engine/text/ITextStyle.h"

#include <string>
#include <vector>

namespace qel::test {

// A text renderer that draws nothing: remembers its text and colour and wants a fixed size.
class FakeText final : public Renderer, public ITextComponent, public ITextStyle {
public:
    const std::string& Text() const override { return _text; }
    void SetText(std::string value) override { _text = std::move(value); }
    void SetTextColour(Colour value) override { colour = value; }
    glm::vec2 PreferredTextSize() override { return preferred; }
    Bounds WorldBounds() const override { return {}; }
    void Draw(IRenderer&) override {}
    // The base fields are visited first, then the text under the key "text", so a prefab can set
    // it. Colour and preferred size are not visited; a test sets those directly.
    void VisitFields(FieldVisitor& visitor) override
    {
        Renderer::VisitFields(visitor);
        visitor.Field("text", _text);
    }
    Colour colour = Colour::Black();
    glm::vec2 preferred{2.5f, 0.75f};

private:
    std::string _text;
};

// A drawn plate that draws nothing.
class FakePlate final : public Renderer {
public:
    Bounds WorldBounds() const override { return {}; }
    void Draw(IRenderer&) override {}
};

// Every statistics event as "<name>:<args joined by ','>" while it lives.
class StatsCapture final : public Statistics::IStatLogger {
public:
    StatsCapture() { Statistics::RegisterLogger(this); }
    // Disposes the global statistics, not just this logger's registration.
    ~StatsCapture() override { Statistics::Dispose(); }
    StatsCapture(const StatsCapture&) = delete;
    StatsCapture& operator=(const StatsCapture&) = delete;
    // Send("buy", {"gem", "3"}) is stored as "buy:gem,3"; without arguments the colon stays, as in
    // "buy:".
    void Send(const std::string& name, const std::vector<std::string>& args) override
    {
        std::string line = name + ":";
        for (std::size_t i = 0; i < args.size(); ++i)
            line += (i ? "," : "") + args[i];
        events.push_back(line);
    }
    void SendBig(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    std::vector<std::string> events;
};

} // namespace qel::test
