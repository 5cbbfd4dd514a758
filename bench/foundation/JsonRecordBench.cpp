// Record reading and writing against Boost.JSON's own described-struct conversion.
#include "foundation/json/JsonRecord.h"

#include <benchmark/benchmark.h>
#include <boost/describe/class.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value_from.hpp>
#include <boost/json/value_to.hpp>

#include <string>
#include <vector>

namespace bench {

struct Card {
    std::string id;
    int count = 0;
    bool golden = false;
};
// Boost.JSON converts only the members listed here, so a field added to the struct but not to this
// list compiles and is left out of the comparison. The empty parentheses mean no bases.
BOOST_DESCRIBE_STRUCT(Card, (), (id, count, golden))

// Flat: Boost.JSON's own conversion does not take described bases.
struct StartData {
    int id = -1;
    std::string error;
    std::string playerId;
    int seed = 0;
    int firstPlayer = 0;
    double timeLeft = 0;
    std::vector<Card> deck1;
    std::vector<Card> deck2;
    std::vector<std::string> restoreLog;
};
BOOST_DESCRIBE_STRUCT(StartData, (), (id, error, playerId, seed, firstPlayer, timeLeft, deck1, deck2, restoreLog))

StartData Sample() {
    StartData d;
    d.id = 12;
    d.playerId = "player-0001";
    d.seed = 424242;
    d.firstPlayer = 1;
    d.timeLeft = 27.5;
    for (int i = 0; i < 10; ++i) {
        // For i = 4 this gives card_4 with count 2 and golden true. The second deck's ids start at
        // card_20, so the decks share no card. `error` stays empty, which puts an empty string in
        // the sample.
        d.deck1.push_back(Card{"card_" + std::to_string(i), i % 3 + 1, i % 2 == 0});
        d.deck2.push_back(Card{"card_" + std::to_string(20 + i), 1, false});
    }
    for (int i = 0; i < 30; ++i)
        d.restoreLog.push_back("card:1_Card_" + std::to_string(i) + ":2_Hero_0");
    return d;
}

void WriteRecord(benchmark::State& state) {
    const StartData d = Sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(qel::JsonRecord::Serialize(d));
}
BENCHMARK(WriteRecord);

// Times both stages: value_from builds a whole JSON value tree, then serialize turns it into text.
void WriteBoostValueFrom(benchmark::State& state) {
    const StartData d = Sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::serialize(boost::json::value_from(d)));
}
BENCHMARK(WriteBoostValueFrom);

void ReadRecord(benchmark::State& state) {
    const std::string text = qel::JsonRecord::Serialize(Sample());
    for (auto _ : state)
        benchmark::DoNotOptimize(qel::JsonRecord::Parse<StartData>(text));
}
BENCHMARK(ReadRecord);

void ReadBoostValueTo(benchmark::State& state) {
    // Both readers get the same text, written by JsonRecord. value_to throws when a plain member's
    // key is absent, so this run relies on Serialize writing every field of StartData, the empty
    // `error` included.
    const std::string text = qel::JsonRecord::Serialize(Sample());
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::value_to<StartData>(boost::json::parse(text)));
}
BENCHMARK(ReadBoostValueTo);

} // namespace bench
