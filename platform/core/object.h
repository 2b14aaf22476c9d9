#pragma once
// The base of everything that lives in the scene: game objects and components.
//
// Each object owns one slot in the process-wide handle table. The slot's generation changes when the
// object is freed, so a Ref taken earlier reads as null from then on instead of dangling.

#include <cstdint>

#include "platform/core/type_info.h"

namespace platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const TypeInfo& StaticType() {
        static const TypeInfo info("Object", nullptr, nullptr);
        return info;
    }
    virtual const TypeInfo& GetType() const { return StaticType(); }
    // The per-frame callbacks (CallbackBits) this object's class overrides; QUARROW_TYPE fills it in.
    virtual uint32_t CallbackMask() const { return 0; }

    // Marked by Destroy(); the object is freed at the end of the frame and reads as null afterwards.
    bool IsDestroyPending() const { return _destroyPending; }

    uint32_t HandleIndex() const { return _handleIndex; }
    uint32_t HandleGeneration() const { return _handleGeneration; }

    // True while some object holds this slot and generation.
    static bool IsAlive(uint32_t aIndex, uint32_t aGeneration);
    // Number of live objects (game objects and components).
    static uint32_t LiveCount();
    // Sets the handle table's capacity up front so that creating objects during play grows nothing.
    static void ReserveHandles(uint32_t aCapacity);

protected:
    friend class World;
    friend class GameObject;
    bool _destroyPending = false;

private:
    uint32_t _handleIndex;
    uint32_t _handleGeneration;
};

}  // namespace platform
