#include "net/holder/Player.h"

namespace qel {

namespace {
std::shared_ptr<IMainServerInterface> g_mainServer;      // guarded by Player::_mutex
std::shared_ptr<IBattleServerInterface> g_battleServer;  // guarded by Player::_mutex
std::shared_ptr<IPlayerActions> g_playerActions;         // guarded by Player::_mutex
}  // namespace

std::mutex Player::_mutex;

std::shared_ptr<IMainServerInterface> Player::MainServer()
{
    std::lock_guard lock(_mutex);
    return g_mainServer;
}

void Player::SetMainServer(std::shared_ptr<IMainServerInterface> value)
{
    std::lock_guard lock(_mutex);
    g_mainServer = std::move(value);
}

std::shared_ptr<IBattleServerInterface> Player::BattleServer()
{
    std::lock_guard lock(_mutex);
    return g_battleServer;
}

void Player::SetBattleServer(std::shared_ptr<IBattleServerInterface> value)
{
    std::lock_guard lock(_mutex);
    g_battleServer = std::move(value);
}

std::shared_ptr<IPlayerActions> Player::PlayerActions()
{
    std::lock_guard lock(_mutex);
    return g_playerActions;
}

void Player::SetPlayerActions(std::shared_ptr<IPlayerActions> value)
{
    std::lock_guard lock(_mutex);
    g_playerActions = std::move(value);
}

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
