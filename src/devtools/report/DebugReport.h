#pragma once

// A debug report: titled text sections and, when made with images, titled images, each title
// once, in the order added. Collected from the contributors on the bus for one share. Main
// thread only.

#include "engine/scene/Component.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class IMessagingCenter;

class DebugReport {
public:
    // An image as its writer: puts a PNG at the path, false on failure.
    using Image = std::function<bool(const std::filesystem::path&)>;

    explicit DebugReport(bool withImages) : _withImages(withImages) {}
    bool WithImages() const { return _withImages; }

    // Sends the empty report on the bus; contributors append in subscription order.
    static DebugReport Collect(IMessagingCenter* bus, bool withImages);

    // A repeated title throws std::invalid_argument.
    void AddText(const std::string& title, std::string text);
    // Only for a report made with images (std::logic_error otherwise); a repeated title throws.
    void AddImage(const std::string& title, Image image);
    const std::vector<std::pair<std::string, std::string>>& Texts() const { return _texts; }
    const std::vector<std::pair<std::string, Image>>& Images() const;
    // Writes the failure to the engine log; the report is not changed.
    static void AddException(const std::string& error);

    // Base of every contributor: subscribed from its start until destroyed.
    class Component : public qel::Component {
    public:
        virtual void Append(DebugReport& report) = 0;
        // Append; a failure is logged, the sections added before it stay.
        void AppendSafe(DebugReport& report);

    protected:
        void OnStart() override;
        void OnDestroyed() override;

    private:
        bool _subscribed = false;
    };

private:
    bool _withImages;
    std::vector<std::pair<std::string, std::string>> _texts;
    std::vector<std::pair<std::string, Image>> _images;
};

// The bus message of a collection.
struct DebugReportRequest {
    DebugReport* report = nullptr;
};

} // namespace qel
