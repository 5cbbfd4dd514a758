#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qel {

// The operating system's share sheet (mobile platforms). The result arrives later, on the main
// thread.
class IShareSheet {
public:
    enum class Result { Unknown, Shared, NotShared };
    struct Attachment {
        std::filesystem::path file;
        std::string mimeType;
    };
    struct Request {
        std::string subject;
        std::string title;
        std::string text;
        std::vector<Attachment> attachments;
    };
    using Callback = std::function<void(Result result, const std::string& target)>;

    virtual ~IShareSheet() = default;
    virtual void Share(Request request, Callback done) = 0;
};

} // namespace qel
