#include "content/scenes/EditorGuideDraw.hpp"

#include <imgui.h>

#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"

namespace content {

namespace {

ImU32 packed(engine::Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

} // namespace

engine::Vec2 EditorGuideDraw::toGui(engine::Vec3 world) const {
    const engine::Vec3 screen = camera_.worldToScreenPoint(world);
    const engine::Vec2 out = engine::Graphics::get().screenToOutput({screen.x, screen.y});
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    return {out.x / (scale.x > 0 ? scale.x : 1), out.y / (scale.y > 0 ? scale.y : 1)};
}

void EditorGuideDraw::line(engine::Vec3 from, engine::Vec3 to, engine::Color colour) {
    const engine::Vec2 a = toGui(from), b = toGui(to);
    list_.AddLine({a.x, a.y}, {b.x, b.y}, packed(colour), 2.0f);
}

void EditorGuideDraw::wireBox(engine::Vec3 centre, engine::Vec3 size, engine::Color colour) {
    const engine::Vec2 a = toGui({centre.x - size.x / 2, centre.y + size.y / 2, centre.z});
    const engine::Vec2 b = toGui({centre.x + size.x / 2, centre.y - size.y / 2, centre.z});
    list_.AddRect({a.x, a.y}, {b.x, b.y}, packed(colour));
}

} // namespace content
