/*
 * Paints a whole UI frame: the canvases are prepared, the frame opens on the clear colour, and a
 * visitor handles the graphics in draw order. For each it builds quads, lets enabled effects add
 * more, then clips and submits them. The two quad lists are shared by all visits to reuse their
 * memory, so they are emptied before being filled.
 */
#include "Engine/Render/UiDrawer.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/QuadClip.h"
#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/UI/CanvasTraversal.h"
#include "Engine/UI/DebugGui.h"
#include "Engine/UI/Graphic.h"

#include <vector>

namespace Engine {

Color UiDrawer::ClearColor()
{
    Ref<Camera> camera = Camera::FirstEnabled();
    return camera ? camera->backgroundColor : Camera::DefaultBackground;
}

void UiDrawer::DrawFrame(Renderer& renderer)
{
    CanvasTraversal::PrepareFrame();
    renderer.BeginFrame(ClearColor());
    std::vector<Quad> own;
    std::vector<Quad> behind;
    CanvasTraversal::VisitInDrawOrder([&](const GraphicVisit& visit) {
        // Every quad of a graphic and of its effects takes the groups' alpha, so a hidden group draws nothing.
        if (visit.groupAlpha <= 0.0f) {
            return;
        }
        own.clear();
        behind.clear();
        visit.graphic.BuildQuads(visit.localToScreen, visit.groupAlpha, own);
        if (own.empty()) {
            return;
        }
        // Effects are walked last to first and what is added first is drawn first, so the last
        // effect lies furthest back.
        for (auto effect = visit.effects.rbegin(); effect != visit.effects.rend(); ++effect) {
            if (*effect && (*effect)->Enabled()) {
                (*effect)->AddQuadsBehind(own, visit.localToScreen, visit.groupAlpha, visit.graphic.color.a, behind);
            }
        }
        for (std::vector<Quad>* layer : {&behind, &own}) {
            for (Quad& quad : *layer) {
                if (!visit.clipped || QuadClip::ClipTo(quad, visit.clip)) {
                    renderer.Draw(quad);
                }
            }
        }
    });
    DebugGui::Draw(renderer);
    renderer.EndFrame();
}

} // namespace Engine
