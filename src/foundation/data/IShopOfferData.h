#pragma once

#include "foundation/data/GameItemCount.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// Authored price details of an offer for analytics; nothing in the client reads them.
struct StatCostDetails {
    std::string shop;
    std::string value;
    std::string currency;
};
BOOST_DESCRIBE_STRUCT(StatCostDetails, (), (shop, value, currency))

// What the shop needs of anything it sells: catalogue items bought directly and the shop's own
// offers. Read-only; the lists are copies. Main thread.
class IShopOfferData {
public:
    virtual ~IShopOfferData() = default;

    // The unique kind of what is sold (a catalogue item answers its own; kept apart from
    // IUniqueKind so that a catalogue item has one IUniqueKind base).
    virtual const std::string& UniqueKind() const = 0;
    // The offer id used on the wire and in the store catalogue; none when it cannot be bought.
    virtual std::optional<std::string> Id() const = 0;
    // What one purchase grants.
    virtual std::vector<GameItemCount> Result() const = 0;
    // What one purchase takes; empty means paid with real money through the store.
    virtual std::vector<GameItemCount> Cost() const = 0;
    // How often the offer can be bought; 0 or less is unlimited.
    virtual std::int32_t BuyLimit() const = 0;
    // Seconds; when positive the offer can be taken for free once per this many seconds.
    virtual std::int32_t FreeCooldown() const = 0;
    // Localized texts.
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0;
    virtual std::vector<StatCostDetails> CostStats() const = 0;
    // The path of the widget template that shows the offer; none for the shop's default one.
    virtual std::optional<std::string> OfferPrefab() const = 0;
    virtual const std::string& Name() const = 0;
};

} // namespace qel
