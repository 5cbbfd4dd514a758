#pragma once

#include "foundation/http/HttpClient.h"
#include "net/support/TestBackendProcess.h"

#include <boost/json/parse.hpp>

#include <string>

namespace qel::test {

// One plain GET, as an outside caller (an operator, the backend, a browser) sends it.
inline HttpResponse HttpGetResponse(const std::string& url)
{
    HttpRequest request;
    request.url = url;
    return HttpClient::Perform(request);
}

// The test backend's record of requests, oldest first.
inline boost::json::array Recorded(const TestBackendProcess& backend)
{
    return boost::json::parse(HttpGetResponse(backend.Url("/_test/requests")).body).as_array();
}

} // namespace qel::test
