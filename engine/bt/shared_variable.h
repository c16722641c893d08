#pragma once
// Shared variables of behaviour trees, and the node fields that use them.
//
// A tree holds named variables ({"name", "type", "value"} in the asset). A
// node field of type SharedField<T> either binds to a variable of the tree
// by name ({"shared": "count"}) or holds a value of its own ({"value": 3} or
// just 3). Bindings are checked when the tree is built: a binding to a
// variable that is missing or of another type fails the tree's load.
//
// Variable types are registered by name; the built-in ones are SharedBool,
// SharedInt, SharedFloat, SharedString, SharedVector3, SharedTransform,
// SharedSceneObject and SharedAny. Other layers add theirs with
// SharedVariableTypes::Register<T>("SharedDoor") (typically a Ref<T>).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/any.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/reflect/field_table.h"

namespace engine::bt {

// How a variable's value is read from the asset. Plain field types use their
// field codec; the untyped box reads null, booleans, integers, numbers and
// text.
template <class T>
struct VariableValueCodec {
    static bool Read(T& v, const Json& j, JsonReadContext& ctx) { return FieldCodec<T>::Read(v, j, ctx); }
};
template <>
struct VariableValueCodec<Any> {
    static bool Read(Any& v, const Json& j, JsonReadContext& ctx);
};

class SharedVariableBase {
  public:
    explicit SharedVariableBase(std::string name) : name_(std::move(name)) {}
    virtual ~SharedVariableBase() = default;

    const std::string& name() const { return name_; }
    // Registered type name ("SharedInt").
    virtual const std::string& typeName() const = 0;
    virtual std::type_index valueType() const = 0;
    // Reads the authored value; false (with ctx errors) when it does not fit.
    virtual bool ReadValue(const Json& j, JsonReadContext& ctx) = 0;
    // A fresh variable of the same type, name and value.
    virtual std::shared_ptr<SharedVariableBase> Clone() const = 0;
    // Copies the value of another variable of the same type.
    virtual void CopyValueFrom(const SharedVariableBase& other) = 0;

  private:
    std::string name_;
};

template <class T>
class SharedVariable final : public SharedVariableBase {
  public:
    SharedVariable(std::string name, std::string typeName)
        : SharedVariableBase(std::move(name)), typeName_(std::move(typeName)) {}

    const T& Value() const { return value_; }
    void SetValue(T v) { value_ = std::move(v); }

    const std::string& typeName() const override { return typeName_; }
    std::type_index valueType() const override { return typeid(T); }
    bool ReadValue(const Json& j, JsonReadContext& ctx) override {
        return VariableValueCodec<T>::Read(value_, j, ctx);
    }
    std::shared_ptr<SharedVariableBase> Clone() const override {
        auto c = std::make_shared<SharedVariable<T>>(name(), typeName_);
        c->value_ = value_;
        return c;
    }
    void CopyValueFrom(const SharedVariableBase& other) override {
        if (auto* o = dynamic_cast<const SharedVariable<T>*>(&other)) value_ = o->value_;
    }

  private:
    std::string typeName_;
    T value_{};
};

// Registered variable types by name.
class SharedVariableTypes {
  public:
    using Factory = std::function<std::shared_ptr<SharedVariableBase>(std::string name)>;
    struct Entry {
        std::string name;
        std::type_index valueType = typeid(void);
        Factory make;
    };

    template <class T>
    static void Register(std::string name) {
        std::string n = name;
        Add({std::move(name), typeid(T),
             [n](std::string varName) { return std::make_shared<SharedVariable<T>>(std::move(varName), n); }});
    }
    // By name ("SharedInt"); the name without the "Shared" prefix ("Int")
    // is accepted too. Null when unknown.
    static const Entry* Find(std::string_view name);
    // The first registered type holding values of this C++ type.
    static const Entry* FindByValue(std::type_index valueType);
    // Every registered type name, in registration order.
    static std::vector<std::string> Names();

  private:
    static void Add(Entry entry);
};

// The variables of one running tree, in declaration order.
class VariableSet {
  public:
    void Add(std::shared_ptr<SharedVariableBase> v) { vars_.push_back(std::move(v)); }
    SharedVariableBase* Find(std::string_view name) const;
    std::shared_ptr<SharedVariableBase> FindShared(std::string_view name) const;
    template <class T>
    SharedVariable<T>* Get(std::string_view name) const {
        return dynamic_cast<SharedVariable<T>*>(Find(name));
    }
    const std::vector<std::shared_ptr<SharedVariableBase>>& all() const { return vars_; }
    // Deep copy (fresh variables with the same values).
    VariableSet Clone() const;
    // Sets every variable's value to the one of the same name in `from`.
    void ResetFrom(const VariableSet& from);

  private:
    std::vector<std::shared_ptr<SharedVariableBase>> vars_;
};

class SharedFieldBase;

// While a tree is read, every SharedField read registers itself here so the
// builder can bind it to the tree's variables afterwards.
class SharedBindingCollector {
  public:
    struct Pending {
        SharedFieldBase* field;
        std::string path;  // field path for messages
    };
    SharedBindingCollector();
    ~SharedBindingCollector();
    SharedBindingCollector(const SharedBindingCollector&) = delete;
    SharedBindingCollector& operator=(const SharedBindingCollector&) = delete;

    static SharedBindingCollector* Current();
    void Note(SharedFieldBase& field, std::string path) { pending_.push_back({&field, std::move(path)}); }
    std::vector<Pending>& pending() { return pending_; }

  private:
    SharedBindingCollector* previous_;
    std::vector<Pending> pending_;
};

class SharedFieldBase {
  public:
    virtual ~SharedFieldBase() = default;
    // The variable name bound to, or "" for a local value.
    const std::string& variableName() const { return variableName_; }
    bool isShared() const { return !variableName_.empty(); }
    virtual std::type_index valueType() const = 0;
    // Binds to the named variable; false (with a message) when it is missing
    // or of another type.
    bool Bind(const VariableSet& vars, std::string& error);

  protected:
    virtual bool BindTo(const std::shared_ptr<SharedVariableBase>& v) = 0;
    std::string variableName_;
};

template <class T>
class SharedField final : public SharedFieldBase {
  public:
    SharedField() = default;
    SharedField(T local) : local_(std::move(local)) {}  // NOLINT: a field default reads naturally
    SharedField(const SharedField& o) : SharedFieldBase(o), local_(o.local_) {}  // bindings are per tree
    SharedField& operator=(const SharedField& o) {
        variableName_ = o.variableName_;
        local_ = o.local_;
        bound_.reset();
        return *this;
    }

    const T& Value() const { return bound_ ? bound_->Value() : local_; }
    void SetValue(T v) {
        if (bound_)
            bound_->SetValue(std::move(v));
        else
            local_ = std::move(v);
    }
    SharedVariable<T>* variable() const { return bound_.get(); }
    std::type_index valueType() const override { return typeid(T); }

    // Used by the field codec.
    void SetVariableName(std::string name) { variableName_ = std::move(name); }
    T& local() { return local_; }
    const T& local() const { return local_; }

  protected:
    bool BindTo(const std::shared_ptr<SharedVariableBase>& v) override {
        auto typed = std::dynamic_pointer_cast<SharedVariable<T>>(v);
        if (!typed) return false;
        bound_ = std::move(typed);
        return true;
    }

  private:
    T local_{};
    std::shared_ptr<SharedVariable<T>> bound_;
};

}  // namespace engine::bt

namespace engine {

template <class T>
struct HasCustomFieldCodec<bt::SharedField<T>> : std::true_type {};

// {"shared": "name"} binds; {"value": v} or a plain v is a local value.
template <class T>
struct FieldCodec<bt::SharedField<T>> {
    static constexpr FieldKind kind = FieldKind::Custom;
    static constexpr bool hasRefs = false;
    static std::string Label() { return "Shared<" + FieldCodec<T>::Label() + ">"; }
    static Json Write(const bt::SharedField<T>& v, const JsonWriteContext& ctx) {
        if (v.isShared()) return Json{{"shared", v.variableName()}};
        return Json{{"value", FieldCodec<T>::Write(v.local(), ctx)}};
    }
    static bool Read(bt::SharedField<T>& v, const Json& j, JsonReadContext& ctx) {
        if (j.is_object() && j.contains("shared")) {
            if (!j["shared"].is_string() || j["shared"].get<std::string>().empty()) {
                ctx.Error("expected a variable name");
                return false;
            }
            v.SetVariableName(j["shared"].get<std::string>());
            if (auto* c = bt::SharedBindingCollector::Current()) c->Note(v, ctx.path);
            return true;
        }
        const Json& value = (j.is_object() && j.size() == 1 && j.contains("value")) ? j["value"] : j;
        T tmp = v.local();
        if (!bt::VariableValueCodec<T>::Read(tmp, value, ctx)) return false;
        v.SetVariableName("");
        v.local() = std::move(tmp);
        return true;
    }
    static void VisitRefs(bt::SharedField<T>&, const RefVisitor&) {}
};

}  // namespace engine
