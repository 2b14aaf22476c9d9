#pragma once

namespace moxwork::tasks {

// One step of a task manager: executed every frame until it reports that it is done.
class ITask {
public:
    virtual ~ITask() = default;
    virtual bool IgnoreCycle() const = 0;
    virtual void SetIgnoreCycle(bool aIgnore) = 0;
    // True when the step has finished.
    virtual bool Execute() = 0;
    // Drops the callback (and its stored arguments).
    virtual void Release() = 0;
};

}  // namespace moxwork::tasks
