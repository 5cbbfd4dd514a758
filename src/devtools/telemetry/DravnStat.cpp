/*
 * Turns events into arrays of texts, queues them under a mutex and posts the queue as one JSON
 * batch. Send and SendBig lay out the fields, and both end in Add, which thins out repeated
 * clicks. TryToSend drives the posts already started, then checks in turn for waiting events, the
 * delay and a complete address before it drains the queue. A check that fails leaves the events
 * queued for a later call.
 */
#include "devtools/telemetry/DravnStat.h"

#include "devtools/telemetry/ITelemetryIdentity.h"
#include "foundation/http/HttpClient.h"
#include "foundation/time/IClock.h"
#include "foundation/time/Ticks.h"

#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>

#include <algorithm>
#include <stdexcept>

namespace qel {

DravnStat::DravnStat(const IClock& clock, const ITelemetryIdentity& identity) : _clock(clock), _identity(identity) {}

void DravnStat::Send(const std::string& eventName, const std::vector<std::string>& args)
{
    std::vector<std::string> event;
    event.reserve(args.size() + 2);
    event.emplace_back();
    event.push_back(eventName);
    event.insert(event.end(), args.begin(), args.end());
    Add(std::move(event));
}

void DravnStat::SendBig(const std::string& eventName, const std::string& bigData, const std::vector<std::string>& args)
{
    // The empty text, the name and 8 arguments fill indexes 0 to 9, just below TX_FIELD_INDEX. A
    // ninth argument would be cut off by the resize below.
    if (args.size() > static_cast<std::size_t>(PARAM_COUNT))
        throw std::invalid_argument("DravnStat.SendBig: more than 8 arguments for " + eventName);
    std::vector<std::string> event;
    event.reserve(TX_FIELD_INDEX + 1);
    event.emplace_back();
    event.push_back(eventName);
    event.insert(event.end(), args.begin(), args.end());
    // Pads with empty texts so that the big text lands at index 10 however few arguments came: one
    // argument makes 3 fields, padded to 10.
    event.resize(TX_FIELD_INDEX);
    event.push_back(bigData);
    Add(std::move(event));
}

void DravnStat::Add(std::vector<std::string> event)
{
    MutexLock lock(_eventsMutex);
    if (event[NAME_FIELD_INDEX] == "Click" && event.size() > TX_FIELD_INDEX) {
        // At most two clicks on the same control wait in one batch.
        const auto same = std::count_if(_events.begin(), _events.end(), [&](const std::vector<std::string>& queued) {
            return queued.size() > TX_FIELD_INDEX && queued[NAME_FIELD_INDEX] == "Click" &&
                   queued[TX_FIELD_INDEX] == event[TX_FIELD_INDEX];
        });
        // A third equal click is dropped silently. The count starts again once TryToSend has
        // emptied the queue.
        if (same >= 2)
            return;
    }
    _events.push_back(std::move(event));
}

std::vector<std::vector<std::string>> DravnStat::Queued() const
{
    MutexLock lock(_eventsMutex);
    return _events;
}

std::string DravnStat::WriteBatch(const std::vector<std::vector<std::string>>& events)
{
    std::string out = "[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i)
            out += ',';
        out += '[';
        for (std::size_t j = 0; j < events[i].size(); ++j) {
            if (j)
                out += ',';
            // Serializing as a JSON string adds the quotes and escapes quotes, backslashes and
            // control characters inside the text.
            out += boost::json::serialize(boost::json::string(events[i][j]));
        }
        out += ']';
    }
    out += ']';
    return out;
}

std::string DravnStat::BuildAddress() const
{
    if (_url.empty())
        return {};
    const std::int64_t nid = _identity.NetworkId();
    const std::string auth = _identity.SupportAuth();
    if (nid == 0 || auth.empty())
        return {};
    std::string uid = _identity.UserId();
    // A missing user id does not hold the batch back, unlike a missing network id or credential.
    if (uid.empty())
        uid = "null";
    return _url + "?nid=" + std::to_string(nid) + "&uid=" + HttpClient::Escape(uid) +
           "&sid=" + HttpClient::Escape(_identity.SessionId()) + "&auth=" + HttpClient::Escape(auth) +
           "&tag=" + HttpClient::Escape(_identity.BuildVersion()) + "|" + HttpClient::Escape(_identity.DataVersion());
}

void DravnStat::TryToSend()
{
    // Comes before the early returns, so that posts under way go on even when nothing is queued.
    _http.Update();
    {
        MutexLock lock(_eventsMutex);
        if (_events.empty())
            return;
    }
    const std::int64_t now = _clock.GetTime();
    if (_lastSendTime && now - *_lastSendTime < Ticks(std::chrono::seconds(SEND_DELAY_S)).count())
        return;
    // Set before the address is known, so a failed attempt also waits the full 5 seconds before
    // the next one.
    _lastSendTime = now;
    const std::string address = BuildAddress();
    if (address.empty())
        return;
    std::string batch;
    {
        // Writing and clearing share one lock: an event added by another thread meanwhile goes
        // into the next batch instead of being cleared unsent.
        MutexLock lock(_eventsMutex);
        batch = WriteBatch(_events);
        _events.clear();
    }
    HttpRequest request;
    request.url = address;
    request.method = "POST";
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // Escaping keeps an "&", "=" or "+" inside the JSON from being read as form syntax.
    request.body = "data=" + HttpClient::Escape(batch);
    request.connectTimeoutSeconds = 10;
    request.timeoutSeconds = 30;
    request.maxBodyBytes = 64u * 1024u;
    _http.Start(request); // the reply, its status and a transport failure are not looked at
}

} // namespace qel
