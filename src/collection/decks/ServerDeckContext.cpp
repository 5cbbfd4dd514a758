/*
 * Keeps the player's deck list in step with the backend. Create spawns Load, which asks for all
 * decks, merges the reply into the list and retries on a GameException. Creating and deleting a
 * deck each send their request first and then hand the pending reply to a static coroutine, which
 * changes the list only once the reply has succeeded. The list is shared by all three paths, and
 * Load may finish after a deck was added, hence its merge.
 */
#include "collection/decks/ServerDeckContext.h"

#include "collection/decks/DeckRecords.h"
#include "collection/decks/ServerDeck.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "ui/facade/UI.h"

#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <optional>
#include <set>

namespace qel {

namespace {

Task<void> TimerDelay(std::chrono::milliseconds delay)
{
    // The timer uses the executor of the awaiting coroutine and lives in this coroutine's frame,
    // so it outlasts the wait.
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, delay);
    co_await timer.async_wait(boost::asio::use_awaitable);
}

} // namespace

ServerDeckContext::ServerDeckContext(std::shared_ptr<IMainServerInterface> server, Settings settings)
    : ServerModule(std::move(server)), _settings(std::move(settings))
{
    if (!_settings.executor)
        _settings.executor = MainThread();
    // An empty callable counts as not set, so Load can call both functions without testing them.
    if (!_settings.delay)
        _settings.delay = &TimerDelay;
    if (!_settings.showError)
        _settings.showError = [](const GameError& error) { UI::ShowError(error); };
    _settings.loadAttempts = std::max(1, _settings.loadAttempts);
}

std::shared_ptr<ServerDeckContext> ServerDeckContext::Create(std::shared_ptr<IMainServerInterface> server, Settings settings)
{
    auto made = std::make_shared<ServerDeckContext>(std::move(server), std::move(settings));
    Spawn(made->_settings.executor, Load(made));
    return made;
}

Task<void> ServerDeckContext::Load(std::weak_ptr<ServerDeckContext> weak)
{
    // Only a weak hold while a reply or a retry wait is pending: a list the session let go of
    // neither asks again nor shows an error on the screens of the next session.
    std::chrono::milliseconds delay{0};
    if (auto self = weak.lock())
        delay = self->_settings.firstRetryDelay;
    for (int attempt = 1;; ++attempt) {
        GameError failure;
        try {
            // The call is kept outside the if so that the strong pointer is gone before the await;
            // holding it there would keep the service alive until the reply.
            std::optional<Task<std::shared_ptr<const ServerDeckListResponse>>> call;
            if (auto self = weak.lock())
                call.emplace(self->Request<ServerDeckListResponse>("deck.getAll"));
            else
                co_return;
            auto reply = co_await std::move(*call);
            auto self = weak.lock();
            if (!self)
                co_return;
            // A deck already listed (created while this load was under way) keeps its object,
            // updated from the record; one the reply does not list yet is kept after the others.
            std::set<std::string> listed;
            std::vector<std::shared_ptr<IDeck>> list;
            // If the list holds decks 4 and 9 and the reply names 9, 12 and 9 again, the result is
            // 9 (same object, updated), 12 (new), then 4; the second 9 is skipped.
            for (const ServerDeckData& record : reply->decks) {
                const std::string id = std::to_string(record.deck_id);
                if (!listed.insert(id).second)
                    continue;
                auto known = std::find_if(self->_list.begin(), self->_list.end(),
                                          [&](const std::shared_ptr<IDeck>& deck) { return deck->Id() == id; });
                if (known != self->_list.end()) {
                    // The cast relies on each entry being a ServerDeck, which holds because Load
                    // and CreateTask add no other type.
                    std::static_pointer_cast<ServerDeck>(*known)->Update(record);
                    list.push_back(*known);
                } else {
                    list.push_back(std::make_shared<ServerDeck>(self->ServerShared(), self, record));
                }
            }
            for (auto& deck : self->_list)
                if (!listed.count(deck->Id()))
                    list.push_back(deck);
            // The new list replaces the old in one step with no await since the reply, so no other
            // main-thread code sees it half merged. Iterators taken from GetList before this are
            // no longer valid.
            self->_list = std::move(list);
            // Stays false when every attempt fails, even if decks were created meanwhile.
            self->_ready = true;
            co_return;
        } catch (const GameException& e) {
            // A co_await is not allowed inside a catch block, so the error is copied out and the
            // wait happens below.
            failure = e.Error();
        }
        std::optional<Task<void>> wait;
        if (auto self = weak.lock()) {
            // With the default settings the waits are 1000, 2000, 4000 and 8000 ms, and the fifth
            // failure is shown instead of retried.
            if (attempt >= self->_settings.loadAttempts) {
                Log::Warning("ServerDeckContext: deck.getAll failed " + std::to_string(attempt) +
                             " times: " + failure.Code());
                self->_settings.showError(failure);
                co_return;
            }
            Log::Warning("ServerDeckContext: deck.getAll failed (" + failure.Code() + "), next attempt in " +
                         std::to_string(delay.count()) + " ms");
            wait.emplace(self->_settings.delay(delay));
        } else {
            co_return;
        }
        co_await std::move(*wait);
        delay *= 2;
    }
}

Task<std::shared_ptr<IDeck>> ServerDeckContext::Create(std::string presetId)
{
    return CreateTask(shared_from_this(), Request<ServerDeckSingleResponse>("deck.create", PresetIdField{std::move(presetId)}));
}

// Static with an owning self, so the service stays alive until the reply is handled.
Task<std::shared_ptr<IDeck>> ServerDeckContext::CreateTask(std::shared_ptr<ServerDeckContext> self,
                                                           Task<std::shared_ptr<const ServerDeckSingleResponse>> reply)
{
    auto data = co_await std::move(reply);
    auto deck = std::make_shared<ServerDeck>(self->ServerShared(), self, data->deck);
    self->_list.push_back(deck);
    co_return deck;
}

Task<void> ServerDeckContext::Delete(std::shared_ptr<ServerDeck> deck)
{
    // The deck is copied, not moved: arguments may be evaluated in any order, and a move could
    // empty the pointer before Id() is read.
    return DeleteTask(shared_from_this(), deck, Request<ServerDeckSingleResponse>("deck.remove", DeckIdField{deck->Id()}));
}

Task<void> ServerDeckContext::DeleteTask(std::shared_ptr<ServerDeckContext> self, std::shared_ptr<ServerDeck> deck,
                                         Task<std::shared_ptr<const ServerDeckSingleResponse>> reply)
{
    // A failed call throws here, so the deck stays in the list.
    co_await std::move(reply);
    auto& list = self->_list;
    // Compares object identity, not ids; this works after a reload because Load keeps known
    // objects. A deck not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), std::static_pointer_cast<IDeck>(deck)), list.end());
}

} // namespace qel
