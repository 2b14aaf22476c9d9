#pragma once
// MoxTask: a step whose callback returns true when it is done. MoxInstantTask: a step whose callback
// runs once and is done at once. Arguments for the callback are stored with it (the overloads of
// MoxTaskManager::Task bind them).

#include <functional>
#include <utility>

#include "framework/tasks/i_task.h"

namespace moxwork::tasks {

class MoxTask : public ITask {
public:
    explicit MoxTask(std::function<bool()> aProcess, bool aIgnoreCycle = false)
        : _process(std::move(aProcess)), _ignoreCycle(aIgnoreCycle) {}
    bool IgnoreCycle() const override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnore) override { _ignoreCycle = aIgnore; }
    bool Execute() override { return _process ? _process() : true; }
    void Release() override { _process = nullptr; }

private:
    std::function<bool()> _process;
    bool _ignoreCycle;
};

class MoxInstantTask : public ITask {
public:
    explicit MoxInstantTask(std::function<void()> aProcess, bool aIgnoreCycle = false)
        : _process(std::move(aProcess)), _ignoreCycle(aIgnoreCycle) {}
    bool IgnoreCycle() const override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnore) override { _ignoreCycle = aIgnore; }
    bool Execute() override {
        if (_process) _process();
        return true;
    }
    void Release() override { _process = nullptr; }

private:
    std::function<void()> _process;
    bool _ignoreCycle;
};

}  // namespace moxwork::tasks
