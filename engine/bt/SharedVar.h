#pragma once
// A task setting that is either its own value or a tree variable. In an asset it is written as
// a literal of its type (`"sharedInt": 3`) or as a reference (`"sharedInt": {"var": "step"}`);
// a reference must name a variable the tree declares with the same type, or the asset is
// rejected. Get/Set go to the variable when bound, to the task's own value otherwise.
#include <string>
#include <utility>

#include "engine/bt/Blackboard.h"

namespace engine::bt {

template <class T>
class SharedVar {
  public:
    SharedVar() = default;
    explicit SharedVar(T local) : local_(std::move(local)) {}

    T Get() const {
        if (!slot_) return local_;
        auto v = ValueAs<T>(slot_->value);
        return v ? *v : T{};
    }
    void Set(const T& value) {
        if (!slot_) {
            local_ = value;
            return;
        }
        slot_->value = ToValue(value);
        ++slot_->version;
    }
    bool IsShared() const { return slot_ != nullptr; }
    // The variable it is bound to; empty when it holds its own value.
    const std::string& VariableName() const { return name_; }

    // Ties it to a variable (the tree builder does this; the slot must outlive the task).
    void Bind(Blackboard::Slot* slot, std::string name) {
        slot_ = slot;
        name_ = std::move(name);
    }

  private:
    T local_{};
    Blackboard::Slot* slot_ = nullptr;
    std::string name_;
};

// A shared setting of any type (a list of event arguments): a literal's type comes from the
// JSON value (whole number int, other number float, bool, string, three numbers vec3).
class SharedAny {
  public:
    SharedAny() = default;
    explicit SharedAny(Value local) : local_(std::move(local)) {}

    // The variable's current value when bound, the literal otherwise.
    const Value& Get() const { return slot_ ? slot_->value : local_; }
    bool IsShared() const { return slot_ != nullptr; }
    const std::string& VariableName() const { return name_; }
    void Bind(Blackboard::Slot* slot, std::string name) {
        slot_ = slot;
        name_ = std::move(name);
    }

  private:
    Value local_ = 0;
    Blackboard::Slot* slot_ = nullptr;
    std::string name_;
};

}  // namespace engine::bt
