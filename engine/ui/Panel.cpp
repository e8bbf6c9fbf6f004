#include "engine/ui/Panel.h"

#include "engine/ui/WidgetPath.h"

namespace engine::ui {

Panel::~Panel() = default;

SceneObject* Panel::FindWidget(std::string_view pathOrName, std::string* error) const {
    return WidgetPath::Resolve(Object(), pathOrName, error);
}

}  // namespace engine::ui
