/*
 * Turns '/'-separated paths into scene objects and back, and lists a subtree as rows. Find walks a
 * path one segment at a time through Step, while Resolve tries Find first and searches the whole
 * subtree only for a bare name. PathOf and Dump both build their segments with SegmentOf, which
 * counts siblings the way NthNamed does, so the two must change together. Nothing is cached: each
 * call reads the current children, and an index can shift when siblings are added, destroyed or
 * reordered.
 */
#include "engine/ui/WidgetPath.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

struct Segment {
    std::string_view name;
    int index = -1;  // -1: the first of that name
};

// "Name[3]" -> {"Name", 3}; anything else is a plain name.
Segment ParseSegment(std::string_view s) {
    // An index needs a name before the bracket and at least one character inside: "A[3]" passes
    // (open is 1, 1 + 2 < 4), while "A[]" and "[3]" stay plain names.
    if (s.size() >= 3 && s.back() == ']') {
        const std::size_t open = s.rfind('[');
        if (open != std::string_view::npos && open > 0 && open + 2 < s.size()) {
            int index = 0;
            const char* first = s.data() + open + 1;
            const char* last = s.data() + s.size() - 1;
            auto [ptr, ec] = std::from_chars(first, last, index);
            // The number must run right up to the closing bracket, so "A[1x]" fails on ptr,
            // "A[-1]" on the sign and an overflowing number on ec; all three are then taken as
            // plain names.
            if (ec == std::errc() && ptr == last && index >= 0) return {s.substr(0, open), index};
        }
    }
    return {s, -1};
}

SceneObject* NthNamed(const SceneObject& parent, std::string_view name, int index) {
    int seen = 0;
    for (SceneObject* c : parent.Children()) {
        // Destroyed children are skipped before counting, so they never use up an index; inactive
        // ones do count.
        if (c->IsDestroyed() || c->Name() != name) continue;
        if (index < 0 || seen == index) return c;
        ++seen;
    }
    return nullptr;
}

SceneObject* Step(const SceneObject& from, std::string_view segment) {
    // The parent is taken without regard to the root the search began at, so ".." can lead out of
    // that root's subtree; at the top of the tree it yields nullptr and ends Find's walk.
    if (segment == "..") return from.Parent();
    if (segment == ".") return const_cast<SceneObject*>(&from);
    const Segment s = ParseSegment(segment);
    // The index reading comes first, then the whole segment as a literal name. An object really
    // called "Item[2]" is thus found only when there are fewer than three children named "Item".
    if (s.index >= 0)
        if (SceneObject* hit = NthNamed(from, s.name, s.index)) return hit;
    return NthNamed(from, segment, -1);
}

// "Name" or "Name[i]" as PathOf writes it for `child`.
std::string SegmentOf(const SceneObject& child) {
    const SceneObject* parent = child.Parent();
    if (!parent) return child.Name();
    // The loop runs to the end even after meeting the child, because the index is written only if
    // the name repeats. For Item, Icon, Item the last child gets index 1 with same at 2, giving
    // "Item[1]", and Icon stays "Icon".
    int same = 0, index = 0;
    for (const SceneObject* c : parent->Children()) {
        if (c->IsDestroyed() || c->Name() != child.Name()) continue;
        if (c == &child) index = same;
        ++same;
    }
    if (same <= 1) return child.Name();
    return fmt::format("{}[{}]", child.Name(), index);
}

// Appends matches in pre-order; a destroyed object hides its whole subtree from the search.
void CollectNamed(const SceneObject& root, std::string_view name, std::vector<SceneObject*>& out) {
    for (SceneObject* c : root.Children()) {
        if (c->IsDestroyed()) continue;
        if (c->Name() == name) out.push_back(c);
        CollectNamed(*c, name, out);
    }
}

bool ObjectVisible(const SceneObject& o) {
    if (const Widget* w = Widget::Of(o)) return w->IsVisible();
    return o.ActiveInHierarchy() && !o.IsDestroyed();
}

bool TakesTapsItself(const SceneObject& o) {
    // The receiver found from the object must be the object itself, so one whose presses go to
    // another object does not count.
    return o.ActiveInHierarchy() && Canvas::ReceiverOf(const_cast<SceneObject*>(&o)) == &o &&
           Canvas::Accepts(o);
}

void Dump(const SceneObject& node, const std::string& prefix, std::vector<WidgetInfo>& out) {
    for (const SceneObject* c : node.Children()) {
        if (c->IsDestroyed()) continue;
        WidgetInfo info;
        info.path = prefix;
        if (!info.path.empty()) info.path += '/';
        info.path += SegmentOf(*c);
        info.name = c->Name();
        const Widget* w = Widget::Of(*c);
        info.kind = w ? std::string(w->KindName()) : std::string("Object");
        info.visible = ObjectVisible(*c);
        if (w) info.rect = w->ScreenRect();
        info.interactable = TakesTapsItself(*c);
        if (const Text* t = c->GetComponent<Text>()) info.text = t->GetText();
        if (const Image* i = c->GetComponent<Image>()) info.fill = i->FillAmount();
        // Copied because the row is moved into the list on the next line, and the children still
        // need the path as their prefix.
        const std::string path = info.path;
        out.push_back(std::move(info));
        Dump(*c, path, out);
    }
}

}  // namespace

SceneObject* WidgetPath::Find(const SceneObject& root, std::string_view path) {
    const SceneObject* at = &root;
    if (path.empty()) return const_cast<SceneObject*>(at);
    std::size_t start = 0;
    while (at) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A leading, doubled or trailing slash gives an empty segment and fails the whole path:
        // for "A/" start becomes 2, the string's length, and substr returns an empty view.
        if (segment.empty()) return nullptr;
        at = Step(*at, segment);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return at && !at->IsDestroyed() ? const_cast<SceneObject*>(at) : nullptr;
}

SceneObject* WidgetPath::Resolve(const SceneObject& root, std::string_view pathOrName,
                                 std::string* error) {
    if (pathOrName.empty()) {
        if (error) *error = "no widget path given";
        return nullptr;
    }
    // A direct child of that name wins here at once, even when deeper objects share it; the check
    // for duplicates below applies only if no direct child matches.
    if (SceneObject* hit = Find(root, pathOrName)) return hit;
    if (pathOrName.find('/') != std::string_view::npos || ParseSegment(pathOrName).index >= 0) {
        if (error) *error = fmt::format("no widget at \"{}\" in \"{}\"", pathOrName, root.Name());
        return nullptr;
    }
    std::vector<SceneObject*> named;
    CollectNamed(root, pathOrName, named);
    if (named.size() == 1) return named.front();
    if (error) {
        if (named.empty())
            *error = fmt::format("no widget named \"{}\" in \"{}\"", pathOrName, root.Name());
        else
            *error = fmt::format("{} widgets are named \"{}\" in \"{}\"; give a path", named.size(),
                                 pathOrName, root.Name());
    }
    return nullptr;
}

std::optional<std::string> WidgetPath::PathOf(const SceneObject& root, const SceneObject& object) {
    std::vector<std::string> segments;
    const SceneObject* at = &object;
    while (at && at != &root) {
        segments.push_back(SegmentOf(*at));
        at = at->Parent();
    }
    // Running past the top without meeting root means the object is not below it. For the root
    // itself the loop never runs, and the result is an empty path, not nullopt.
    if (!at) return std::nullopt;
    std::string path;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

std::vector<WidgetInfo> DumpWidgets(const SceneObject& root) {
    std::vector<WidgetInfo> out;
    Dump(root, std::string(), out);
    return out;
}

}  // namespace engine::ui
