// The change notice's subscriber lists.
#include "shell/change_notice.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

std::array<std::vector<ChangeSubscriber>, kChangeKinds> gSubscribers;

std::vector<ChangeSubscriber> *ListOf(ChangeKind kind)
{
    const int k = int(kind);
    return k >= 0 && k < kChangeKinds ? &gSubscribers[size_t(k)] : nullptr;
}

}  // namespace

void SubscribeToChange(ChangeKind kind, ChangeSubscriber subscriber)
{
    std::vector<ChangeSubscriber> *list = ListOf(kind);
    if (!list || !subscriber) return;
    if (std::find(list->begin(), list->end(), subscriber) == list->end()) list->push_back(subscriber);
}

void UnsubscribeFromChange(ChangeKind kind, ChangeSubscriber subscriber)
{
    if (std::vector<ChangeSubscriber> *list = ListOf(kind))
        list->erase(std::remove(list->begin(), list->end(), subscriber), list->end());
}

void Announce(ChangeKind kind, UInt32 detail)
{
    const std::vector<ChangeSubscriber> *list = ListOf(kind);
    if (!list) return;
    // A follower may announce another change, or subscribe, while it is told:
    // the list is walked by index over the followers there at the start.
    const size_t n = list->size();
    for (size_t i = 0; i < n && i < list->size(); ++i) (*list)[i](detail);
}
