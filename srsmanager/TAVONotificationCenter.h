#ifndef TAVONOTIFICATIONCENTER_H
#define TAVONOTIFICATIONCENTER_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#define TAVOSRSMANAGER_EXPORT __attribute__((visibility("default")))

struct TAVONotification
{
    std::string name;
    const void* object; // the poster, e.g. the TAVOSRSManager
};

// A plain notification centre: observers are called on the posting thread, in the order they were added.
class TAVOSRSMANAGER_EXPORT TAVONotificationCenter
{
public:
    using Observer = std::function<void(const TAVONotification&)>;

    static TAVONotificationCenter& defaultCenter();

    TAVONotificationCenter();
    ~TAVONotificationCenter();
    TAVONotificationCenter(const TAVONotificationCenter&) = delete;
    TAVONotificationCenter& operator=(const TAVONotificationCenter&) = delete;

    // An empty name matches every name, a null object every poster. Returns a token for removeObserver.
    uint64_t addObserver(const std::string& name, const void* object, Observer observer);
    // After this returns the observer is not called again (unless it is running on another thread now).
    void removeObserver(uint64_t token);
    void postNotification(const std::string& name, const void* object);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

#endif // TAVONOTIFICATIONCENTER_H
