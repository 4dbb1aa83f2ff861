/*
 * Ties names to the renderer's component classes and to their members, one chain of Field calls
 * per class. The names are plain strings beside member pointers, so renaming a member in C++
 * leaves its registered name as it was.
 */
#include "engine/render/render_components.h"

#include "engine/scene/component_registry.h"

namespace eng {

void RegisterRenderComponents() {
  // A member added to one of these classes is registered only if it also gets a Field call here.
  RegisterComponent<ShapeRenderer>("ShapeRenderer")
      .Field("shape", &ShapeRenderer::shape)
      .Field("color", &ShapeRenderer::color)
      .Field("lit", &ShapeRenderer::lit);
  RegisterComponent<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .Field("billboard", &SpriteRenderer::billboard);
  RegisterComponent<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("color", &TextMesh::color)
      .Field("pixelsPerUnit", &TextMesh::pixelsPerUnit)
      .Field("bold", &TextMesh::bold)
      .Field("billboard", &TextMesh::billboard)
      .Field("outlineColor", &TextMesh::outlineColor)
      .Field("outlineWidth", &TextMesh::outlineWidth);
  RegisterComponent<DirectionalLight>("DirectionalLight")
      .Field("color", &DirectionalLight::color)
      .Field("intensity", &DirectionalLight::intensity)
      .Field("ambient", &DirectionalLight::ambient)
      .Field("groundAmbient", &DirectionalLight::groundAmbient);
  RegisterComponent<BlobShadow>("BlobShadow")
      .Field("size", &BlobShadow::size)
      .Field("lift", &BlobShadow::lift)
      .Field("opacity", &BlobShadow::opacity);
  // Outline declares no members itself: these three are inherited from Shadow, but are registered
  // under Outline's own name.
  RegisterComponent<Outline>("Outline")
      .Field("effectColor", &Outline::effectColor)
      .Field("effectDistance", &Outline::effectDistance)
      .Field("useGraphicAlpha", &Outline::useGraphicAlpha);
}

}  // namespace eng
