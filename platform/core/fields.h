#pragma once
// Declaring the authored fields of a class, once, in a static function:
//
//   class Dropper : public platform::Component {
//       QUARROW_TYPE(Dropper, platform::Component)
//   public:
//       float interval = 0.1f;
//       std::vector<Ref<ThingPreset>> loot;
//       ThingsDB* db = nullptr;
//       static void DeclareFields(platform::Fields<Dropper>& f) {
//           f.Add("interval", &Dropper::interval);
//           f.Add("loot", &Dropper::loot);
//           f.Add("db", &Dropper::db).Inject();
//       }
//   };
//
// QUARROW_TYPE picks DeclareFields up by itself, and a class described with it inherits its base's
// fields. Plain structs and classes (records inside components and assets, controllers that are
// injected) declare fields the same way; they are found through FieldsOf<T>() and may take the fields of
// a plain base class with f.Inherit<Base>(). The default of a field is the value the constructor gives.
//
// A class with DeclareFields includes this header in its own header.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/field_codec.h"
#include "platform/core/field_info.h"
#include "platform/core/object.h"

namespace platform {

template <class T>
concept HasDeclaredFields = requires(Fields<T>& aFields) {
    T::DeclareFields(aFields);
};

template <class T>
const FieldSet& FieldsOf();

namespace detail {
template <class Owner>
Owner& InstanceAs(void* aInstance) {
    if constexpr (std::is_base_of_v<Object, Owner>) {
        return *static_cast<Owner*>(static_cast<Object*>(aInstance));
    } else {
        return *static_cast<Owner*>(aInstance);
    }
}
template <class Owner>
const Owner& InstanceAs(const void* aInstance) {
    return InstanceAs<Owner>(const_cast<void*>(aInstance));
}

template <class V>
struct PointerTraits {
    using Pointee = void;
    static constexpr bool kIsPointer = false;
};
template <class P>
struct PointerTraits<P*> {
    using Pointee = std::remove_cv_t<P>;
    static constexpr bool kIsPointer = true;
};
template <class P>
struct PointerTraits<Ref<P>> {
    using Pointee = P;
    static constexpr bool kIsPointer = true;
};

template <class TOwner, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string_view aName, std::string_view aOwner, V TOwner::*aMember)
        : FieldInfo(aName, aOwner), _member(aMember) {}

    std::string TypeName() const override { return FieldCodec<V>::Name(); }
    bool Read(void* aInstance, const Json& aValue, FieldContext& aContext) const override {
        return FieldCodec<V>::Read(InstanceAs<TOwner>(aInstance).*_member, aValue, aContext);
    }
    void Write(const void* aInstance, Json& aOut, FieldContext& aContext) const override {
        FieldCodec<V>::Write(InstanceAs<TOwner>(aInstance).*_member, aOut, aContext);
    }
    bool Check(const Json& aValue, FieldContext& aContext) const override {
        V scratch{};
        return FieldCodec<V>::Read(scratch, aValue, aContext);
    }
    bool WriteDefault(Json& aOut, FieldContext& aContext) const override {
        if constexpr (std::is_base_of_v<Object, TOwner>) {
            // Objects come from their factory, so that abstract owners simply have no default here.
            std::unique_ptr<Object> fresh(TOwner::StaticType().Create());
            if (!fresh) return false;
            Write(FieldInstance(*fresh), aOut, aContext);
            return true;
        } else if constexpr (std::is_default_constructible_v<TOwner>) {
            TOwner fresh{};
            Write(&fresh, aOut, aContext);
            return true;
        } else {
            return false;
        }
    }
    void Copy(void* aDestination, const void* aSource) const override {
        InstanceAs<TOwner>(aDestination).*_member = InstanceAs<TOwner>(aSource).*_member;
    }
    void Remap(void* aInstance, const ObjectRemap& aRemap) const override {
        RemapValue(InstanceAs<TOwner>(aInstance).*_member, aRemap);
    }
    std::type_index PointeeType() const override { return typeid(typename PointerTraits<V>::Pointee); }
    bool SetPointer(void* aInstance, void* aTarget) const override {
        if constexpr (PointerTraits<V>::kIsPointer) {
            using P = typename PointerTraits<V>::Pointee;
            InstanceAs<TOwner>(aInstance).*_member = V(static_cast<P*>(aTarget));
            return true;
        } else {
            return false;
        }
    }
    void* GetPointer(const void* aInstance) const override {
        if constexpr (std::is_pointer_v<V>) {
            return const_cast<void*>(static_cast<const void*>(InstanceAs<TOwner>(aInstance).*_member));
        } else if constexpr (PointerTraits<V>::kIsPointer) {
            return static_cast<void*>((InstanceAs<TOwner>(aInstance).*_member).Get());
        } else {
            return nullptr;
        }
    }

private:
    V TOwner::*_member;
};

// A field of a plain base class seen through a derived class (the pointer needs the base adjustment).
template <class Derived, class Base>
class InheritedField final : public FieldInfo {
public:
    explicit InheritedField(const FieldInfo& aBase) : FieldInfo(aBase.Name(), aBase.Owner()), _base(aBase) {
        FieldBuilder b(*this);
        b.JsonKey(aBase.JsonKey());
        if (const InjectAttribute* inject = aBase.Inject()) {
            if (inject->key) {
                b.Inject(*inject->key);
            } else {
                b.Inject();
            }
        }
        if (const PrefsKeyAttribute* prefs = aBase.PrefsKey()) b.PrefsKey(prefs->key);
    }
    std::string TypeName() const override { return _base.TypeName(); }
    bool Read(void* aInstance, const Json& aValue, FieldContext& aContext) const override {
        return _base.Read(Up(aInstance), aValue, aContext);
    }
    void Write(const void* aInstance, Json& aOut, FieldContext& aContext) const override {
        _base.Write(Up(const_cast<void*>(aInstance)), aOut, aContext);
    }
    bool Check(const Json& aValue, FieldContext& aContext) const override {
        return _base.Check(aValue, aContext);
    }
    bool WriteDefault(Json& aOut, FieldContext& aContext) const override {
        if constexpr (std::is_default_constructible_v<Derived>) {
            Derived fresh{};
            Write(&fresh, aOut, aContext);
            return true;
        } else {
            return _base.WriteDefault(aOut, aContext);
        }
    }
    void Copy(void* aDestination, const void* aSource) const override {
        _base.Copy(Up(aDestination), Up(const_cast<void*>(aSource)));
    }
    void Remap(void* aInstance, const ObjectRemap& aRemap) const override {
        _base.Remap(Up(aInstance), aRemap);
    }
    std::type_index PointeeType() const override { return _base.PointeeType(); }
    bool SetPointer(void* aInstance, void* aTarget) const override {
        return _base.SetPointer(Up(aInstance), aTarget);
    }
    void* GetPointer(const void* aInstance) const override {
        return _base.GetPointer(Up(const_cast<void*>(aInstance)));
    }

private:
    static void* Up(void* aInstance) { return static_cast<Base*>(static_cast<Derived*>(aInstance)); }
    const FieldInfo& _base;
};
}  // namespace detail

template <class T>
class Fields {
public:
    explicit Fields(FieldSet& aSet, std::string_view aOwner) : _set(aSet), _owner(aOwner) {}

    // Declares one field by its authored name and member.
    template <class V>
    FieldBuilder Add(std::string_view aName, V T::*aMember) {
        static_assert(
            requires { FieldCodec<V>::Name(); },
            "this field type has no FieldCodec (see platform/core/field_codec.h)");
        FieldInfo* added = _set.Add(std::make_unique<detail::MemberField<T, V>>(aName, _owner, aMember));
        // A refused duplicate still gets a builder, on a field that no set holds.
        if (!added) {
            _refused = std::make_unique<detail::MemberField<T, V>>(aName, _owner, aMember);
            added = _refused.get();
        }
        return FieldBuilder(*added);
    }

    // Takes the fields of a plain base class (classes described with QUARROW_TYPE inherit theirs).
    template <class B>
    requires std::is_base_of_v<B, T> &&(!std::is_base_of_v<Object, T>)void Inherit() {
        for (const FieldInfo* f : FieldsOf<B>())
            _set.Add(std::make_unique<detail::InheritedField<T, B>>(*f));
    }

private:
    FieldSet& _set;
    std::string_view _owner;
    std::unique_ptr<FieldInfo> _refused;
};

namespace detail {
template <class T>
void RegisterFields(FieldSet& aSet) {
    // The type description is still being built here: its name comes from the set, not from StaticType.
    Fields<T> fields(aSet, aSet.Owner());
    T::DeclareFields(fields);
}
}  // namespace detail

// The fields of a class: its TypeInfo's for described classes, otherwise those its DeclareFields gives
// (an empty set for a class without any).
template <class T>
const FieldSet& FieldsOf() {
    if constexpr (Described<T>) {
        return T::StaticType().Fields();
    } else {
        static const FieldSet* set = [] {
            // Never freed: field sets live as long as the process, like type descriptions.
            static FieldSet storage("struct");
            if constexpr (HasDeclaredFields<T>) {
                Fields<T> fields(storage, "struct");
                T::DeclareFields(fields);
            }
            return &storage;
        }();
        return *set;
    }
}

// Plain structs that declare fields are authored as JSON objects of their fields. Keys that are absent
// keep the current values; unknown keys are reported.
template <class T>
requires HasDeclaredFields<T> &&(!std::is_base_of_v<Object, T>)struct FieldCodec<T> {
    static std::string Name() { return "struct"; }
    static bool Read(T& aValue, const Json& aJson, FieldContext& aContext) {
        return ReadFieldSet(FieldsOf<T>(), &aValue, aJson, aContext);
    }
    static void Write(const T& aValue, Json& aOut, FieldContext& aContext) {
        WriteFieldSet(FieldsOf<T>(), &aValue, aOut, aContext);
    }
    static void Remap(T& aValue, const ObjectRemap& aRemap) {
        for (const FieldInfo* f : FieldsOf<T>())
            f->Remap(&aValue, aRemap);
    }
};

// Generic access to plain instances (objects use the overloads in field_info.h).
template <class T>
requires(!std::is_base_of_v<Object, T>) bool GetField(const T& aInstance, std::string_view aName, Json& aOut,
                                                      FieldContext* aContext = nullptr) {
    FieldContext& context = aContext ? *aContext : FieldContext::Default();
    const FieldInfo* f = FieldsOf<T>().Find(aName);
    if (!f) {
        context.Error("no field named '" + std::string(aName) + "'");
        return false;
    }
    f->Write(&aInstance, aOut, context);
    return true;
}

template <class T>
requires(!std::is_base_of_v<Object, T>) bool SetField(T& aInstance, std::string_view aName,
                                                      const Json& aValue, FieldContext* aContext = nullptr) {
    FieldContext& context = aContext ? *aContext : FieldContext::Default();
    const FieldInfo* f = FieldsOf<T>().Find(aName);
    if (!f) {
        context.Error("no field named '" + std::string(aName) + "'");
        return false;
    }
    context.PushKey(f->JsonKey());
    const bool ok = f->Read(&aInstance, aValue, context);
    context.Pop();
    return ok;
}

}  // namespace platform
