#pragma once

#include "foundation/http/HttpClient.h"
#include "foundation/async/Task.h"

#include <memory>

namespace qel {

// Task-based HTTP: transfers run on one background thread of this client (a libcurl multi
// loop), and the awaiting task resumes on its own executor. Any thread may call Send.
// Destroying the client ends unfinished transfers; their tasks fail with "TaskAbandoned".
class HttpTaskClient {
public:
    HttpTaskClient();
    ~HttpTaskClient();
    HttpTaskClient(const HttpTaskClient&) = delete;
    HttpTaskClient& operator=(const HttpTaskClient&) = delete;

    // Completes with the response whatever its status; transport failures are in `error`.
    Task<HttpResponse> Send(HttpRequest request);

private:
    struct Worker;
    std::unique_ptr<Worker> _worker;
};

} // namespace qel
