/*
 * Moves records to and from JSON by walking their field lists with three visitors: one builds a
 * document, one writes text directly, one fills fields from a parsed object. Each visitor gets a
 * field as a type-erased reference and dispatches on its kind; records, lists and optionals
 * recurse until a plain value is reached. The two writing paths share the float and double
 * conversion, which keeps their output alike. When reading, a misfit is passed up as false and
 * reported by the visitor of the enclosing record, so one bad member does not stop the others.
 */
#include "engine/json/JsonBridge.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace engine::json {
namespace {

// Merges a set of lambdas into one callable for std::visit, which picks the overload by the
// variant's alternative. A field kind added to ValueRef without a matching lambda here fails to
// compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A float written through its shortest decimal form, so 0.1f is stored as 0.1 rather than
// 0.100000001490116.
Json FloatValue(float f) {
    // JSON has no NaN or infinity, so they become null; on reading, a null member leaves a plain
    // field as it was.
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    // Reading the short text back as a double is what drops the float's noise: 0.1f widened
    // directly is 0.10000000149..., while the text "0.1" gives the double that prints as 0.1.
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

Json DoubleValue(double d) {
    if (!std::isfinite(d)) return nullptr;
    return d;
}

class Writer final : public FieldVisitor {
  public:
    explicit Writer(Json& out) : out_(out) {}
    // The ordered document appends a new name at its end, which is what keeps the fields in
    // declaration order.
    void Field(const char* name, const ValueRef& ref) override { out_[name] = ToJsonValue(ref); }

  private:
    Json& out_;
};

bool ToInt32(const Json& j, std::int32_t& out) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Has to come before the signed test, which is also true for unsigned numbers:
    // 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass the range
    // check.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if (i < lo || i > hi) return false;
        out = static_cast<std::int32_t>(i);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A whole number written with a fraction part ("3.0") is still that integer.
        if (!std::isfinite(d) || std::trunc(d) != d || d < lo || d > hi) return false;
        // The checks above make this cast defined: 3.0 arrives as 3, while 3.5 and 3e9 have
        // already been refused.
        out = static_cast<std::int32_t>(d);
        return true;
    }
    return false;
}

bool ToDouble(const Json& j, double& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

// Goes through double so that the range is tested before narrowing. Digits beyond float precision
// are rounded, not refused.
bool ToFloat(const Json& j, float& out) {
    double d = 0;
    if (!ToDouble(j, d)) return false;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::fabs(d) > kMax) {
        // The shortest text of the largest float reads back a little above it; anything that
        // would round to infinity does not fit.
        if (std::fabs(d) >= kMax + std::ldexp(1.0, 103)) return false;
        // Values less than half a step above the largest float are pulled back to it, so the cast
        // below stays within the float range.
        d = d < 0 ? -kMax : kMax;
    }
    out = static_cast<float>(d);
    return true;
}

// Folds just A to Z, independent of locale; other bytes, including those of UTF-8 letters, must
// match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The member that fills a field, or nullptr. Case-insensitively the last match wins, as if
// every matching member had been assigned in document order.
const Json* FindMember(const Json& object, const char* name, bool caseInsensitive) {
    if (!caseInsensitive) {
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    // The loop runs to the end on purpose: with {"count":1,"Count":2} the second member replaces
    // the first as the match.
    const Json* found = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoreCase(it.key(), name)) found = &it.value();
    return found;
}

// Reads one value; false when its JSON type or range does not fit (the field is then left
// as it was, except lists and optionals, which are left empty).
bool ReadValue(const Json& j, const ValueRef& ref, const ReadRules& rules,
               const std::string& path) {
    return std::visit(
        Overloaded{
            [&](std::int32_t* p) {
                std::int32_t v = 0;
                if (!ToInt32(j, v)) return false;
                *p = v;
                return true;
            },
            [&](float* p) {
                float v = 0;
                if (!ToFloat(j, v)) return false;
                *p = v;
                return true;
            },
            [&](double* p) {
                double v = 0;
                if (!ToDouble(j, v)) return false;
                *p = v;
                return true;
            },
            [&](bool* p) {
                if (!j.is_boolean()) return false;
                *p = j.get<bool>();
                return true;
            },
            [&](std::string* p) {
                if (!j.is_string()) return false;
                *p = j.get_ref<const std::string&>();
                return true;
            },
            [&](const EnumRef& e) {
                std::int32_t v = 0;
                if (!ToInt32(j, v)) return false;
                e.set(e.p, v);
                return true;
            },
            [&](const RecordRef& r) {
                if (!j.is_object()) return false;
                // Misfits inside the nested record are reported there under the longer path, and
                // this still counts as a success. So a list of records is not emptied because one
                // record has a bad member.
                ReadRecord(j, r, rules, path + ".");
                return true;
            },
            [&](const ListRef& l) {
                if (!j.is_array()) return false;
                // Old elements go first, so the list ends up holding the document's elements and
                // does not add to defaults.
                l.clear(l.p);
                for (const Json& element : j) {
                    // The slot points into the list's storage and is good until the next append,
                    // which may move the elements. It is therefore filled before the loop goes on.
                    ValueRef slot = l.append(l.p);
                    // A null element is a default element.
                    if (!element.is_null() && !ReadValue(element, slot, rules, path)) {
                        // One misfit empties the whole list: [1,"x",3] read into integers leaves
                        // no elements, not the 1 already stored. Elements share the list's path,
                        // so the report names the field without an index.
                        l.clear(l.p);
                        return false;
                    }
                }
                return true;
            },
            [&](const OptionalRef& o) {
                // Starts from a fresh default value, so members missing from a record inside an
                // optional get their defaults, not what the optional held before.
                ValueRef slot = o.emplace(o.p);
                if (!ReadValue(j, slot, rules, path)) {
                    o.reset(o.p);
                    return false;
                }
                return true;
            },
        },
        ref.v);
}

// Holds references to the object, rules and prefix, so it must not outlive the ReadRecord call
// that creates it.
class Reader final : public FieldVisitor {
  public:
    Reader(const Json& object, const ReadRules& rules, const std::string& prefix)
        : object_(object), rules_(rules), prefix_(prefix) {}

    void Field(const char* name, const ValueRef& ref) override {
        const Json* member = FindMember(object_, name, rules_.caseInsensitive);
        if (!member) return;
        // Null empties an optional and leaves other kinds of field alone; it is not reported as a
        // wrong type.
        if (member->is_null()) {
            if (auto* o = std::get_if<OptionalRef>(&ref.v)) o->reset(o->p);
            return;
        }
        std::string path = prefix_ + name;
        if (!ReadValue(*member, ref, rules_, path) && rules_.onWrongType)
            rules_.onWrongType(path, member->type_name());
    }

  private:
    const Json& object_;
    const ReadRules& rules_;
    const std::string& prefix_;
};

}  // namespace

bool ParseDocument(std::string_view text, Json& out, std::string* error) {
    struct TooDeep {};
    // Called by the parser as it goes. The outermost container starts at depth 0, so 64 nested
    // levels pass and the 65th throws. Throwing ends the parse at once, whereas returning false
    // would merely discard that value and read on.
    auto depthCheck = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= kMaxDocumentDepth)
            throw TooDeep{};
        return true;
    };
    try {
        // Assigned after the parse has succeeded, so a failure leaves the caller's document as it
        // was.
        out = Json::parse(text.begin(), text.end(), depthCheck);
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return false;
    } catch (const TooDeep&) {
        if (error) *error = fmt::format("nested deeper than {} levels", kMaxDocumentDepth);
        return false;
    }
    return true;
}

namespace {

void AppendJson(const Json& value, std::string& out) {
    // Invalid UTF-8 in a string must not throw out of the writer; it becomes U+FFFD.
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Plain printable ASCII needs no escaping and no UTF-8 check: written as it is. Anything else
// goes through the JSON writer.
void AppendString(std::string_view text, std::string& out) {
    for (char c : text) {
        // Bytes from 0x80 up take the slow path whether char is signed or not: they are either
        // negative, hence below 0x20, or above 0x7e.
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            AppendJson(Json(text), out);
            return;
        }
    }
    out += '"';
    out += text;
    out += '"';
}

void AppendInt(std::int32_t value, std::string& out) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

// Declared early because the calls form a loop: a record's writer appends values, and a value may
// be another record.
void AppendValue(const ValueRef& value, std::string& out);

// Writes the object text straight into a string, without building the document first. Numbers
// and strings go through the same JSON writer as ToJsonValue's, so the text is the same byte
// for byte.
class TextWriter final : public FieldVisitor {
  public:
    explicit TextWriter(std::string& out) : out_(out) {}
    void Field(const char* name, const ValueRef& ref) override {
        if (!first_) out_ += ',';
        first_ = false;
        AppendString(name, out_);
        out_ += ':';
        AppendValue(ref, out_);
    }

  private:
    std::string& out_;
    // Belongs to one record, as AppendRecord makes a new writer for each; a nested object thus
    // starts without a comma.
    bool first_ = true;
};

void AppendRecord(RecordRef obj, std::string& out) {
    out += '{';
    TextWriter writer(out);
    obj.fields(obj.p, writer);
    out += '}';
}

void AppendValue(const ValueRef& value, std::string& out) {
    std::visit(Overloaded{
                   [&](std::int32_t* p) { AppendInt(*p, out); },
                   [&](float* p) { AppendJson(FloatValue(*p), out); },
                   [&](double* p) { AppendJson(DoubleValue(*p), out); },
                   [&](bool* p) { out += *p ? "true" : "false"; },
                   [&](std::string* p) { AppendString(*p, out); },
                   [&](const EnumRef& e) { AppendInt(e.get(e.p), out); },
                   [&](const RecordRef& r) { AppendRecord(r, out); },
                   [&](const ListRef& l) {
                       out += '[';
                       std::size_t n = l.size(l.p);
                       for (std::size_t i = 0; i < n; ++i) {
                           if (i) out += ',';
                           AppendValue(l.at(l.p, i), out);
                       }
                       out += ']';
                   },
                   [&](const OptionalRef& o) {
                       // Must be tested before get, which dereferences the optional.
                       if (!o.has(o.p)) {
                           out += "null";
                           return;
                       }
                       AppendValue(o.get(o.p), out);
                   },
               },
               value.v);
}

}  // namespace

std::string ToObjectText(RecordRef obj) {
    std::string out;
    AppendRecord(obj, out);
    return out;
}

Json ToJsonValue(RecordRef obj) {
    // Starting from an object rather than a null value makes a record without fields come out as
    // {}.
    Json out = Json::object();
    Writer writer(out);
    obj.fields(obj.p, writer);
    return out;
}

Json ToJsonValue(const ValueRef& value) {
    // The lambdas spell out Json as their return type because std::visit needs the same type from
    // all of them.
    return std::visit(Overloaded{
                          [](std::int32_t* p) -> Json { return *p; },
                          [](float* p) -> Json { return FloatValue(*p); },
                          [](double* p) -> Json { return DoubleValue(*p); },
                          [](bool* p) -> Json { return *p; },
                          [](std::string* p) -> Json { return *p; },
                          [](const EnumRef& e) -> Json { return e.get(e.p); },
                          [](const RecordRef& r) -> Json { return ToJsonValue(r); },
                          [](const ListRef& l) -> Json {
                              // An explicit array, so that an empty list is written as [] and not
                              // as null.
                              Json out = Json::array();
                              std::size_t n = l.size(l.p);
                              for (std::size_t i = 0; i < n; ++i)
                                  out.push_back(ToJsonValue(l.at(l.p, i)));
                              return out;
                          },
                          [](const OptionalRef& o) -> Json {
                              if (!o.has(o.p)) return nullptr;
                              return ToJsonValue(o.get(o.p));
                          },
                      },
                      value.v);
}

void ReadRecord(const Json& object, RecordRef obj, const ReadRules& rules,
                const std::string& prefix) {
    // Fields are visited in the record's order, not the document's, and each looks up its own
    // member; members no field asks for are therefore passed over silently.
    Reader reader(object, rules, prefix);
    obj.fields(obj.p, reader);
}

}  // namespace engine::json
