/*
 * Turns the JSON text of a behaviour tree into a checked description and builds trees from it, as
 * often as asked. Parse gives the document to Parser, which reads the variables first and then
 * walks the nodes from the root, converting each setting to the form its field takes and throwing
 * at the first error. The result is kept in the asset as a Spec. Instantiate lets Build create the
 * nodes and Apply fill them, makes the Tree, declares its variables and only then binds shared
 * settings, because the slots live inside the tree. Checking and filling both run a node's own
 * Settings, so they work from the same names and kinds.
 */
#include "engine/bt/TreeAsset.h"

#include <cmath>
#include <limits>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/bt/Settings.h"
#include "engine/bt/TaskFactory.h"

namespace engine::bt {

namespace {

using Json = nlohmann::json;

// Merges several lambdas into one visitor for std::visit, which picks the overload by the
// alternative held. A kind added to SettingRef needs a lambda in both Parser::Convert and
// Apply::Field, or the visit does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} take its base types from the lambdas it is given.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A shared setting as written: a variable name, or (name empty) a literal.
struct SharedSpec {
    std::string var;
    Value literal = 0;
};

// A checked setting value, already in the form its field takes (enumerations as their
// integer, 2-vectors as a Vec3 with z 0).
using SettingValue =
    std::variant<int, float, bool, std::string, Vec3, std::vector<std::string>, std::vector<int>,
                 std::vector<float>, SharedSpec, std::vector<SharedSpec>>;

// One node of the asset as plain data, with its subtree. Its settings are already converted, so
// building a tree from it needs neither the JSON nor the factory.
struct NodeDesc {
    std::string type;
    AbortType abort = AbortType::None;
    TaskFactory::Creator creator;  // empty for built-ins
    // Holds just the settings written in the asset; a field without an entry keeps the default
    // from the node's constructor.
    std::vector<std::pair<std::string, SettingValue>> settings;
    std::vector<NodeDesc> children;
};

// Carries the message of the first error out of any depth of the parse. Parse catches it and turns
// it into a null result.
struct Rejected {
    std::string text;
};

// Because this never returns, code after a failed check can use the checked value without an else
// branch, and a lambda that ends in Reject needs no return value.
[[noreturn]] void Reject(std::string text) {
    throw Rejected{std::move(text)};
}

// True for an integer that fits an int. A number written as 3.0 is stored by the JSON library as
// floating point, so it is not whole here.
bool IsWhole(const Json& j) {
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and reading 18446744073709551615 as a signed 64-bit number would give -1, which passes the
    // range check.
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

// Reads a list of exactly n numbers into out, which must have room for n. On failure out may be
// partly written, so callers use it only when the answer is true.
bool ReadNumbers(const Json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        // A number too large for a float, such as 1e39, ends up infinite and is refused.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// Reads j as a literal of the given type, or answers nullopt if it does not fit. Whole numbers are
// accepted for a float, but 3.0 is not accepted for an int.
std::optional<Value> Literal(const Json& j, VarType type) {
    switch (type) {
        case VarType::Int:
            if (IsWhole(j)) return Value{j.get<int>()};
            break;
        case VarType::Float:
            if (j.is_number()) return Value{j.get<float>()};
            break;
        case VarType::Bool:
            if (j.is_boolean()) return Value{j.get<bool>()};
            break;
        case VarType::String:
            if (j.is_string()) return Value{j.get<std::string>()};
            break;
        case VarType::Vec3: {
            float v[3];
            if (ReadNumbers(j, 3, v)) return Value{Vec3{v[0], v[1], v[2]}};
            break;
        }
        case VarType::Object:
        case VarType::Pointer:
            // These types have no written form, so null is the one literal accepted and it gives
            // the type's default value.
            if (j.is_null()) return DefaultValue(type);
            break;
    }
    return std::nullopt;
}

// A literal whose type the JSON decides (lists of SharedAny).
std::optional<Value> AnyLiteral(const Json& j) {
    // The order decides the type: 3 becomes an int, while 3.0 falls through to float. So does
    // 3000000000, which is a whole number but too large for an int.
    if (IsWhole(j)) return Value{j.get<int>()};
    if (j.is_number()) return Value{j.get<float>()};
    if (j.is_boolean()) return Value{j.get<bool>()};
    if (j.is_string()) return Value{j.get<std::string>()};
    float v[3];
    if (ReadNumbers(j, 3, v)) return Value{Vec3{v[0], v[1], v[2]}};
    return std::nullopt;
}

// Checks the document against the factory and the declared variables. Variables are read in the
// constructor so that ParseNode can check references to them, and TakeVariables empties the list,
// so it must come after the last ParseNode.
class Parser {
  public:
    Parser(const TaskFactory& factory, const Json& variables) : factory_(factory) {
        // Null stands for a document without variables, and leaves the list empty.
        if (variables.is_null()) return;
        if (!variables.is_object()) Reject("variables: expected an object");
        for (const auto& [name, decl] : variables.items()) {
            const std::string at = fmt::format("variables.{}", name);
            if (!decl.is_object()) Reject(at + ": expected an object");
            for (const auto& [k, v] : decl.items())
                if (k != "type" && k != "value")
                    Reject(fmt::format("{}: unknown member \"{}\"", at, k));
            auto t = decl.find("type");
            VarType type;
            // ParseVarType fills type, which is uninitialised until then; the code below relies on
            // Reject not returning when the name is missing or unknown.
            if (t == decl.end() || !t->is_string() || !ParseVarType(t->get<std::string>(), type))
                Reject(at +
                       ".type: expected one of int, float, bool, string, vec3, object, pointer");
            Value initial = DefaultValue(type);
            if (auto v = decl.find("value"); v != decl.end()) {
                auto lit = Literal(*v, type);
                // Literal accepts null for object and pointer, so these types are refused
                // separately: their variables take no value in the asset, not even null.
                if (!lit || type == VarType::Object || type == VarType::Pointer)
                    Reject(fmt::format("{}.value: expected {}", at,
                                       type == VarType::Object || type == VarType::Pointer
                                           ? std::string("no value for this type")
                                           : std::string(VarTypeName(type)) + " value"));
                initial = std::move(*lit);
            }
            vars_.emplace_back(name, std::move(initial));
        }
    }

    // Checks one node and, recursively, its children. The argument at is the path used in messages
    // and grows on the way down, for example root.children[2].child.
    NodeDesc ParseNode(const Json& j, const std::string& at) {
        if (!j.is_object()) Reject(at + ": expected an object");
        auto typeIt = j.find("type");
        if (typeIt == j.end() || !typeIt->is_string()) Reject(at + ": missing \"type\"");
        NodeDesc spec;
        spec.type = typeIt->get<std::string>();
        const bool builtin = TaskFactory::IsBuiltin(spec.type);
        // A throwaway instance, asked only for its child limit and its settings. A task's
        // constructor and Settings therefore also run during parsing, and must work while the node
        // belongs to no tree.
        std::unique_ptr<Node> proto;
        if (builtin) {
            proto = TaskFactory::CreateBuiltin(spec.type);
        } else {
            // The creator is copied into the description, so replacing the task in the factory
            // later does not change assets already parsed.
            spec.creator = factory_.Find(spec.type);
            if (!spec.creator) Reject(fmt::format("{}: unknown task \"{}\"", at, spec.type));
            proto = spec.creator();
            if (!proto) Reject(fmt::format("{}: task \"{}\" could not be made", at, spec.type));
        }
        const std::string who =
            fmt::format("{} ({} \"{}\")", at, builtin ? "node" : "task", spec.type);
        const int maxChildren = proto->MaxChildren();

        // Unknown members are errors, so a misspelt name is reported instead of silently leaving a
        // default. A comment member is accepted and dropped.
        for (const auto& [k, v] : j.items())
            if (k != "type" && k != "settings" && k != "abort" && k != "children" && k != "child" &&
                k != "comment")
                Reject(fmt::format("{}: unknown member \"{}\"", who, k));

        if (auto a = j.find("abort"); a != j.end()) {
            // Matches the tree, which handles aborts by moving the current child of a composite
            // that runs one child at a time.
            const bool serial = spec.type == "Sequence" || spec.type == "Selector";
            if (!serial) Reject(who + ": only Sequence and Selector take \"abort\"");
            if (!a->is_string() || !ParseAbortType(a->get<std::string>(), spec.abort))
                Reject(who + ".abort: expected one of None, Self, LowerPriority, Both");
        }

        if (auto s = j.find("settings"); s != j.end()) {
            if (!s->is_object()) Reject(who + ".settings: expected an object");
            Schema schema;
            // The collected references point into proto, which lives until this function returns;
            // only the converted values are kept in the description.
            proto->Settings(schema);
            for (const auto& [key, value] : s->items()) {
                const SettingRef* ref = schema.Find(key);
                if (!ref) Reject(fmt::format("{}: unknown setting \"{}\"", who, key));
                spec.settings.emplace_back(key, Convert(value, *ref, who, key));
            }
        }

        auto children = j.find("children");
        auto child = j.find("child");
        // The child limit decides the form: 0 takes no children, 1 requires a child member, and
        // any other limit takes a children list. That list may be missing or empty, which gives a
        // composite without children.
        if (maxChildren == 0) {
            if (children != j.end() || child != j.end()) Reject(who + ": a task takes no children");
        } else if (maxChildren == 1) {
            if (children != j.end()) Reject(who + ": a decorator takes one \"child\"");
            if (child == j.end()) Reject(who + ": missing \"child\"");
            spec.children.push_back(ParseNode(*child, at + ".child"));
        } else {
            if (child != j.end()) Reject(who + ": a composite takes \"children\"");
            if (children != j.end()) {
                if (!children->is_array()) Reject(who + ".children: expected a list");
                for (std::size_t i = 0; i < children->size(); ++i)
                    spec.children.push_back(
                        ParseNode((*children)[i], fmt::format("{}.children[{}]", at, i)));
            }
        }
        // Counted once the whole subtree has passed, so after the root returns this is the number
        // of nodes in the document.
        ++nodeCount_;
        return spec;
    }

    std::vector<std::pair<std::string, Value>> TakeVariables() { return std::move(vars_); }
    std::size_t NodeCount() const { return nodeCount_; }

  private:
    // Collects the settings a node declares.
    class Schema : public SettingVisitor {
      public:
        void Field(std::string_view name, const SettingRef& ref) override {
            fields_.emplace_back(std::string(name), ref);
        }
        // The pointer stays valid because no field is added once Settings has returned. If a node
        // declared a name twice, the first would be the one checked, so names must be unique
        // within a node.
        const SettingRef* Find(std::string_view name) const {
            for (const auto& [n, r] : fields_)
                if (n == name) return &r;
            return nullptr;
        }

      private:
        std::vector<std::pair<std::string, SettingRef>> fields_;
    };

    const Value* Variable(std::string_view name) const {
        for (const auto& [n, v] : vars_)
            if (n == name) return &v;
        return nullptr;
    }

    // {"var": name} -> the name (checked to be declared); anything else -> nullopt.
    std::optional<std::string> Reference(const Json& j, const std::string& who,
                                         const std::string& key) const {
        // Only a value that is not an object can be a literal. An object of any shape other than a
        // single var member with a string is rejected here, not passed on.
        if (!j.is_object()) return std::nullopt;
        auto v = j.find("var");
        if (j.size() != 1 || v == j.end() || !v->is_string())
            Reject(fmt::format("{}: setting \"{}\" expects {{\"var\": name}}", who, key));
        const std::string name = v->get<std::string>();
        if (!Variable(name))
            Reject(fmt::format("{}: setting \"{}\" refers to undeclared variable \"{}\"", who, key,
                               name));
        return name;
    }

    // Converts one setting according to the kind of its field. The alternative returned must be
    // the one Apply::Field reads for that kind: an int for an enumeration, a Vec3 for a two-number
    // vector.
    SettingValue Convert(const Json& j, const SettingRef& ref, const std::string& who,
                         const std::string& key) const {
        // Declared to return a SettingValue so that it fits in the conditional expressions below,
        // though it leaves by throwing.
        auto wrong = [&]() -> SettingValue {
            Reject(fmt::format("{}: setting \"{}\" expects {}", who, key, DescribeSetting(ref)));
        };
        // Shared by the typed lists: read turns one element into a T or nullopt, and a single bad
        // element rejects the whole setting. An empty list is accepted.
        auto list = [&]<class T>(auto&& read) -> SettingValue {
            if (!j.is_array()) return wrong();
            std::vector<T> out;
            for (const auto& e : j) {
                std::optional<T> x = read(e);
                if (!x) return wrong();
                out.push_back(std::move(*x));
            }
            return out;
        };
        return std::visit(
            Overloaded{
                [&](int*) -> SettingValue {
                    return IsWhole(j) ? SettingValue{j.get<int>()} : wrong();
                },
                [&](float*) -> SettingValue {
                    return j.is_number() ? SettingValue{j.get<float>()} : wrong();
                },
                [&](bool*) -> SettingValue {
                    return j.is_boolean() ? SettingValue{j.get<bool>()} : wrong();
                },
                [&](std::string*) -> SettingValue {
                    return j.is_string() ? SettingValue{j.get<std::string>()} : wrong();
                },
                [&](Vec3*) -> SettingValue {
                    float v[3];
                    return ReadNumbers(j, 3, v) ? SettingValue{Vec3{v[0], v[1], v[2]}} : wrong();
                },
                [&](Vec2Ref) -> SettingValue {
                    float v[2];
                    return ReadNumbers(j, 2, v) ? SettingValue{Vec3{v[0], v[1], 0.0f}} : wrong();
                },
                [&](const EnumRef& e) -> SettingValue {
                    // With a table of A = 0 and B = 5, both "B" and 5 give 5, while 1 is rejected
                    // because the integer must also be in the table.
                    for (const EnumName& n : e.names)
                        if ((j.is_string() && j.get<std::string>() == n.name) ||
                            (IsWhole(j) && j.get<int>() == n.value))
                            return n.value;
                    return wrong();
                },
                [&](std::vector<std::string>*) -> SettingValue {
                    return list.template operator()<std::string>([](const Json& e) {
                        return e.is_string() ? std::optional<std::string>(e.get<std::string>())
                                             : std::nullopt;
                    });
                },
                [&](std::vector<int>*) -> SettingValue {
                    return list.template operator()<int>([](const Json& e) {
                        return IsWhole(e) ? std::optional<int>(e.get<int>()) : std::nullopt;
                    });
                },
                [&](std::vector<float>*) -> SettingValue {
                    return list.template operator()<float>([](const Json& e) {
                        return e.is_number() ? std::optional<float>(e.get<float>()) : std::nullopt;
                    });
                },
                [&](const SharedRef& r) -> SettingValue {
                    if (auto name = Reference(j, who, key)) {
                        const VarType declared = TypeOf(*Variable(*name));
                        // The types must match exactly. A float setting accepts the literal 3, but
                        // not a reference to an int variable, since the slot is used directly and
                        // nothing converts it.
                        if (declared != r.type)
                            Reject(fmt::format(
                                "{}: setting \"{}\" expects a {} variable, \"{}\" is {}", who, key,
                                VarTypeName(r.type), *name, VarTypeName(declared)));
                        return SharedSpec{*name, 0};
                    }
                    auto lit = Literal(j, r.type);
                    return lit ? SettingValue{SharedSpec{{}, std::move(*lit)}} : wrong();
                },
                [&](std::vector<SharedAny>*) -> SettingValue {
                    if (!j.is_array()) return wrong();
                    std::vector<SharedSpec> out;
                    for (const auto& e : j) {
                        // No type check is needed here: an element takes whatever type its
                        // variable or its literal has.
                        if (auto name = Reference(e, who, key)) {
                            out.push_back({*name, 0});
                            continue;
                        }
                        auto lit = AnyLiteral(e);
                        if (!lit) return wrong();
                        out.push_back({{}, std::move(*lit)});
                    }
                    return out;
                },
            },
            ref);
    }

    const TaskFactory& factory_;
    std::vector<std::pair<std::string, Value>> vars_;
    std::size_t nodeCount_ = 0;
};

// Fills a new node from its checked settings; shared ones are bound once the tree exists.
class Apply : public SettingVisitor {
  public:
    // A shared field waiting for its variable. The pointer inside ref leads into the node, so the
    // node must still exist when the binding is done.
    struct Bind {
        SharedRef ref;
        std::string var;
    };
    struct BindList {
        std::vector<SharedAny>* list;
        std::vector<SharedSpec> items;
    };

    explicit Apply(const NodeDesc& spec) : spec_(spec) {}

    // Called by the node's Settings for each field it declares. The std::get calls throw if the
    // kind differs from the one seen during parsing, so a task must declare the same names and
    // kinds in every instance.
    void Field(std::string_view name, const SettingRef& ref) override {
        const SettingValue* value = nullptr;
        // Keys of a JSON object are unique, so at most one entry matches.
        for (const auto& [n, v] : spec_.settings)
            if (n == name) value = &v;
        if (!value) return;  // the node keeps its default
        std::visit(Overloaded{
                       [&](int* p) { *p = std::get<int>(*value); },
                       [&](float* p) { *p = std::get<float>(*value); },
                       [&](bool* p) { *p = std::get<bool>(*value); },
                       [&](std::string* p) { *p = std::get<std::string>(*value); },
                       [&](Vec3* p) { *p = std::get<Vec3>(*value); },
                       [&](Vec2Ref r) { *r.p = std::get<Vec3>(*value); },
                       [&](const EnumRef& e) { e.set(e.p, std::get<int>(*value)); },
                       [&](std::vector<std::string>* p) {
                           *p = std::get<std::vector<std::string>>(*value);
                       },
                       [&](std::vector<int>* p) { *p = std::get<std::vector<int>>(*value); },
                       [&](std::vector<float>* p) { *p = std::get<std::vector<float>>(*value); },
                       [&](const SharedRef& r) {
                           // A literal is assigned at once, as it concerns only this field. A
                           // reference is put aside because the variable's slot does not exist
                           // yet.
                           const auto& s = std::get<SharedSpec>(*value);
                           if (s.var.empty())
                               r.assign(r.p, s.literal);
                           else
                               binds.push_back({r, s.var});
                       },
                       [&](std::vector<SharedAny>* p) {
                           lists.push_back({p, std::get<std::vector<SharedSpec>>(*value)});
                       },
                   },
                   ref);
    }

    std::vector<Bind> binds;
    std::vector<BindList> lists;

  private:
    const NodeDesc& spec_;
};

}  // namespace

struct TreeAsset::Spec {
    std::vector<std::pair<std::string, Value>> variables;
    bool restartWhenComplete = false;
    NodeDesc root;
    std::size_t nodeCount = 0;
};

// Both are defined after Spec, where the type is complete, as a smart pointer such as unique_ptr
// needs in order to delete it.
TreeAsset::TreeAsset() = default;
TreeAsset::~TreeAsset() = default;

// Answers the asset, or nullptr with the reason in error when that is not null. On success error
// is left untouched, so callers should test the result and not the text.
std::shared_ptr<const TreeAsset> TreeAsset::Parse(std::string_view text, std::string name,
                                                  const TaskFactory& factory, std::string* error) {
    // The last argument turns off the library's exceptions, so malformed text comes back as a
    // discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    // Only Rejected becomes an error text; other exceptions pass through to the caller.
    try {
        if (!j.is_object()) Reject("(top): expected an object");
        for (const auto& [k, v] : j.items())
            if (k != "variables" && k != "restartWhenComplete" && k != "root" && k != "comment")
                Reject(fmt::format("(top): unknown member \"{}\"", k));
        auto vars = j.find("variables");
        // The variables passed in may be a temporary: the constructor copies what it needs and
        // keeps no reference to them, unlike the factory.
        Parser parser(factory, vars == j.end() ? Json() : *vars);
        auto spec = std::make_unique<Spec>();
        if (auto r = j.find("restartWhenComplete"); r != j.end()) {
            if (!r->is_boolean()) Reject("restartWhenComplete: expected true or false");
            spec->restartWhenComplete = r->get<bool>();
        }
        auto root = j.find("root");
        if (root == j.end()) Reject("(top): missing \"root\"");
        // This must come before the count and the variables are taken, since it produces the one
        // and looks names up in the other.
        spec->root = parser.ParseNode(*root, "root");
        spec->nodeCount = parser.NodeCount();
        spec->variables = parser.TakeVariables();
        std::shared_ptr<TreeAsset> asset(new TreeAsset());
        asset->name_ = std::move(name);
        asset->spec_ = std::move(spec);
        return asset;
    } catch (const Rejected& r) {
        if (error) *error = r.text;
        return nullptr;
    }
}

std::size_t TreeAsset::NodeCount() const {
    return spec_->nodeCount;
}

bool TreeAsset::RestartWhenComplete() const {
    return spec_->restartWhenComplete;
}

namespace {

// Creates the node for spec and everything below it, adding the shared settings still to be bound
// to binds and lists. Children are added in asset order, which decides the tree's numbering and
// abort priority.
std::unique_ptr<Node> Build(const NodeDesc& spec, std::vector<Apply::Bind>& binds,
                            std::vector<Apply::BindList>& lists) {
    std::unique_ptr<Node> node;
    if (spec.creator) {
        node = spec.creator();
        // The creator is called directly here, not through TaskFactory::Create, so the type name
        // that Tree::FindNode searches by has to be set here.
        node->SetTypeName(spec.type);
    } else {
        node = TaskFactory::CreateBuiltin(spec.type, spec.abort);
    }
    Apply apply(spec);
    // Runs before the node has a tree, which is why Apply only records references to variables.
    node->Settings(apply);
    binds.insert(binds.end(), apply.binds.begin(), apply.binds.end());
    lists.insert(lists.end(), apply.lists.begin(), apply.lists.end());
    for (const NodeDesc& c : spec.children) node->AddChild(Build(c, binds, lists));
    return node;
}

}  // namespace

// Makes an independent tree on each call: new nodes, and variables starting from the asset's
// initial values. The description is only read, so one asset can serve many trees.
std::unique_ptr<Tree> TreeAsset::Instantiate(SceneObject* owner) const {
    std::vector<Apply::Bind> binds;
    std::vector<Apply::BindList> lists;
    // The tree takes over the root without moving any node in memory, so the field pointers
    // gathered in binds and lists stay valid.
    auto tree = std::make_unique<Tree>(Build(spec_->root, binds, lists), owner);
    tree->SetName(name_);
    tree->SetRestartWhenComplete(spec_->restartWhenComplete);
    Blackboard& vars = tree->Variables();
    // All variables are declared before the first lookup below, so each name checked during
    // parsing is there to be found.
    for (const auto& [n, v] : spec_->variables) vars.Declare(n, v);
    for (const Apply::Bind& b : binds) b.ref.bind(b.ref.p, vars.Find(b.var), b.var);
    for (const Apply::BindList& l : lists) {
        // A written list replaces the one the node's constructor left, as with the other list
        // kinds, even when it is empty.
        l.list->clear();
        for (const SharedSpec& s : l.items) {
            // The reference is used only before the next emplace_back, which may move the
            // elements. For a bound item the literal is just the placeholder 0, as Get reads the
            // slot instead.
            SharedAny& item = l.list->emplace_back(s.literal);
            if (!s.var.empty()) item.Bind(vars.Find(s.var), s.var);
        }
    }
    return tree;
}

}  // namespace engine::bt
