/*
 * Runs a pool of coins that fly from one UI point to another and reports when a burst has landed.
 * Setup fills the pool, SpawnCoins takes free coins from it and adds their entities to the engine,
 * and Execute then moves each coin found in the node list. A coin that finishes is freed and its
 * entity leaves the engine, so the same object can serve a later burst. The count in flight and
 * the awaiting flag, set by SpawnCoins and used up by Execute, decide when the completion callback
 * runs.
 */
#include "game//ui/flying_coins_controller.h"
#include "platform/core/game_object.h"

#include "framework/core/mox_engine.h"
#include "framework/core/mox_entity.h"
#include "framework/utils/a.h"
#include "game/ui/world_to_ui.h"
#include "platform/assets/instantiate.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace quarrow {

using moxwork::core::MoxEngine;

void FlyingCoinsController::Setup() {
    _nodes = MoxEngine::GetNodes<FlyingCoinNode>();
    FlyingCoinsView* view = View();
    for (const FlyingCoinsView::CoinItem& item : view->coins) {
        for (int i = 0; i < item.quantity; ++i)
            MakeCoin(item.template_);
    }
}

void FlyingCoinsController::Teardown() {
    // The entity leaves the engine before its object is destroyed. Clearing _nodes at the end
    // makes a later Execute return at once.
    for (const platform::Ref<FlyingCoin>& coin : _pool) {
        if (!coin) continue;
        if (moxwork::core::MoxEntity* e = coin->Entity(); e && e->IsAddedToEngine())
            MoxEngine::RemoveEntity(e);
        platform::Destroy(coin->gameObject());
    }
    _pool.clear();
    _nodes = nullptr;
}

FlyingCoin* FlyingCoinsController::MakeCoin(const platform::Template& aTemplate) {
    if (!aTemplate) return nullptr;
    platform::GameObject* go = platform::Instantiate(aTemplate, View()->CoinParent());
    if (!go) return nullptr;
    FlyingCoin* coin = go->GetComponent<FlyingCoin>();
    if (!coin) {
        moxwork::utils::A::Warning("The coin template `" + aTemplate.name() + "` has no FlyingCoin.",
                                   "[FlyingCoinsController]", go);
        // An instance without the component is destroyed here, so nothing unusable enters the pool
        // and the caller gets null.
        platform::Destroy(go);
        return nullptr;
    }
    if (!go->GetComponent<moxwork::core::MoxEntity>()) go->AddComponent<moxwork::core::MoxEntity>();
    coin->Free();
    _pool.push_back(coin);
    return coin;
}

FlyingCoin* FlyingCoinsController::TakeFree() {
    // Looks for a free pooled coin first; only when there is none does the pool grow, by one coin
    // from the first template.
    for (const platform::Ref<FlyingCoin>& coin : _pool) {
        if (coin && coin->IsFree()) return coin.Get();
    }
    FlyingCoinsView* view = View();
    if (!view || view->coins.empty()) return nullptr;
    return MakeCoin(view->coins.front().template_);
}

FlyingCoinsController* FlyingCoinsController::SpawnCoins(int aAmount, const platform::Vector3& aStart,
                                                         const platform::Vector3& aTarget) {
    int spawned = 0;
    for (int i = 0; i < aAmount; ++i) {
        // With ten free coins and an amount of 15, ten come from the pool and five are made. This
        // relies on Spawn ending the free state, or the next TakeFree would return the same coin.
        FlyingCoin* coin = TakeFree();
        if (!coin) break;
        coin->Spawn(aStart, aTarget);
        if (moxwork::core::MoxEntity* e = coin->Entity(); e && !e->IsAddedToEngine()) MoxEngine::AddEntity(e);
        ++spawned;
    }
    if (spawned < aAmount) {
        moxwork::utils::A::Warning("No coin template to fly " + std::to_string(aAmount - spawned) + " coins.",
                                   "[FlyingCoinsController]");
    }
    // Coins that could not be made never arrive: only the ones in the air are waited for.
    _inFlight = spawned;
    _awaiting = true;
    return this;
}

FlyingCoinsController* FlyingCoinsController::SpawnCoinsWorld(int aAmount,
                                                              const platform::Vector3& aWorldStart,
                                                              const platform::Vector3& aTarget) {
    // Only the start is converted; the target is already in UI space.
    return SpawnCoins(aAmount, WorldToUi::Convert(aWorldStart), aTarget);
}

FlyingCoinsController* FlyingCoinsController::OnComplete(std::function<void()> aCallback) {
    // Chaining this after SpawnCoins is early enough, since completion is given only from Execute.
    _complete.Set(std::move(aCallback));
    return this;
}

void FlyingCoinsController::Complete() {
    // Cleared before the callback, so a burst started inside it keeps its own awaiting flag.
    _awaiting = false;
    _complete.Invoke();
}

void FlyingCoinsController::Execute() {
    if (!_nodes) return;
    const float dt = platform::Time::deltaTime();
    // Runs backwards because finished coins are removed on the way; the check below covers a list
    // that shrank by more than one.
    for (int i = _nodes->Count() - 1; i >= 0; --i) {
        if (i >= _nodes->Count()) continue;
        FlyingCoin* coin = (*_nodes)[i]->Component1();
        if (!coin) continue;
        coin->UpdateLogic(dt);
        if (coin->CurrentState() == FlyingCoin::State::Spawn &&
            coin->PrevState() != FlyingCoin::State::Spawn) {
            if (!EventCoinSpawn.Empty()) EventCoinSpawn.Raise();
        }
        if (coin->CurrentState() == FlyingCoin::State::Finish) {
            coin->Free();
            if (moxwork::core::MoxEntity* e = coin->Entity()) MoxEngine::RemoveEntity(e);
            if (!EventCoinCollect.Empty()) EventCoinCollect.Raise();
            --_inFlight;
            if (_inFlight == 0) Complete();
        }
    }
    // A burst of no coins (or one whose coins could not be made) completes too.
    if (_awaiting && _inFlight <= 0) Complete();
}

}  // namespace quarrow
