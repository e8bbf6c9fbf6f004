/*
 * Describes the kind of value a setting accepts, choosing the phrase by which alternative the
 * reference holds.
 */
#include "engine/bt/Settings.h"

namespace engine::bt {

namespace {
// Merges the call operators of several lambdas into one object, so std::visit picks one by type;
// an alternative of SettingRef that no lambda accepts stops the build.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the braces below deduce the lambda types, which cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

std::string DescribeSetting(const SettingRef& ref) {
    return std::visit(
        Overloaded{
            [](int*) { return std::string("a whole number"); },
            [](float*) { return std::string("a number"); },
            [](bool*) { return std::string("true or false"); },
            [](std::string*) { return std::string("a string"); },
            [](Vec3*) { return std::string("three numbers"); },
            [](Vec2Ref) { return std::string("two numbers"); },
            [](const EnumRef& e) {
                // Each name is preceded by a space: names A and B give "one of: A B", and an empty
                // table leaves "one of:".
                std::string s = "one of:";
                for (const EnumName& n : e.names) {
                    s += ' ';
                    s += n.name;
                }
                return s;
            },
            [](std::vector<std::string>*) { return std::string("a list of strings"); },
            [](std::vector<int>*) { return std::string("a list of whole numbers"); },
            [](std::vector<float>*) { return std::string("a list of numbers"); },
            [](const SharedRef& r) {
                std::string s = "a shared ";
                s += VarTypeName(r.type);
                // Object and pointer variables are offered only as a reference, the other types
                // also as a literal.
                s += (r.type == VarType::Object || r.type == VarType::Pointer)
                         ? std::string(" ({\"var\": name})")
                         : std::string(" (a literal or {\"var\": name})");
                return s;
            },
            [](std::vector<SharedAny>*) {
                return std::string("a list of literals or {\"var\": name}");
            },
        },
        ref);
}

}  // namespace engine::bt
