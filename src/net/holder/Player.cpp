#include "net/holder/Player.h"

namespace qel {

namespace {
std::shared_ptr<IMainServerInterface> g_mainServer;      // guarded by Player::_mutex
std::shared_ptr<IBattleServerInterface> g_battleServer;  // guarded by Player::_mutex
std::shared_ptr<IPlayerActions> g_playerActions;         // guarded by Player::_mutex

// One reading and one replacing rule for the three handles. The replaced handle is released
// after the lock is let go, so its destructor may reach the holder again.
template <class T>
std::shared_ptr<T> ReadHandle(std::mutex& mutex, const std::shared_ptr<T>& slot)
{
    std::lock_guard lock(mutex);
    return slot;
}

template <class T>
void ReplaceHandle(std::mutex& mutex, std::shared_ptr<T>& slot, std::shared_ptr<T> value)
{
    std::unique_lock lock(mutex);
    slot.swap(value);
    lock.unlock();
}
}  // namespace

std::mutex Player::_mutex;

std::shared_ptr<IMainServerInterface> Player::MainServer() { return ReadHandle(_mutex, g_mainServer); }
void Player::SetMainServer(std::shared_ptr<IMainServerInterface> value) { ReplaceHandle(_mutex, g_mainServer, std::move(value)); }
std::shared_ptr<IBattleServerInterface> Player::BattleServer() { return ReadHandle(_mutex, g_battleServer); }
void Player::SetBattleServer(std::shared_ptr<IBattleServerInterface> value) { ReplaceHandle(_mutex, g_battleServer, std::move(value)); }
std::shared_ptr<IPlayerActions> Player::PlayerActions() { return ReadHandle(_mutex, g_playerActions); }
void Player::SetPlayerActions(std::shared_ptr<IPlayerActions> value) { ReplaceHandle(_mutex, g_playerActions, std::move(value)); }

GameEnvironment& Player::Environment()
{
    static GameEnvironment environment;
    return environment;
}

PlayerData& Player::MyData()
{
    static PlayerData data;
    return data;
}

PlayerData& Player::EnemyData()
{
    static PlayerData data;
    return data;
}

}  // namespace qel
