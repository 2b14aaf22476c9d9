/*
 * Keeps tweens in a pool of slots and advances them frame by frame. A slot is named by index and
 * generation, and a handle adds the manager's registry index and serial, so a reference to
 * something ended simply stops matching. Update walks the list of active entries and steps those
 * that run on their own; a sequence moves its members itself, along a linked list in its slot.
 * Getters, setters and callbacks may kill or start tweens in the middle of a step, so the step
 * checks the generation again after calling them. Slots released while such code runs wait in
 * _dying before they are reused.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_slot.h"

namespace platform {
using detail::SlotKind;
using detail::SlotState;

namespace {
constexpr uint32_t kChunkShift = 6;
// Has to stay a power of two, because At splits an index with a shift and a mask.
constexpr uint32_t kChunkSize = 1u << kChunkShift;

// Managers by registry index, with the serial of the manager that holds the index now, so that a handle
// kept after its manager is gone finds nothing instead of a dangling pointer.
struct RegistryEntry {
    TweenManager* manager = nullptr;
    uint32_t serial = 0;
};
struct Registry {
    std::vector<RegistryEntry> entries;
    std::vector<uint32_t> free;
    // Starts at 1 and skips 0 when it wraps, so the serial 0 of a default handle matches no
    // manager.
    uint32_t nextSerial = 1;
};
Registry& Managers() {
    // Built on first use, inside the constructor of the first manager. A manager with static
    // lifetime therefore finds it ready, and it is destroyed after that manager, whose destructor
    // still writes to it.
    static Registry registry;
    return registry;
}

double NonNegative(float aSeconds) {
    // NaN and negative frame times become 0, so a tween's clock never runs backward.
    return aSeconds > 0.0f ? static_cast<double>(aSeconds) : 0.0;
}

uint32_t NextGeneration(uint32_t aGeneration) {
    // 0 is never handed out, so a default handle can never match a slot.
    return aGeneration + 1 == 0 ? 1 : aGeneration + 1;
}
}  // namespace

// ----------------------------------------------------------------------------------------------------
// Construction and the pool

TweenManager::TweenManager(int aCapacity) {
    Registry& r = Managers();
    if (!r.free.empty()) {
        _registryIndex = r.free.back();
        r.free.pop_back();
    } else {
        _registryIndex = static_cast<uint32_t>(r.entries.size());
        r.entries.emplace_back();
    }
    _serial = r.nextSerial++;
    if (r.nextSerial == 0) r.nextSerial = 1;
    // The registry keeps this address, so the manager must stay where it was built. Reusing a
    // freed index is harmless to old handles, as the new serial differs from theirs.
    r.entries[_registryIndex] = RegistryEntry{this, _serial};
    Reserve(aCapacity);
}

TweenManager::~TweenManager() {
    Registry& r = Managers();
    r.entries[_registryIndex] = RegistryEntry{};
    r.free.push_back(_registryIndex);
    // The slots' callables are destroyed with the chunks, none of them called.
}

TweenManager& TweenManager::Current() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Reserve(int aCapacity) {
    if (aCapacity > static_cast<int>(_slotCount)) Grow(static_cast<uint32_t>(aCapacity));
}

void TweenManager::Grow(uint32_t aNewCount) {
    // Rounds up to whole chunks: 65 slots need (65 + 63) / 64 = 2 chunks, which makes 128.
    // Existing slots stay where they are, since only the pointers to the chunks move when the
    // vector grows; code that holds a Slot& across a user call relies on this.
    const uint32_t chunks = (aNewCount + kChunkSize - 1) / kChunkSize;
    while (_chunks.size() < chunks) {
        _chunks.push_back(std::make_unique<Slot[]>(kChunkSize));
        const uint32_t base = static_cast<uint32_t>(_chunks.size() - 1) * kChunkSize;
        _free.reserve(base + kChunkSize);
        // Hand out low indexes first.
        for (uint32_t i = kChunkSize; i-- > 0;)
            _free.push_back(base + i);
        _slotCount = base + kChunkSize;
    }
    // One entry per slot is enough, because Release turns away a slot that is dying already. With
    // this room set aside, killing tweens does not allocate.
    _dying.reserve(_slotCount);
    // Entries of tweens that die during an Update stay until its end, next to those started meanwhile.
    _active.reserve(2 * static_cast<size_t>(_slotCount));
}

TweenManager::Slot& TweenManager::At(uint32_t aIndex) const {
    // Index 130 is chunk 2 (130 >> 6), place 2 (130 & 63).
    return _chunks[aIndex >> kChunkShift][aIndex & (kChunkSize - 1)];
}

uint32_t TweenManager::Allocate() {
    if (_free.empty()) {
        // Doubles, but adds at least one chunk, so an empty pool grows from 0 to 64, then to 128
        // and 256.
        const uint32_t grown = std::max(2 * _slotCount, _slotCount + kChunkSize);
        log::Warning("TweenManager: all " + std::to_string(_slotCount) +
                     " tween slots are in use; grew the pool to " + std::to_string(grown) +
                     ". Reserve more up front.");
        Grow(grown);
    }
    const uint32_t i = _free.back();
    _free.pop_back();
    Slot& s = At(i);
    s.state = SlotState::Active;
    return i;
}

void TweenManager::PushActive(uint32_t aIndex) {
    // Drops stale entries before the vector would have to grow, but only while nobody walks the
    // list by index. The entry records the generation, so it goes stale by itself once the slot is
    // released and reused.
    if (_active.size() == _active.capacity() && !_inUpdate && _walking == 0) CompactActive();
    _active.push_back(Entry{aIndex, At(aIndex).generation});
    ++_liveTop;
}

void TweenManager::CompactActive() {
    // Keeps the remaining entries in order, so tweens go on running in the order they were
    // started.
    std::erase_if(_active, [this](const Entry& aEntry) { return !RunsOnItsOwn(aEntry); });
}

bool TweenManager::RunsOnItsOwn(const Entry& aEntry) const {
    const Slot& s = At(aEntry.index);
    return s.generation == aEntry.generation && s.state == SlotState::Active && !s.nested;
}

bool TweenManager::Alive(uint32_t aIndex, uint32_t aGeneration) const {
    const Slot& s = At(aIndex);
    return s.generation == aGeneration && s.state == SlotState::Active;
}

void TweenManager::Release(uint32_t aIndex) {
    Slot& s = At(aIndex);
    if (s.state == SlotState::Free || s.state == SlotState::Dying) return;
    // The new generation makes all handles read dead at once, even when the slot itself is
    // recycled later. A slot in the Completing state passes the check above, which is how Finish
    // gets rid of it.
    s.state = SlotState::Dying;
    s.generation = NextGeneration(s.generation);
    // A nested tween was taken off this count when its sequence took it in.
    if (!s.nested) --_liveTop;
    // Recycling destroys the callables, so it waits while user code (maybe one of them) is running.
    if (_inUpdate || _depth > 0) {
        _dying.push_back(aIndex);
    } else {
        Recycle(aIndex);
    }
}

void TweenManager::Disable(uint32_t aIndex) {
    // A sequence member stays linked in its sequence (which recycles it) but never runs again.
    Slot& s = At(aIndex);
    if (s.state != SlotState::Active) return;
    s.state = SlotState::Dying;
    s.generation = NextGeneration(s.generation);
}

void TweenManager::Recycle(uint32_t aIndex) {
    Slot& s = At(aIndex);
    // A sequence owns its members' slots and returns them together with its own. The next link is
    // read before the member is reset. A member still active gets a new generation here, so that
    // its handles die too; a disabled one had its generation changed already.
    for (uint32_t m = s.first; m != detail::kNoSlot;) {
        Slot& member = At(m);
        const uint32_t next = member.next;
        if (member.state == SlotState::Active) member.generation = NextGeneration(member.generation);
        member.Reset();
        _free.push_back(m);
        m = next;
    }
    s.Reset();
    _free.push_back(aIndex);
}

void TweenManager::FlushDying() {
    // Recycling runs no user code, so the list cannot grow while it is walked.
    for (uint32_t i : _dying)
        Recycle(i);
    _dying.clear();
}

void TweenManager::FlushIfIdle() {
    if (_depth > 0 || _inUpdate) return;
    FlushDying();
    // Waits until stale entries clearly outweigh live ones: with 10 live tweens it compacts above
    // 84 entries. KillWhere walks by index, so entries must not shift under it, while recycling
    // slots does not disturb it.
    if (_walking == 0 && _active.size() > 2 * static_cast<size_t>(_liveTop) + kChunkSize) CompactActive();
}

void TweenManager::Invoke(TweenCallback& aCallback) {
    if (!aCallback) return;
    // A counter rather than a flag, since a callback may complete another tween and so run a
    // further callback. While it is above 0, Release leaves the slot, and the callable running in
    // it, in place.
    ++_depth;
    aCallback();
    --_depth;
}

// ----------------------------------------------------------------------------------------------------
// Handles

TweenManager* TweenManager::Resolve(const detail::TweenRef& aRef) {
    const Registry& r = Managers();
    if (aRef.manager >= r.entries.size()) return nullptr;
    const RegistryEntry& e = r.entries[aRef.manager];
    return (e.manager && e.serial == aRef.managerSerial) ? e.manager : nullptr;
}

TweenManager::Slot* TweenManager::Live(const detail::TweenRef& aRef) {
    // Knows nothing of the manager in aRef: the caller must have resolved the reference to this
    // manager first. A slot in the Completing state counts as gone.
    if (aRef.index >= _slotCount) return nullptr;
    Slot& s = At(aRef.index);
    return (s.generation == aRef.generation && s.state == SlotState::Active) ? &s : nullptr;
}

detail::TweenRef TweenManager::RefOf(uint32_t aIndex) const {
    return detail::TweenRef{aIndex, At(aIndex).generation, _registryIndex, _serial};
}

Tween TweenManager::Create(TweenValueKind aKind, Mode aMode, TweenGetter&& aGetter, TweenSetter&& aSetter,
                           const TweenValue& aStart, const TweenValue& aEnd, float aDuration) {
    const uint32_t i = Allocate();
    Slot& s = At(i);
    s.kind = SlotKind::Value;
    s.valueKind = aKind;
    s.mode = aMode;
    s.getter = std::move(aGetter);
    s.setter = std::move(aSetter);
    s.start = aStart;
    s.end = aEnd;
    s.duration = aDuration > 0.0f ? aDuration : 0.0f;
    s.ease = _defaultEase;
    PushActive(i);
    // The handle is taken before any user code runs. If the setter below kills the tween, the
    // slot's generation moves on and the returned handle correctly reads dead.
    const Tween handle(RefOf(i));
    // A tween with a given start shows it at once, before its delay and its first Update.
    if (aMode == Mode::FromTo && s.setter) {
        ++_depth;
        s.setter(aStart);
        --_depth;
        FlushIfIdle();
    }
    return handle;
}

TweenSequence TweenManager::Sequence() {
    const uint32_t i = Allocate();
    Slot& s = At(i);
    s.kind = SlotKind::Sequence;
    PushActive(i);
    return TweenSequence(RefOf(i));
}

void TweenManager::KillRef(const detail::TweenRef& aRef, bool aComplete) {
    Slot* s = Live(aRef);
    if (!s) return;
    if (s->nested) {
        // The slot is still linked into the sequence, so it may only be switched off here;
        // releasing it would hand out a slot that the sequence still walks over.
        Disable(aRef.index);
        return;
    }
    if (aComplete) {
        // Completing is an ordinary step with no time added and the end forced, so the setter, the
        // update callback and the completion callback run in their usual order.
        Step(aRef.index, 0.0, true);
    } else {
        Release(aRef.index);
    }
    FlushIfIdle();
}

template <class F>
int TweenManager::KillWhere(bool aComplete, F&& aMatch) {
    int count = 0;
    ++_walking;
    // Tweens started by callbacks during the walk land beyond n and are spared. The entry is
    // copied because such a start may reallocate the list, and checked on its turn because an
    // earlier callback may have killed it. Sequence members are not matched one by one; they go
    // with their sequence.
    const size_t n = _active.size();
    for (size_t k = 0; k < n; ++k) {
        const Entry e = _active[k];
        if (!RunsOnItsOwn(e) || !aMatch(At(e.index))) continue;
        ++count;
        if (aComplete) {
            Step(e.index, 0.0, true);
        } else {
            Release(e.index);
        }
    }
    --_walking;
    FlushIfIdle();
    return count;
}

int TweenManager::KillAll(bool aComplete) {
    return KillWhere(aComplete, [](const Slot&) { return true; });
}

int TweenManager::KillById(uint64_t aId, bool aComplete) {
    return KillWhere(aComplete, [aId](const Slot& aSlot) { return aSlot.id == aId; });
}

int TweenManager::KillByTarget(const Object* aTarget, bool aComplete) {
    if (!aTarget) return 0;
    // The cast only serves to build a key for comparing; the object is not changed through it.
    const Ref<Object> key(const_cast<Object*>(aTarget));
    return KillWhere(aComplete, [&key](const Slot& aSlot) { return aSlot.linked && aSlot.link == key; });
}

template <class F>
int TweenManager::CountWhere(F&& aMatch) const {
    int count = 0;
    for (const Entry& e : _active) {
        if (RunsOnItsOwn(e) && aMatch(At(e.index))) ++count;
    }
    return count;
}

int TweenManager::CountById(uint64_t aId) const {
    return CountWhere([aId](const Slot& aSlot) { return aSlot.id == aId; });
}

int TweenManager::CountByTarget(const Object* aTarget) const {
    if (!aTarget) return 0;
    const Ref<Object> key(const_cast<Object*>(aTarget));
    return CountWhere([&key](const Slot& aSlot) { return aSlot.linked && aSlot.link == key; });
}

// ----------------------------------------------------------------------------------------------------
// Sequences: building

void TweenManager::AddToSequence(const detail::TweenRef& aSequence, int aPlacement, float aTime,
                                 const detail::TweenRef& aTween) {
    Slot* seq = Live(aSequence);
    if (!seq || seq->kind != SlotKind::Sequence) return;
    if (seq->started || seq->time > 0.0) {
        log::Warning("TweenSequence: tweens can only be added before the sequence starts; ignored.");
        return;
    }
    // Members are linked by pool index, so a tween from another manager cannot be taken in.
    Slot* t = Resolve(aTween) == this ? Live(aTween) : nullptr;
    if (!t) {
        log::Warning(
            "TweenSequence: the tween to add is not running (finished, killed or never made); ignored.");
        return;
    }
    if (t->kind != SlotKind::Value) {
        log::Warning("TweenSequence: sequences do not nest; ignored.");
        return;
    }
    if (t->nested) {
        log::Warning("TweenSequence: the tween is in a sequence already; ignored.");
        return;
    }
    if (t->started || t->time > 0.0) {
        log::Warning(
            "TweenSequence: the tween has started already; add tweens in the frame they are made. Ignored.");
        return;
    }
    if (t->loops < 0) {
        log::Warning("TweenSequence: an endless tween cannot sit on a timeline; it plays once.");
        t->loops = 1;
    }

    double at = 0.0;
    switch (aPlacement) {
        case 0:
            at = seq->duration;
            break;  // Append
        case 1:
            at = seq->joinTime;
            break;  // Join
        default:
            at = aTime > 0.0f ? aTime : 0.0f;
            break;  // Insert
    }
    t->nested = true;
    t->seqStart = at;
    // Members are linked in the order they are added, not by time. SweepLeg goes through them in
    // this order forward and in the opposite order backward.
    AppendMember(*seq, aSequence.index, aTween.index);
    seq->joinTime = at;
    // Only ever lengthens the timeline: with 2 s so far, a tween of span 1 at 1.5 makes it 2.5,
    // while one at 0.5 leaves it at 2.
    seq->duration = std::max(seq->duration, static_cast<float>(at + t->Span()));
    // The tween's entry stays in _active until the next compaction, but RunsOnItsOwn now rejects
    // it, so Update no longer steps it directly.
    --_liveTop;
}

void TweenManager::AddCallbackToSequence(const detail::TweenRef& aSequence, float aTime,
                                         TweenCallback&& aCallback) {
    Slot* seq = Live(aSequence);
    if (!seq || seq->kind != SlotKind::Sequence) return;
    if (seq->started || seq->time > 0.0) {
        log::Warning("TweenSequence: callbacks can only be added before the sequence starts; ignored.");
        return;
    }
    const uint32_t ci = Allocate();
    // Allocation may have grown the pool, but slots never move, so seq stays valid.
    Slot& c = At(ci);
    c.kind = SlotKind::Callback;
    c.nested = true;
    // A callback is a member slot with no entry in _active, so _liveTop does not change. The join
    // point is not moved either: a Join after it still lines up with the last tween.
    c.seqStart = aTime < 0.0f ? seq->duration : aTime;
    c.onComplete = std::move(aCallback);
    AppendMember(*seq, aSequence.index, ci);
    seq->duration = std::max(seq->duration, static_cast<float>(c.seqStart));
}

void TweenManager::AppendMember(Slot& aSequence, uint32_t aSequenceIndex, uint32_t aMember) {
    Slot& m = At(aMember);
    m.parent = aSequenceIndex;
    m.prev = aSequence.last;
    m.next = detail::kNoSlot;
    if (aSequence.last != detail::kNoSlot) {
        At(aSequence.last).next = aMember;
    } else {
        aSequence.first = aMember;
    }
    aSequence.last = aMember;
}

// ----------------------------------------------------------------------------------------------------
// Playing

void TweenManager::Update(float aDeltaTime, float aUnscaledDeltaTime) {
    if (_inUpdate) {
        log::Error("TweenManager.Update: called from inside a tween callback; ignored.");
        return;
    }
    _inUpdate = true;
    const double dt = NonNegative(aDeltaTime);
    const double udt = NonNegative(aUnscaledDeltaTime);
    // Tweens started during this walk are appended after n and first run next time.
    const size_t n = _active.size();
    for (size_t k = 0; k < n; ++k) {
        // Copied, since a callback that starts a tween may reallocate the list. The Slot& taken
        // below stays valid, because slots do not move.
        const Entry e = _active[k];
        if (!RunsOnItsOwn(e)) continue;
        Slot& s = At(e.index);
        if (s.paused) {
            // A paused tween takes no step, so its link is checked here; otherwise a tween left
            // paused would hold its slot after its target was freed.
            if (s.LinkGone()) Release(e.index);
            continue;
        }
        Step(e.index, s.unscaled ? udt : dt, false);
    }
    _inUpdate = false;
    FlushDying();
    // Each live tween that runs on its own has one entry, so equal counts mean there is nothing
    // stale to remove.
    if (_active.size() != _liveTop) CompactActive();
}

void TweenManager::Step(uint32_t aIndex, double aDeltaTime, bool aForce) {
    if (At(aIndex).kind == SlotKind::Sequence) {
        StepSequence(aIndex, aDeltaTime, aForce);
    } else {
        StepValue(aIndex, aDeltaTime, aForce);
    }
}

// Reads the start value on the first step past the delay. Returns false when the getter killed the
// tween, in which case the caller must stop.
bool TweenManager::Begin(uint32_t aIndex) {
    Slot& s = At(aIndex);
    s.started = true;
    if (s.mode == Mode::FromTo || !s.getter) return true;
    const uint32_t g = s.generation;
    ++_depth;
    const TweenValue current = s.getter();
    --_depth;
    if (s.generation != g || s.state != SlotState::Active) return false;
    // Until now end held the offset: with a current value of 10 and an offset of 5 it becomes 15.
    // The started flag keeps this from being added a second time.
    if (s.mode == Mode::By) s.end = AddTweenValues(current, s.end);
    s.start = current;
    return true;
}

bool TweenManager::Apply(uint32_t aIndex, float aFactor) {
    Slot& s = At(aIndex);
    if (!s.setter) return true;
    const uint32_t g = s.generation;
    const TweenValue v = InterpolateTweenValue(s.valueKind, s.start, s.end, s.Eased(aFactor));
    ++_depth;
    s.setter(v);
    --_depth;
    // False means the setter killed the tween, not that setting failed; a tween without a setter
    // counts as applied.
    return s.generation == g && s.state == SlotState::Active;
}

void TweenManager::StepValue(uint32_t aIndex, double aDeltaTime, bool aForce) {
    Slot& s = At(aIndex);
    const uint32_t g = s.generation;
    if (s.LinkGone()) {
        Release(aIndex);
        return;
    }
    s.time += aDeltaTime;
    if (!aForce && s.time < s.delay) return;
    if (!s.started && !Begin(aIndex)) return;
    bool finished = false;
    // Time beyond the delay is not lost: with a delay of 0.5 and a clock at 0.6, the movement
    // begins 0.1 s in. The calls that follow may each end the tween, hence the check after each.
    const float f = s.Factor(s.time - s.delay, aForce, finished);
    if (!Apply(aIndex, f)) return;
    Invoke(s.onUpdate);
    if (!Alive(aIndex, g)) return;
    if (finished) Finish(aIndex);
}

void TweenManager::Finish(uint32_t aIndex) {
    Slot& s = At(aIndex);
    // Completing, not active: a Kill or Complete from the completion callback itself finds nothing to
    // do, so the callback runs exactly once.
    s.state = SlotState::Completing;
    Invoke(s.onComplete);
    Release(aIndex);
}

// Shows one member at aLocal seconds after its place on the timeline. The result tells whether the
// sequence is still alive, not the member: a member that dies on the way does not stop the others.
bool TweenManager::RenderMember(uint32_t aRoot, uint32_t aRootGeneration, uint32_t aMember, double aLocal,
                                bool aForward) {
    Slot& m = At(aMember);
    if (m.LinkGone()) {
        Disable(aMember);
        return true;
    }
    const uint32_t g = m.generation;
    bool finished = false;
    float f = 0.0f;
    if (aLocal < m.delay) {
        // Before its start: only a member that has run shows its start value again (going backwards).
        if (!m.started) return true;
    } else {
        if (!m.started && !Begin(aMember)) return Alive(aRoot, aRootGeneration);
        f = m.Factor(aLocal - m.delay, false, finished);
    }
    if (!Apply(aMember, f)) return Alive(aRoot, aRootGeneration);
    Invoke(m.onUpdate);
    if (!Alive(aRoot, aRootGeneration)) return false;
    if (!Alive(aMember, g)) return true;
    // Backward legs do not report completion, so a yoyo sequence calls this only on its way
    // forward.
    if (finished && aForward) Invoke(m.onComplete);
    return Alive(aRoot, aRootGeneration);
}

bool TweenManager::SweepLeg(uint32_t aIndex, uint32_t aGeneration, double aLegTime) {
    Slot& s = At(aIndex);
    const double d = s.duration;
    const bool forward = s.LegForward(s.leg);
    const double from = s.legPos;
    // Backward legs turn leg time into a timeline position: with a duration of 4, 1 s into the leg
    // is position 3.
    const double to = forward ? aLegTime : d - aLegTime;
    const bool fresh = s.legFresh;
    s.legPos = to;
    s.legFresh = false;
    if (forward) {
        for (uint32_t c = s.first; c != detail::kNoSlot; c = At(c).next) {
            Slot& m = At(c);
            if (m.state != SlotState::Active) continue;
            const double cs = m.seqStart;
            if (m.kind == SlotKind::Callback) {
                // A callback fires when the sweep passes it, the old position excluded and the new
                // one included, so one at exactly 1.0 fires on reaching 1.0 and not again on
                // leaving it. A fresh leg includes its start too, or a callback at 0 would never
                // fire.
                if ((fresh ? cs >= from : cs > from) && cs <= to) {
                    Invoke(m.onComplete);
                    if (!Alive(aIndex, aGeneration)) return false;
                }
                continue;
            }
            if (m.atEdge || cs > to) continue;
            const double span = m.Span();
            // Stops at the member's end however long the frame was: placed at 1 with span 2,
            // position 3.5 gives 2, not 2.5. atEdge then keeps later sweeps of this leg from
            // setting the final value again.
            const double local = std::min(to - cs, span);
            if (local >= span) m.atEdge = true;
            if (!RenderMember(aIndex, aGeneration, c, local, true)) return false;
        }
    } else {
        for (uint32_t c = s.last; c != detail::kNoSlot; c = At(c).prev) {
            Slot& m = At(c);
            if (m.state != SlotState::Active || m.kind == SlotKind::Callback || m.atEdge) continue;
            const double cs = m.seqStart;
            // Ends before the position reached, so the backward sweep has not come to it yet.
            if (cs + m.Span() < to) continue;
            const double local = std::max(to - cs, 0.0);
            if (local <= 0.0) m.atEdge = true;
            if (!RenderMember(aIndex, aGeneration, c, local, false)) return false;
        }
    }
    return true;
}

// Moves on to the next leg; the caller must have swept the current one to its end first. Returns
// false when a setter ended the sequence.
bool TweenManager::Turn(uint32_t aIndex, uint32_t aGeneration) {
    Slot& s = At(aIndex);
    ++s.leg;
    s.legFresh = true;
    const bool forward = s.LegForward(s.leg);
    s.legPos = forward ? 0.0 : s.duration;
    for (uint32_t c = s.first; c != detail::kNoSlot; c = At(c).next)
        At(c).atEdge = false;
    // Without this, a member placed late on the timeline would keep its end value from the last
    // pass until its turn came. Yoyo needs no such reset, since each leg begins where the one
    // before stopped.
    if (s.loopType == LoopType::Restart) {
        // Back to the start values, the last added first, so that the earliest member wins a shared value.
        for (uint32_t c = s.last; c != detail::kNoSlot; c = At(c).prev) {
            Slot& m = At(c);
            if (m.state != SlotState::Active || m.kind != SlotKind::Value || !m.started) continue;
            if (m.LinkGone()) {
                Disable(c);
                continue;
            }
            Apply(c, 0.0f);
            if (!Alive(aIndex, aGeneration)) return false;
        }
    }
    return true;
}

void TweenManager::StepSequence(uint32_t aIndex, double aDeltaTime, bool aForce) {
    Slot& s = At(aIndex);
    const uint32_t g = s.generation;
    if (s.LinkGone()) {
        Release(aIndex);
        return;
    }
    s.time += aDeltaTime;
    if (!aForce && s.time < s.delay) return;
    if (!s.started) {
        s.started = true;
        s.leg = 0;
        s.legPos = 0.0;
        s.legFresh = true;
    }
    const double d = s.duration;
    const bool endless = s.loops < 0;
    const int64_t loops = s.loops < 1 ? 1 : s.loops;
    int64_t targetLeg = s.leg;
    double targetTime = 0.0;
    bool finished = false;
    // A timeline without length finishes at once, even an endless one, which also avoids the
    // division below. The sweep at time 0 still runs, so callbacks placed at 0 fire.
    if (!(d > 0.0)) {
        finished = true;
    } else if (aForce) {
        finished = true;
        // An endless sequence has no last leg, so it is completed at the end of the one it is in.
        targetLeg = endless ? s.leg : loops - 1;
        targetTime = d;
    } else {
        const double played = std::max(0.0, s.time - s.delay);
        targetLeg = Slot::LoopIndex(played / d);
        targetTime = played - static_cast<double>(targetLeg) * d;
        // With 2 loops of 2 s and 4.5 s played, the time points past the last leg, so the target
        // becomes the end of leg 1.
        if (!endless && targetLeg >= loops) {
            targetLeg = loops - 1;
            targetTime = d;
            finished = true;
        }
    }
    // Far behind (an endless sequence after a long frame, or a very short one): skip whole pairs of legs
    // (same direction, same state) instead of replaying them all; their callbacks are skipped with them.
    const int64_t behind = targetLeg - s.leg;
    // Leaves one or two legs to replay and keeps the leg's parity, on which the yoyo direction
    // depends: 5 behind skips 4 and replays 1, 100 behind skips 98 and replays 2.
    if ((endless && behind > 2) || behind > 64) s.leg += ((behind - 1) / 2) * 2;
    // Each leg passed is swept to its full length before turning, so members reach their ends and
    // callbacks fire even when one frame spans several legs. The last leg is swept below without a
    // turn, so a finished sequence rests at its end.
    while (s.leg < targetLeg) {
        if (!SweepLeg(aIndex, g, d) || !Turn(aIndex, g)) return;
    }
    if (!SweepLeg(aIndex, g, targetTime)) return;
    Invoke(s.onUpdate);
    if (!Alive(aIndex, g)) return;
    if (finished) Finish(aIndex);
}

}  // namespace platform
