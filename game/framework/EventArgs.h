#pragma once
// Loosely typed event arguments: receivers index by position and read the type the event's
// contract gives. Enumeration values keep their integer and remember which enumeration they are.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace game {

struct BaseData;

struct EnumArg {
    const char* type = "";  // the enumeration's name, for logs and the console
    std::int32_t value = 0;
};

class EventArg {
  public:
    using Value = std::variant<std::int32_t, double, bool, std::string, EnumArg, const BaseData*>;

    EventArg(std::int32_t v) : v_(v) {}
    EventArg(double v) : v_(v) {}
    EventArg(bool v) : v_(v) {}
    EventArg(std::string v) : v_(std::move(v)) {}
    EventArg(const char* v) : v_(std::string(v)) {}
    EventArg(const BaseData* row) : v_(row) {}
    EventArg(EnumArg e) : v_(e) {}
    template <typename E>
    static EventArg Enum(E e, const char* typeName) {
        return EventArg(EnumArg{typeName, static_cast<std::int32_t>(e)});
    }

    const Value& value() const { return v_; }
    // Integer view: ints, enumeration values and booleans.
    std::int32_t AsInt() const;
    double AsDouble() const;
    bool AsBool() const;
    const std::string& AsString() const;
    const BaseData* AsRow() const;
    template <typename E>
    E AsEnum() const {
        return static_cast<E>(AsInt());
    }

  private:
    Value v_;
};

using EventArgs = std::vector<EventArg>;

// The shared empty argument list of events sent without arguments.
const EventArgs& NoArgs();

}  // namespace game
