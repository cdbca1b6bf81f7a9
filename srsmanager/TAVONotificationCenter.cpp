/*
 * Keeps observers in a token-keyed map under one mutex and calls them synchronously on the posting
 * thread. Posting copies the matching observers under the lock, then calls each one outside it. An
 * observer may therefore add or remove observers, or post, without deadlocking. An observer
 * removed before its turn in a round is skipped. Observers added during a round were not in the
 * copy and so are not called in that round.
 */
#include "TAVONotificationCenter.h"

#include <map>
#include <mutex>
#include <vector>

struct TAVONotificationCenter::Private
{
    struct Entry
    {
        std::string name;
        const void* object;
        // Shared so that a call already in progress keeps the function alive even if
        // removeObserver erases the entry meanwhile.
        std::shared_ptr<Observer> observer;
    };

    std::mutex mutex;
    std::map<uint64_t, Entry> entries; // tokens grow, so the map keeps the order of registration
    uint64_t nextToken = 1;
};

TAVONotificationCenter& TAVONotificationCenter::defaultCenter()
{
    // A function-local static, created once on first use (thread-safe in C++11) and destroyed at
    // program exit.
    static TAVONotificationCenter l_center;
    return l_center;
}

TAVONotificationCenter::TAVONotificationCenter() : d(new Private) {}

TAVONotificationCenter::~TAVONotificationCenter() = default;

uint64_t TAVONotificationCenter::addObserver(const std::string& name, const void* object, Observer observer)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const uint64_t token = d->nextToken++;
    d->entries[token] = Private::Entry{name, object, std::make_shared<Observer>(std::move(observer))};
    return token;
}

void TAVONotificationCenter::removeObserver(uint64_t token)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->entries.erase(token);
}

void TAVONotificationCenter::postNotification(const std::string& name, const void* object)
{
    std::vector<std::pair<uint64_t, std::shared_ptr<Observer>>> matching;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        for (const auto& e : d->entries) {
            if ((e.second.name.empty() || e.second.name == name) && (!e.second.object || e.second.object == object))
                matching.emplace_back(e.first, e.second.observer);
        }
    }
    const TAVONotification note{name, object};
    for (const auto& m : matching) {
        {
            // An observer removed by an earlier one in this round is skipped.
            std::lock_guard<std::mutex> lock(d->mutex);
            if (!d->entries.count(m.first))
                continue;
        }
        if (*m.second)
            (*m.second)(note);
    }
}
