#pragma once
// The UI's frame: lay out every canvas for the screen, keep the draw list,
// answer pointer raycasts and turn pointer input into presses, clicks and
// drags on the components under the pointer.
//
// An object draws one Graphic (its first enabled image or text), as a
// renderer batches it; put a second one on a child.
//
// Raycasts walk the draw list from the top (see canvas.h for the order) and
// stop at the first Graphic that is a raycast target, belongs to an active
// object, has enabled components, is not under a canvas group with alpha 0
// or blocksRaycasts off, lies inside every RectMask above it, and whose
// rectangle (rotation and scale included) contains the point. Graphics that
// are not raycast targets let the pointer through to what lies below.
//
// Pointer events go to the first component up the hierarchy from the hit
// object that takes that kind of event (PointerHandler). A click is a press
// and a release whose click receivers are the same component, without a drag
// in between; a drag starts once the pointer has moved kDragThreshold pixels
// from the press while a drag receiver was under the press.
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Camera;
class Canvas;

struct DrawItem {
  // Valid while life has not expired (the list outlives no frame, but a
  // destroyed object is never touched through it).
  Graphic* graphic = nullptr;
  const RectTransform* rect = nullptr;
  WeakLife life;
  // Product of the canvas groups' alpha above (and on) the object.
  float groupAlpha = 1.0f;
  bool blocksRaycasts = true;
  // Clipping rectangles (RectMask) above the object, innermost last:
  // indices into UiSystem::Clips().
  uint32_t clipBegin = 0;
  uint32_t clipCount = 0;
  Canvas* canvas = nullptr;  // the root or override-sorting canvas it draws in
};

class UiSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;

  // The frame's UI work: this frame's pointer events on a fresh layout (a
  // frame without events on the same screen size lays out nothing here),
  // then the scroll views' gliding (unscaled seconds). The UI counts as
  // changed afterwards.
  void Update(const Input& input, float unscaledDelta);
  // Lays out every canvas of the scene and rebuilds the draw list.
  void Layout(const glm::vec2& screenSize, Scene& scene = Scene::Active());
  void Layout() { Layout(screen_, *scene_); }
  // Lays out unless the last layout still holds: the same screen size, scene
  // and scene frame, and no Invalidate (nor Update) since. The renderer asks
  // for its layout this way, so the loop's late layout serves the frame's
  // drawing and a steady frame lays out once.
  void LayoutIfStale(const glm::vec2& screenSize, Scene& scene = Scene::Active());
  // Something outside a scene update may have changed the UI (posted
  // platform answers, the clock): the next LayoutIfStale lays out.
  void Invalidate() { fresh_ = false; }
  // Layouts run so far (benchmarks and tests).
  uint64_t LayoutCount() const { return layoutCount_; }

  // The topmost object hit at a screen point (after a fresh layout), or nullptr.
  GameObject* Raycast(const glm::vec2& screenPoint);
  // Every graphic hit, topmost first.
  std::vector<Graphic*> RaycastAll(const glm::vec2& screenPoint);

  // Bottom to top, as of the last layout.
  const std::vector<DrawItem>& DrawList() const { return draw_; }
  const std::vector<const RectTransform*>& Clips() const { return clips_; }
  glm::vec2 ScreenSize() const { return screen_; }

  // Pointer handling; Update calls these for the input's events.
  void PointerDown(const glm::vec2& position);
  void PointerMove(const glm::vec2& position);
  void PointerUp(const glm::vec2& position);
  // The object the current press began on (nullptr when not pressed).
  GameObject* PressedObject() const { return press_.object.Get(); }

  // Drops the press state and the draw list (tests, scene changes).
  void Reset();

 private:
  struct Press {
    bool active = false;
    bool dragging = false;
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
    WeakRef<GameObject> object;
    WeakRef<Component> down;
    WeakRef<Component> click;
    WeakRef<Component> drag;
  };
  // The draw items of one canvas (or sorting override), before sorting.
  struct Layer {
    int32_t order = 0;
    size_t seq = 0;
    std::vector<DrawItem> items;
    bool world = false;  // under a world-anchored canvas
    float depth = 0.0f;
  };
  void LayoutRootCanvas(Canvas& canvas, const glm::vec2& screen, const Camera* camera);
  // Puts a world-anchored canvas on screen; false when it is hidden.
  bool PlaceWorldCanvas(Canvas& canvas, RectTransform& rt, const glm::vec2& screen, const Camera* camera);
  static float InsideWidthShift(float left, float width, float screenWidth);
  void LayoutNode(GameObject& o, const UiRect& parentRect, bool driven);
  void LayoutCanvasChildren(GameObject& o, const UiRect& rect);
  void Collect(Scene& scene);
  std::vector<Graphic*> Hits(const glm::vec2& p, bool firstOnly) const;
  PointerEventData EventAt(const glm::vec2& position, GameObject* hit) const;

  std::vector<DrawItem> draw_;
  std::vector<const RectTransform*> clips_;
  std::vector<WeakRef<Component>> scrolls_;
  std::vector<WeakRef<Component>> scrollSteps_;
  // Working lists of Layout and Collect, kept so a steady frame allocates nothing.
  std::vector<Canvas*> roots_;
  std::vector<GameObject*> rootChildren_;
  // The children layout groups place, a stack over the nesting (LayoutNode).
  std::vector<RectTransform*> layoutKids_;
  std::vector<Layer> layers_;
  size_t layerCount_ = 0;
  std::vector<size_t> layerOrder_;
  std::vector<const RectTransform*> clipStack_;
  glm::vec2 screen_{Input::kDefaultScreen};
  Scene* scene_ = &Scene::Active();
  Press press_;
  // The last layout holds for scene_ at screen_ in scene frame freshFrame_.
  bool fresh_ = false;
  uint64_t freshFrame_ = 0;
  uint64_t layoutCount_ = 0;
};

// The first component up from obj (itself included) that takes the kind of
// pointer event, and is active and enabled.
Component* FindPointerHandler(GameObject* obj, uint32_t kind);

// The game's UI system.
UiSystem& GetUi();

}  // namespace eng
