/*
 * Keeps the one target selector in use, as a plain pointer that is null when no selection is
 * running.
 */
#include "rules/TargetManager.h"

namespace qel {

namespace {

ITargetSelectorUI* currentTargetSelector = nullptr; // owned by the battle view

} // namespace

ITargetSelectorUI* TargetManager::CurrentTargetSelector()
{
    return currentTargetSelector;
}

void TargetManager::SetUITargetSelector(ITargetSelectorUI* selector)
{
    currentTargetSelector = selector;
}

void TargetManager::FinishSelection(bool)
{
    // Only forgets the selector, whatever the argument; nothing is destroyed.
    currentTargetSelector = nullptr;
}

} // namespace qel
