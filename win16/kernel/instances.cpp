// Module instances: the image each runs and the instance lock of its Windows directory.
#include <memory>

#include "win16/core/handle_table.h"
#include "win16/kernel/instance_lock.h"
#include "win16/kernel/kernel_reset.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/kernel/module.h"

namespace win16::kernel {

namespace {

struct InstanceRecord {
    const ModuleImage* image = nullptr;
    std::shared_ptr<InstanceLock> lock;  // null for a Beside run and when another process holds it
};

HandleTable<InstanceRecord, HandleKind::Instance>& Instances()
{
    static HandleTable<InstanceRecord, HandleKind::Instance> instances;
    return instances;
}

}  // namespace

StartedInstance StartInstance(const ModuleImage& image, InstanceRun run)
{
    InstanceRecord record{&image, nullptr};
    HINSTANCE previous = 0;
    if (run == InstanceRun::Alone) {
        record.lock = InstanceLock::Acquire(WindowsDirectory(), image.definition.name);
        previous = record.lock ? 0 : kInstanceOfOtherProcess;
    }
    const HINSTANCE instance = Instances().Add(std::move(record));
    if (instance == 0)
        return {};
    return {instance, previous};
}

void EndInstance(HINSTANCE instance) { Instances().Remove(instance); }

const ModuleImage* ImageOfInstance(HINSTANCE instance)
{
    const InstanceRecord* record = Instances().Find(instance);
    return record == nullptr ? nullptr : record->image;
}

void ResetInstances() { Instances().Clear(); }

size_t testing::LiveInstances() { return Instances().LiveCount(); }

}  // namespace win16::kernel
