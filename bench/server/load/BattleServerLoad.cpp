// battle-server-load: K concurrent matches of fast scripted clients against the real battle
// server on loopback, and the same ping frames through a bare Asio echo server as the baseline.
//   battle-server-load [--matches 100,500,1000] [--seconds 10] [--server-threads N]
//                      [--client-threads N] [--log-level 2] [--interval-ms 0,100] [--hostile N]
// Each seat pings in a loop: with interval 0 the next ping goes as soon as the answer is in (the
// most the server can take), otherwise one ping per interval (a steady load). For each K and
// interval it prints the round trips per second (each one frame in, one frame out), the ping
// times (p50, p99) seen by the clients and the server's CPU time per round trip, for the battle
// server and for the echo server, and their ratio. With --hostile N the battle server is also
// measured with N hostile neighbours that flood pings without reading (each dropped by the
// server and joining again), switched on and off in alternate seconds of one run: the ping times
// of the good matches while they flood are set against those of the quiet seconds between, so
// that both see the same load of whatever else runs on the machine. Run it from a release build tree (it reads
// ./Bundles/ for the decks and starts ./apps/battle-server).

#include "foundation/core/Log.h"
#include "net/codec/FrameReader.h"
#include "net/codec/ServerMessage.h"
#include "platform/FileBundleCache.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameDataSerialization.h"
#include "rules/protocol/SerializationUtils.h"
#include "server/match/HeadlessGameData.h"
#include "server/support/BattleServerProcess.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>

#include <netinet/in.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using namespace qel;
using namespace qel::GameDataSerialization;
using boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// ---- the baseline: bytes in, the same bytes out ---------------------------------------------

class EchoSession : public std::enable_shared_from_this<EchoSession> {
public:
    explicit EchoSession(tcp::socket socket) : _socket(std::move(socket)) {}
    void Start() { Read(); }

private:
    void Read()
    {
        _socket.async_read_some(boost::asio::buffer(_buffer), [self = shared_from_this()](auto ec, std::size_t n) {
            if (ec)
                return;
            boost::asio::async_write(self->_socket, boost::asio::buffer(self->_buffer, n),
                                     [self](auto writeError, std::size_t) {
                                         if (!writeError)
                                             self->Read();
                                     });
        });
    }
    tcp::socket _socket;
    std::array<char, 16384> _buffer{};
};

void Accept(tcp::acceptor& acceptor, boost::asio::thread_pool& pool)
{
    acceptor.async_accept(boost::asio::make_strand(pool), [&](auto ec, tcp::socket socket) {
        if (!ec) {
            socket.set_option(tcp::no_delay(true));
            std::make_shared<EchoSession>(std::move(socket))->Start();
        }
        Accept(acceptor, pool);
    });
}

[[noreturn]] void RunEchoServer(int threads, int portPipe)
{
    boost::asio::thread_pool pool(static_cast<std::size_t>(threads));
    tcp::acceptor acceptor(pool, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    const int port = acceptor.local_endpoint().port();
    if (::write(portPipe, &port, sizeof port) != sizeof port)
        std::_Exit(1);
    ::close(portPipe);
    Accept(acceptor, pool);
    pool.join();
    std::_Exit(0);
}

// ---- the clients --------------------------------------------------------------------------

struct Stats {
    std::atomic<bool> measuring{false};
    // Which bucket a ping answered now goes to: 0 none (just after a switch), 1 quiet, 2 hostile.
    std::atomic<int> phase{1};
    std::atomic<std::int64_t> hostileRoundTrips{0};
    std::atomic<std::int64_t> roundTrips{0};
    std::atomic<int> pinging{0};
    std::atomic<int> failed{0};
    std::mutex mutex;
    std::vector<float> rttMs;  // guarded by mutex
};

std::vector<std::uint8_t> Frame(std::string_view command, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> out;
    ServerMessage::WriteToStream(out, command, payload);
    return out;
}

// One seat: joins, sends its deck, ends its mulligan, then pings in a closed loop. In echo mode
// it only pings.
class Client : public std::enable_shared_from_this<Client> {
public:
    Client(boost::asio::io_context& io, Stats& stats, bool echo, std::string token, std::string playerId,
           const std::vector<std::uint8_t>& deckFrame, const std::vector<std::uint8_t>& pingFrame,
           std::chrono::milliseconds interval)
        : _socket(boost::asio::make_strand(io)), _timer(_socket.get_executor()), _stats(stats), _echo(echo),
          _token(std::move(token)), _playerId(std::move(playerId)), _deckFrame(deckFrame), _pingFrame(pingFrame),
          _interval(interval)
    {
    }

    void Start(const tcp::endpoint& endpoint)
    {
        _socket.async_connect(endpoint, [self = shared_from_this()](auto ec) {
            if (ec) {
                ++self->_stats.failed;
                return;
            }
            self->_socket.set_option(tcp::no_delay(true));
            if (self->_echo) {
                ++self->_stats.pinging;
                self->Ping();
            } else {
                self->Send(Frame("joingame", SerializationUtils::Serialize(PlayerJoinData(self->_token, self->_playerId))));
            }
            self->Read();
        });
    }
    void Close()
    {
        boost::asio::post(_socket.get_executor(), [self = shared_from_this()] {
            boost::system::error_code ignored;
            self->_timer.cancel();
            self->_socket.close(ignored);
        });
    }
    std::vector<float> TakeRtts() { return std::move(_rtts); }
    std::vector<float> TakeHostileRtts() { return std::move(_hostileRtts); }
    bool Pinging() const { return _pinging; }
    const std::string& Heard() const { return _heard; }
    const std::string& PlayerId() const { return _playerId; }

private:
    void Send(std::vector<std::uint8_t> bytes)
    {
        _out.push_back(std::move(bytes));
        if (_out.size() == 1)
            WriteNext();
    }
    void WriteNext()
    {
        boost::asio::async_write(_socket, boost::asio::buffer(_out.front()), [self = shared_from_this()](auto ec, std::size_t) {
            if (ec)
                return;
            self->_out.pop_front();
            if (!self->_out.empty())
                self->WriteNext();
        });
    }
    void Ping()
    {
        _pinging = true;
        _sent = Clock::now();
        Send(_pingFrame);
    }
    void NextPing()
    {
        if (_interval.count() == 0) {
            Ping();
            return;
        }
        _timer.expires_at(_sent + _interval);
        _timer.async_wait([self = shared_from_this()](auto ec) {
            if (!ec)
                self->Ping();
        });
    }
    void Read()
    {
        _socket.async_read_some(boost::asio::buffer(_buffer), [self = shared_from_this()](auto ec, std::size_t n) {
            if (ec)
                return;
            std::span<const std::uint8_t> input(self->_buffer.data(), n);
            while (!input.empty()) {
                ServerMessage frame;
                const auto result = self->_reader.Read(input, frame);
                if (result == FrameReader::Result::Malformed) {
                    ++self->_stats.failed;
                    return;
                }
                if (result == FrameReader::Result::Frame)
                    self->OnFrame(frame);
            }
            self->Read();
        });
    }
    void OnFrame(const ServerMessage& frame)
    {
        const std::string& command = frame.Command;
        _heard += command + " ";
        if (command == "ping") {
            const int phase = _stats.phase.load();
            if (_stats.measuring.load() && phase != 0) {
                (phase == 1 ? _rtts : _hostileRtts)
                    .push_back(std::chrono::duration<float, std::milli>(Clock::now() - _sent).count());
                ++(phase == 1 ? _stats.roundTrips : _stats.hostileRoundTrips);
            }
            NextPing();
        } else if (command == "matchready") {
            Send(_deckFrame);
        } else if (command == "ready") {
            const auto state = SerializationUtils::Deserialize<GameStateData>(frame.Payload());
            if (!state || !state->error.empty()) {
                ++_stats.failed;
                return;
            }
            const std::string hero = state->startData.index == 1 ? "2_Hero_0" : "1_Hero_0";
            Send(Frame("mulligan", SerializationUtils::Serialize(MulliganData(hero, ""))));
        } else if (command == "endmulligan") {
            ++_stats.pinging;
            Ping();
        } else if (command == "gamecomplete" || command == "srverror") {
            ++_stats.failed;
        }
    }

    tcp::socket _socket;
    boost::asio::steady_timer _timer;
    Stats& _stats;
    bool _echo;
    std::string _token;
    std::string _playerId;
    const std::vector<std::uint8_t>& _deckFrame;
    const std::vector<std::uint8_t>& _pingFrame;
    std::chrono::milliseconds _interval;
    FrameReader _reader;
    std::array<std::uint8_t, 65536> _buffer{};
    std::deque<std::vector<std::uint8_t>> _out;
    Clock::time_point _sent;
    std::vector<float> _rtts;
    std::vector<float> _hostileRtts;
    std::string _heard;    // strand only: the commands received, for a report on a stuck client
    bool _pinging = false;  // strand only
};

double ProcessCpuSeconds(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        if (i == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// ---- hostile neighbours: flood pings, never read, get dropped, join again --------------------

// The CPUs the flooders run on, apart from those of the server and the good clients (empty: no
// split, they share every CPU). Set once in main before any thread starts.
cpu_set_t g_flooderCpus;
bool g_flooderCpusSet = false;

// Hostile peers run on machines of their own: here a quarter of this process's CPUs is set
// aside for them, and the server, the echo server and the good clients (started afterwards from
// this thread) run on the rest, so that the flooders' own sending and connecting is not billed
// as the server's delay. Returns the split, for the header line.
std::string SetFloodersApart()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return "flooders share every CPU";
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    if (cpus.size() < 4)
        return "flooders share every CPU";
    const std::size_t apart = cpus.size() / 4;
    cpu_set_t rest;
    CPU_ZERO(&rest);
    CPU_ZERO(&g_flooderCpus);
    for (std::size_t i = 0; i < cpus.size(); ++i)
        CPU_SET(cpus[i], i < cpus.size() - apart ? &rest : &g_flooderCpus);
    if (::sched_setaffinity(0, sizeof rest, &rest) != 0)
        return "flooders share every CPU";
    g_flooderCpusSet = true;
    return "flooders on " + std::to_string(apart) + " of " + std::to_string(cpus.size()) + " CPUs, apart";
}

class HostileFlooders {
public:
    HostileFlooders(int count, const tcp::endpoint& endpoint, const std::vector<std::uint8_t>& pingFrame, int runId)
    {
        std::vector<std::uint8_t> burst;
        for (int i = 0; i < 512; ++i)
            burst.insert(burst.end(), pingFrame.begin(), pingFrame.end());
        for (int i = 0; i < count; ++i) {
            const std::string id = "hostile-" + std::to_string(runId) + "-" + std::to_string(i);
            auto join = Frame("joingame", SerializationUtils::Serialize(PlayerJoinData(id, id)));
            _threads.emplace_back([this, i, endpoint, burst, join] { Flood(i, endpoint, join, burst); });
        }
    }
    ~HostileFlooders()
    {
        _stop = true;
        for (auto& thread : _threads)
            thread.join();
    }
    std::int64_t Drops() const { return _drops.load(); }
    // Flooding or resting; a flooder's open connection ends within its 200 ms send time-out.
    void SetActive(bool active) { _active = active; }

private:
    void Flood(int index, const tcp::endpoint& endpoint, const std::vector<std::uint8_t>& join,
               const std::vector<std::uint8_t>& burst)
    {
        // Hostile peers run on machines of their own: here they keep to their own CPUs (or,
        // without a split, yield the shared ones), lest their own sending loops be billed as the
        // server's delay.
        if (g_flooderCpusSet)
            ::sched_setaffinity(0, sizeof g_flooderCpus, &g_flooderCpus);
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(endpoint.port());
        address.sin_addr.s_addr = htonl(endpoint.address().to_v4().to_uint());
        // Each flooder comes from an address of its own (127.0.1.x, still loopback), as a hostile
        // peer on another machine would, not from the good clients' 127.0.0.1.
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr = htonl((127u << 24) | (1u << 8) | (1u + static_cast<std::uint32_t>(index % 250)));
        while (!_stop.load()) {
            if (!_active.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0) {
                ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            const int small = 4096;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            timeval timeout{0, 200000};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::send(fd, join.data(), join.size(), MSG_NOSIGNAL) > 0) {
                while (!_stop.load() && _active.load() && ::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL) > 0) {
                }
                ++_drops;
            }
            ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::atomic<bool> _stop{false};
    std::atomic<bool> _active{false};
    std::atomic<std::int64_t> _drops{0};
    std::vector<std::thread> _threads;
};

struct RunResult {
    double roundTripsPerSecond = 0;
    double p50 = 0;
    double p99 = 0;
    double cpuMicrosPerRoundTrip = 0;
    int failed = 0;
    int pinging = 0;
    std::int64_t hostileDrops = 0;
    double quietP50 = 0;  // with hostile neighbours: the quiet seconds between their floods
    double quietP99 = 0;
};

std::pair<double, double> Percentiles(std::vector<float> all)
{
    if (all.empty())
        return {0, 0};
    std::sort(all.begin(), all.end());
    return {all[all.size() / 2], all[std::min(all.size() - 1, all.size() * 99 / 100)]};
}

RunResult Run(bool echo, int matches, int seconds, int clientThreads, const tcp::endpoint& endpoint, int serverPid,
              const std::vector<std::uint8_t>& deckFrame, const std::vector<std::uint8_t>& pingFrame,
              std::chrono::milliseconds interval, int runId, int hostile = 0)
{
    boost::asio::io_context io;
    Stats stats;
    std::vector<std::shared_ptr<Client>> clients;
    for (int m = 0; m < matches; ++m) {
        const std::string token = "load-" + std::to_string(runId) + "-" + std::to_string(m);
        for (int seat = 0; seat < 2; ++seat)
            clients.push_back(std::make_shared<Client>(io, stats, echo, token, token + "-p" + std::to_string(seat),
                                                       deckFrame, pingFrame, interval));
    }
    auto work = boost::asio::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int t = 0; t < clientThreads; ++t)
        threads.emplace_back([&io] { io.run(); });
    for (auto& client : clients)
        client->Start(endpoint);
    const auto startDeadline = Clock::now() + std::chrono::seconds(60);
    while (stats.pinging.load() < matches * 2 && stats.failed.load() == 0 && Clock::now() < startDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::optional<HostileFlooders> flooders;
    if (hostile > 0)
        flooders.emplace(hostile, endpoint, pingFrame, runId);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // warm
    double cpu = 0;
    double elapsed = 0;
    stats.measuring = true;
    if (!flooders) {
        const double cpuBefore = ProcessCpuSeconds(serverPid);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        cpu = ProcessCpuSeconds(serverPid) - cpuBefore;
    } else {
        // Alternate seconds, quiet first; the first 200 ms after each switch count for neither.
        for (int window = 0; window < 2 * seconds; ++window) {
            const bool loud = window % 2 == 1;
            stats.phase = 0;
            flooders->SetActive(loud);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const double cpuBefore = ProcessCpuSeconds(serverPid);
            const auto start = Clock::now();
            stats.phase = loud ? 2 : 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            if (loud) {
                elapsed += std::chrono::duration<double>(Clock::now() - start).count();
                cpu += ProcessCpuSeconds(serverPid) - cpuBefore;
            }
        }
    }
    stats.measuring = false;
    const std::int64_t trips = flooders ? stats.hostileRoundTrips.load() : stats.roundTrips.load();
    std::int64_t hostileDrops = 0;
    if (flooders) {
        hostileDrops = flooders->Drops();
        flooders.reset();
    }
    int reported = 0;
    for (auto& client : clients) {
        if (!client->Pinging() && reported++ < 4)
            std::fprintf(stderr, "stuck: %s heard: %s\n", client->PlayerId().c_str(), client->Heard().substr(0, 200).c_str());
    }
    for (auto& client : clients)
        client->Close();
    work.reset();
    io.stop();
    for (auto& thread : threads)
        thread.join();
    std::vector<float> quiet;
    std::vector<float> loud;
    for (auto& client : clients) {
        auto rtts = client->TakeRtts();
        quiet.insert(quiet.end(), rtts.begin(), rtts.end());
        rtts = client->TakeHostileRtts();
        loud.insert(loud.end(), rtts.begin(), rtts.end());
    }
    RunResult result;
    result.roundTripsPerSecond = elapsed > 0 ? static_cast<double>(trips) / elapsed : 0;
    if (hostile > 0) {
        std::tie(result.p50, result.p99) = Percentiles(std::move(loud));
        std::tie(result.quietP50, result.quietP99) = Percentiles(std::move(quiet));
    } else {
        std::tie(result.p50, result.p99) = Percentiles(std::move(quiet));
    }
    result.cpuMicrosPerRoundTrip = trips > 0 ? cpu * 1e6 / static_cast<double>(trips) : 0;
    result.failed = stats.failed.load();
    result.pinging = stats.pinging.load();
    result.hostileDrops = hostileDrops;
    return result;
}

std::vector<int> ParseList(const std::string& text)
{
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        out.push_back(std::stoi(item));
    return out;
}

}  // namespace

constexpr const char* kUsage =
    "usage: battle-server-load [--matches 100,500,1000] [--seconds 10] [--server-threads 4]\n"
    "                          [--client-threads 4] [--log-level 2] [--interval-ms 0,100] [--hostile 0]\n"
    "K concurrent matches of pinging clients against ./apps/battle-server (run from a release build\n"
    "tree, which holds ./Bundles/), and the same pings through a bare echo server as the baseline:\n"
    "round trips per second, ping p50 and p99, server CPU per round trip and the ratio to the echo\n"
    "server, for every K of --matches and every interval of --interval-ms (0: as fast as answered).\n"
    "  --matches LIST         match counts K, comma-separated\n"
    "  --seconds S            length of each run\n"
    "  --server-threads N     threads of the battle server and of the echo server\n"
    "  --client-threads N     threads of the clients\n"
    "  --log-level L          the battle server's lowest log level written (2: warnings and above)\n"
    "  --interval-ms LIST     ping intervals, comma-separated\n"
    "  --hostile N            also measure with N neighbours that flood pings without reading, in\n"
    "                         alternate seconds, against the quiet seconds between\n";

int main(int argc, char** argv)
{
    std::vector<int> matchCounts{100, 500, 1000};
    int seconds = 10;
    int serverThreads = 4;
    int clientThreads = 4;
    int logLevel = 2;
    std::vector<int> intervals{0, 100};
    int hostile = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
        const bool known = arg == "--matches" || arg == "--seconds" || arg == "--server-threads" ||
                           arg == "--client-threads" || arg == "--log-level" || arg == "--interval-ms" || arg == "--hostile";
        if (!known || i + 1 == argc) {
            std::fprintf(stderr, "battle-server-load: %s %s\n%s", known ? "missing value of" : "unknown argument",
                         arg.c_str(), kUsage);
            return 2;
        }
        const std::string value = argv[++i];
        try {
            if (arg == "--matches")
                matchCounts = ParseList(value);
            else if (arg == "--seconds")
                seconds = std::stoi(value);
            else if (arg == "--server-threads")
                serverThreads = std::stoi(value);
            else if (arg == "--client-threads")
                clientThreads = std::stoi(value);
            else if (arg == "--log-level")
                logLevel = std::stoi(value);
            else if (arg == "--interval-ms")
                intervals = ParseList(value);
            else
                hostile = std::stoi(value);
        } catch (const std::exception&) {
            std::fprintf(stderr, "battle-server-load: %s needs a number (or a comma-separated list), not \"%s\"\n",
                         arg.c_str(), value.c_str());
            return 2;
        }
    }
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);

    const std::string split = hostile > 0 ? SetFloodersApart() : "";

    // The echo server is forked before this process has any thread.
    int fds[2];
    if (::pipe(fds) != 0)
        return 1;
    const pid_t echoPid = ::fork();
    if (echoPid == 0) {
        ::close(fds[0]);
        RunEchoServer(serverThreads, fds[1]);
    }
    ::close(fds[1]);
    int echoPort = 0;
    if (::read(fds[0], &echoPort, sizeof echoPort) != sizeof echoPort)
        return 1;
    ::close(fds[0]);

    // The bundle cache is needed only while the game data loads; its folder goes with it.
    {
        const auto cacheRoot = std::filesystem::temp_directory_path() / ("qel-load-bench-" + std::to_string(::getpid()));
        std::string error;
        bool loaded = false;
        {
            FileBundleCache cache(cacheRoot);
            loaded = HeadlessGameData::Load("./Bundles/", cache, &error);
        }
        std::error_code ignored;
        std::filesystem::remove_all(cacheRoot, ignored);
        if (!loaded) {
            std::fprintf(stderr, "game data: %s\n", error.c_str());
            ::kill(echoPid, SIGTERM);
            ::waitpid(echoPid, nullptr, 0);
            return 1;
        }
    }
    const auto playable = AvailableCards::GetPlayableCards();
    std::vector<const CardDescription*> cards;
    for (int i = 0; static_cast<int>(cards.size()) < DeckCardList::MaxCards; ++i)
        cards.push_back(playable->Cards()[static_cast<std::size_t>(i % playable->Count())]->Description());
    const auto deckFrame = Frame("ready", SerializationUtils::Serialize(PlayerReadyData(DeckCardList(cards))));
    const auto pingFrame = Frame("ping", SerializationUtils::Serialize(PingData()));

    test::BattleServerProcess server({"\"threads\":" + std::to_string(serverThreads) + ",\"logLevel\":" +
                                          std::to_string(logLevel),
                                      {},
                                      true});
    if (!server.WaitReady()) {
        std::fprintf(stderr, "the battle server did not start:\n%s\n", server.Output().c_str());
        return 1;
    }
    const auto address = boost::asio::ip::make_address_v4("127.0.0.1");
    std::printf("server threads %d, client threads %d, %d s per run, server log level %d%s%s\n", serverThreads,
                clientThreads, seconds, logLevel, split.empty() ? "" : ", ", split.c_str());
    std::printf("%6s %8s %-7s %12s %9s %9s %14s %8s\n", "K", "interval", "server", "trips/s", "p50 ms", "p99 ms",
                "cpu us/trip", "ratio");
    int runId = 0;
    for (const int interval : intervals) {
        for (const int k : matchCounts) {
            const std::chrono::milliseconds every(interval);
            const RunResult battle = Run(false, k, seconds, clientThreads,
                                         {address, static_cast<unsigned short>(server.Port())}, server.Pid(), deckFrame,
                                         pingFrame, every, ++runId);
            const RunResult echo = Run(true, k, seconds, clientThreads, {address, static_cast<unsigned short>(echoPort)},
                                       echoPid, deckFrame, pingFrame, every, ++runId);
            std::printf("%6d %6dms %-7s %12.0f %9.3f %9.3f %14.2f %8s%s\n", k, interval, "battle",
                        battle.roundTripsPerSecond, battle.p50, battle.p99, battle.cpuMicrosPerRoundTrip, "",
                        battle.failed || battle.pinging < 2 * k
                            ? ("  (" + std::to_string(battle.failed) + " failed, " + std::to_string(battle.pinging) +
                               " of " + std::to_string(2 * k) + " pinging)")
                                  .c_str()
                            : "");
            std::printf("%6d %6dms %-7s %12.0f %9.3f %9.3f %14.2f %8.2f\n", k, interval, "echo", echo.roundTripsPerSecond,
                        echo.p50, echo.p99, echo.cpuMicrosPerRoundTrip,
                        echo.cpuMicrosPerRoundTrip > 0 ? battle.cpuMicrosPerRoundTrip / echo.cpuMicrosPerRoundTrip : 0.0);
            if (hostile > 0) {
                const std::size_t linesBefore = server.Lines().size();
                const RunResult loud = Run(false, k, seconds, clientThreads,
                                           {address, static_cast<unsigned short>(server.Port())}, server.Pid(),
                                           deckFrame, pingFrame, every, ++runId, hostile);
                const std::size_t lines = server.Lines().size() - linesBefore;
                std::printf("%6d %6dms %-7s %12.0f %9.3f %9.3f %14.2f   with %d hostile: p50 x%.2f, p99 x%.2f of "
                            "the quiet seconds between (%.3f, %.3f ms); %lld drops, %zu log lines (%.1f a drop)\n",
                            k, interval, "hostile", loud.roundTripsPerSecond, loud.p50, loud.p99,
                            loud.cpuMicrosPerRoundTrip, hostile, loud.quietP50 > 0 ? loud.p50 / loud.quietP50 : 0.0,
                            loud.quietP99 > 0 ? loud.p99 / loud.quietP99 : 0.0, loud.quietP50, loud.quietP99,
                            static_cast<long long>(loud.hostileDrops), lines,
                            loud.hostileDrops > 0 ? static_cast<double>(lines) / loud.hostileDrops : 0.0);
            }
            std::fflush(stdout);
        }
    }
    server.Stop();
    ::kill(echoPid, SIGTERM);
    ::waitpid(echoPid, nullptr, 0);
    return 0;
}
