/*
 * Walks the UI system's draw list once per frame and turns live, visible items into batcher quads,
 * cut to their clip rectangles. Images become local quads in the shared quads_ list, which a
 * RectFrame then maps to the screen, so rotation and skew come from the frame and not from the
 * geometry code. Texts go through a layout cache keyed by the element's address: LayoutFor decides
 * whether the kept layout still serves, Rebuild makes a new one, and DrawText places or stretches
 * the result. The batcher draws in the order of adding, so effects must be added before what they
 * lie under. Unused cache entries are swept out periodically.
 */
#include "engine/render/ui_drawer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/particle_system.h"
#include "engine/render/render_components.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Texts draw bold once the text element carries a bold flag.
template <class T>
bool BoldOf(const T& t) {
  if constexpr (requires { t.bold; })
    return static_cast<bool>(t.bold);
  else
    return false;
}

// Anchors not named here, the left ones among them, fall to Left; VerticalOf does the same with
// Top.
HAlign HorizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return HAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return HAlign::Right;
    default:
      return HAlign::Left;
  }
}

VAlign VerticalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return VAlign::Middle;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return VAlign::Bottom;
    default:
      return VAlign::Top;
  }
}

// Neither owner ordering before the other means the same owner. This still holds after the object
// has expired, so a new text at a reused address is told apart from the old one.
bool SameLife(const WeakLife& a, const WeakLife& b) { return !a.owner_before(b) && !b.owner_before(a); }

// What a text asks for at a scale of its rectangle.
TextParams ParamsFor(const TextBase& text, const RectFrame& frame, glm::vec2 scale) {
  TextParams params;
  // Font size 24 at a vertical scale of 1.5 asks for 36 pixels. The floor of 1 keeps a tiny scale
  // from asking for size 0, which LayoutFor reads as "no layout yet".
  params.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale.y)));
  params.bold = BoldOf(text);
  params.lineSpacing = text.lineSpacing;
  params.wrap = text.wrap;
  params.boxWidth = frame.size.x * scale.x;
  params.boxHeight = frame.size.y * scale.y;
  params.hAlign = HorizontalOf(text.alignment);
  params.vAlign = VerticalOf(text.alignment);
  return params;
}

// The same text style but for the size and the box.
bool SameStyle(const TextParams& a, const TextParams& b) {
  // Size and box are left out because a stepped layout differs from the request in just these;
  // LayoutFor compares the size on its own.
  return a.bold == b.bold && a.lineSpacing == b.lineSpacing && a.wrap == b.wrap && a.hAlign == b.hAlign &&
         a.vAlign == b.vAlign;
}

glm::ivec2 Pixels(glm::vec2 v) { return glm::ivec2(glm::max(glm::round(v), glm::vec2(1))); }

}  // namespace

// Uses the length of the side vectors, so rotation does not change the scale: a side 200 units
// wide that spans 300 pixels gives 1.5. An axis without size gives 1 instead of dividing by zero.
glm::vec2 RectFrame::Scale() const {
  return {size.x > 0 ? glm::length(right) / size.x : 1.0f, size.y > 0 ? glm::length(up) / size.y : 1.0f};
}

RectFrame FrameOf(const RectTransform& rect) {
  // Corners: bottom-left, top-left, top-right, bottom-right.
  const auto c = rect.WorldCorners();
  RectFrame f;
  f.origin = glm::vec2(c[0]);
  f.right = glm::vec2(c[3]) - glm::vec2(c[0]);
  f.up = glm::vec2(c[1]) - glm::vec2(c[0]);
  f.size = rect.LocalRect().size;
  return f;
}

// Intersects the item's run of clip rectangles and rounds outward, so partly covered pixels stay
// in. In x, 0..100 and 60.5..200 meet at 60.5..100, which gives x 60 and width 40. Rectangles that
// do not meet give a zero width or height, which is not the same as nullopt (no clipping).
std::optional<PixelRect> UiDrawer::ClipFor(const DrawItem& item, const UiSystem& ui) const {
  if (item.clipCount == 0) return std::nullopt;
  glm::vec2 lo(-1e9f), hi(1e9f);
  const auto& clips = ui.Clips();
  for (uint32_t i = item.clipBegin; i < item.clipBegin + item.clipCount && i < clips.size(); ++i) {
    const UiRect r = clips[i]->WorldRect();
    lo = glm::max(lo, r.min);
    hi = glm::min(hi, r.Max());
  }
  const glm::ivec2 a(glm::floor(lo)), b(glm::ceil(hi));
  return PixelRect{a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

void UiDrawer::Draw(UiBatcher& batch, const UiSystem& ui, uint64_t sceneFrame) {
  ++frame_;
  sceneFrame_ = sceneFrame;
  for (const DrawItem& item : ui.DrawList()) {
    // The life is tested first: the graphic and rect pointers may be followed only while their
    // object still exists.
    if (item.life.expired() || !item.graphic || !item.rect || item.groupAlpha <= 0.0f) continue;
    const Graphic& g = *item.graphic;
    if (!g.IsActiveAndEnabled() || g.Owner().Destroying()) continue;
    batch.SetClip(ClipFor(item, ui));
    const RectFrame frame = FrameOf(*item.rect);
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
      DrawImage(batch, *image, frame, item.groupAlpha);
      // Runs even when DrawImage returned early, so a fully clear or empty image can still carry
      // particles.
      if (const auto* particles = image->Owner().GetComponent<ParticleSystem>(); particles && particles->Enabled())
        DrawParticles(batch, *particles, *image, item.groupAlpha);
    } else if (const auto* text = dynamic_cast<const TextBase*>(&g)) {
      DrawText(batch, *text, frame, item.groupAlpha);
    }
  }
  // The last item's clip would otherwise cut quads that others add to this batch afterwards.
  batch.SetClip(std::nullopt);
  // Texts that were not drawn for a while (closed windows, destroyed objects) let go of their layouts.
  if (frame_ % 300 == 0) {
    // With a sweep each 300 draws and an age above 300, an unused entry goes between 301 and 600
    // draws after its last use.
    std::erase_if(texts_,
                  [this](const auto& kv) { return kv.second.life.expired() || frame_ - kv.second.lastUsed > 300; });
  }
}

void UiDrawer::DrawParticles(UiBatcher& batch, const ParticleSystem& particles, const Image& image, float alpha) {
  if (particles.Particles().empty()) return;
  const std::string& path = image.Sprite();
  // One texture size, taken from the start size and not from each particle, lets the whole system
  // share a texture and so a draw call. A start size of 40.2 asks for 41 pixels.
  const int side = std::clamp(static_cast<int>(std::ceil(particles.startSize)), 1, 256);
  const GlTexture* texture = path.empty() ? nullptr : sprites_.Get(path, glm::ivec2(side));
  // A named sprite without a texture draws nothing; going on with null would show flat squares.
  if (!path.empty() && !texture) return;
  for (const Particle& p : particles.Particles()) {
    const glm::vec2 c(p.position), h(p.size * 0.5f);
    glm::vec4 color = p.color;
    color.a *= alpha;
    batch.AddRect(c - h, c + h, UvRect{}, color, texture);
  }
}

void UiDrawer::AddQuads(UiBatcher& batch, const RectFrame& frame, glm::vec2 offset, const UvRect& region,
                        const glm::vec4& color, const GlTexture* texture) {
  // ToScreen adds the origin, so it is taken off again to leave a pure screen vector. The offset
  // is in the rectangle's units and therefore turns and scales with it.
  const glm::vec2 shift = frame.ToScreen(offset) - frame.origin;
  for (const LocalQuad& q : quads_) {
    std::array<glm::vec2, 4> pos, uv;
    for (size_t i = 0; i < 4; ++i) {
      pos[i] = frame.ToScreen(q.pos[i]) + shift;
      uv[i] = {region.u0 + (region.u1 - region.u0) * q.uv[i].x, region.v0 + (region.v1 - region.v0) * q.uv[i].y};
    }
    batch.AddQuad(pos, uv, color, texture);
  }
}

void UiDrawer::DrawImage(UiBatcher& batch, const Image& image, const RectFrame& frame, float alpha) {
  glm::vec4 color = ToVec4(image.color);
  color.a *= alpha;
  const std::string& path = image.Sprite();
  const SpriteInfo* info = path.empty() ? nullptr : sprites_.Info(path);
  if (!path.empty() && !info) return;  // a missing sprite draws nothing (logged once by the cache)
  const glm::vec2 scale = frame.Scale();
  const glm::vec2 native = info ? info->nativeSize : frame.size;
  // The drawn area: the whole rectangle, or the sprite's proportions inside it.
  glm::vec4 area(0, 0, frame.size.x, frame.size.y);
  // Sliced and tiled images fill the whole rectangle, so proportions are kept for the other two
  // types alone.
  const bool keepAspect =
      info && image.preserveAspect && (image.type == ImageType::Simple || image.type == ImageType::Filled);
  if (keepAspect) {
    const auto* rect = image.Owner().GetComponent<RectTransform>();
    area = PreserveAspect(frame.size, native, rect ? rect->Pivot() : glm::vec2(0.5f));
  }
  quads_.clear();
  glm::ivec2 pixels = Pixels(glm::vec2(area.z, area.w) * scale);
  // Slicing and tiling need the sprite's border or native size, so without a sprite they fall back
  // to a plain quad; a fill works on the bare area.
  switch (info ? image.type : (image.type == ImageType::Filled ? ImageType::Filled : ImageType::Simple)) {
    case ImageType::Simple:
      SimpleQuads({area.z, area.w}, quads_);
      break;
    case ImageType::Sliced:
      SlicedQuads(frame.size, native, info->border, quads_);
      // Slices and tiles are based on the sprite's native size, not the rectangle's, so the
      // texture is asked for at native size times scale.
      pixels = Pixels(native * scale);
      break;
    case ImageType::Tiled:
      TiledQuads(frame.size, native, quads_);
      pixels = Pixels(native * scale);
      break;
    case ImageType::Filled:
      FilledQuads({area.z, area.w}, image.fillMethod, image.fillOrigin, image.fillClockwise, image.FillAmount(),
                  quads_);
      break;
  }
  if (quads_.empty()) return;
  // The geometry starts at 0, 0; this moves it to where the kept proportions put the area.
  for (LocalQuad& q : quads_)
    for (glm::vec2& p : q.pos) p += glm::vec2(area.x, area.y);
  const GlTexture* texture = info ? sprites_.Get(path, pixels) : nullptr;
  if (info && !texture) return;
  if (const Shadow* effect = image.Owner().GetComponent<Shadow>(); effect && effect->Enabled()) {
    glm::vec4 c = ToVec4(effect->effectColor);
    // With effect alpha 0.5, group alpha 0.8 and image alpha 0.5 the shadow gets 0.2, or 0.4 when
    // the graphic's alpha is not used.
    c.a *= alpha * (effect->useGraphicAlpha ? image.color.a : 1.0f);
    const glm::vec2 d = effect->effectDistance;
    if (dynamic_cast<const Outline*>(effect)) {
      // An outline is four copies pushed out along the diagonals, beneath the image.
      for (glm::vec2 o : {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y)})
        AddQuads(batch, frame, o, {}, c, texture);
    } else {
      AddQuads(batch, frame, d, {}, c, texture);
    }
  }
  AddQuads(batch, frame, {0, 0}, {}, color, texture);
}

int UiDrawer::SizeStep(int pixelSize) {
  const int px = std::max(pixelSize, 1);
  const int step = px <= 16 ? 2 : px <= 32 ? 4 : px <= 64 ? 8 : px <= 128 ? 16 : 32;
  // Rounds up to a multiple of the step: 17 gives 20, 33 gives 40, 130 gives 160, while 16 stays
  // 16.
  return (px + step - 1) / step * step;
}

void UiDrawer::Rebuild(CachedText& c, const TextBase& text, const TextParams& params, glm::vec2 layoutScale,
                       bool exact) {
  // These copies are what LayoutFor compares to find the layout stale, so an input that affects
  // the layout must be recorded here and checked there.
  c.source = text.GetText();
  c.rich = text.richText;
  c.fontSize = text.fontSize;
  c.params = params;
  c.layoutScale = layoutScale;
  c.exact = exact;
  c.fontGeneration = text_.FontGeneration();
  c.colors.clear();
  // Split into the drawer's kept lists: a text that changes every frame
  // (a countdown, a growing amount) lays out again without allocating.
  spans_.clear();
  // A view into the element's text or into rich_, so rich_ must not be split again before the last
  // Layout call below.
  std::string_view plain = text.GetText();
  if (text.richText) {
    SplitRichText(plain, rich_);
    plain = rich_.plain;
    for (const RichTextParts::Span& span : rich_.spans) {
      // A span holds an index into c.colors, not a colour; DrawText hands over that same list with
      // the layout.
      spans_.push_back({span.begin, span.end, static_cast<int>(c.colors.size())});
      c.colors.push_back(ToVec4(span.color));
    }
  }
  const std::vector<ColorSpan>& spans = spans_;
  // Best fit shrinks this copy. c.params keeps the size asked for, or the next frame would see a
  // difference and lay out again.
  TextParams p = params;
  text_.Layout(c.layout, plain, spans, p);
  if (!text.bestFit) return;
  // Best fit: the largest size (down to half) whose lines fit the box.
  const int smallest = std::max(4, params.pixelSize / 2);
  while (p.pixelSize > smallest && (c.layout.Height() > p.boxHeight + 0.5f || c.layout.Overflows())) {
    // Shrinks by a sixteenth, at least one pixel, per try: 64, 60, 57, 54 and so on, stopping at
    // 32 even if the text still does not fit.
    p.pixelSize = std::max(smallest, p.pixelSize - std::max(1, p.pixelSize / 16));
    text_.Layout(c.layout, plain, spans, p);
  }
}

const UiDrawer::CachedText* UiDrawer::LayoutFor(const TextBase& text, const RectFrame& frame) {
  const glm::vec2 scale = frame.Scale();
  const TextParams params = ParamsFor(text, frame, scale);
  // Creates an empty entry for an unknown text; the life check below also catches an entry left by
  // another object at this address.
  CachedText& c = texts_[&text];
  c.lastUsed = frame_;
  const bool fresh = !SameLife(c.life, text.Life()) || c.layout.Params().pixelSize == 0;
  if (fresh) c.life = text.Life();
  // A text seen for the first time, or not for a while (a picture now and
  // then, as a script's screenshots are), is drawn at its size at once.
  if (fresh || sceneFrame_ - c.lastScene > kSettleFrames) {
    c.wanted = params;
    c.steady = kSettleFrames;
  } else if (c.wanted == params) {
    // Either count settles it: eight scene frames since the change, or eight further draws with
    // the same request. With a scene frame that stays 0, the draws alone count.
    c.steady = sceneFrame_ - c.changedScene >= kSettleFrames ? kSettleFrames : std::min(c.steady + 1, kSettleFrames);
  } else {
    c.wanted = params;
    c.steady = 0;
    c.changedScene = sceneFrame_;
  }
  c.lastScene = sceneFrame_;
  const bool same = !fresh && c.source == text.GetText() && c.rich == text.richText && c.fontSize == text.fontSize &&
                    c.fontGeneration == text_.FontGeneration();
  if (c.steady >= kSettleFrames) {
    // Once settled, a stepped layout is replaced even if its text is unchanged.
    if (!same || !c.exact || !(c.params == params)) Rebuild(c, text, params, scale, true);
    return &c;
  }
  // The scale is moving: the layout of the size's step serves until it settles.
  const int step = SizeStep(params.pixelSize);
  // The box is not compared, so while things move a changed box alone does not cause a new layout.
  // The scale must be positive because DrawText divides by it.
  if (same && c.params.pixelSize == step && SameStyle(c.params, params) && c.layoutScale.x > 0 && c.layoutScale.y > 0)
    return &c;
  const float exactSize = static_cast<float>(text.fontSize) * scale.y;
  // Written as negated comparisons so that NaN is turned away too.
  if (!(exactSize >= 1.0f) || !(scale.x > 0)) return nullptr;  // under a pixel high: nothing to see
  // Font size 20 at scale 0.9 is 18 pixels, whose step is 20, so the layout scale becomes 1.0 and
  // the box grows in the same ratio as the letters.
  const glm::vec2 layoutScale = scale * (static_cast<float>(step) / exactSize);
  TextParams stepped = ParamsFor(text, frame, layoutScale);
  // Pins the size against float rounding; the reuse test above compares it with the step exactly.
  stepped.pixelSize = step;
  Rebuild(c, text, stepped, layoutScale, false);
  return &c;
}

void UiDrawer::DrawText(UiBatcher& batch, const TextBase& text, const RectFrame& frame, float alpha) {
  if (text.GetText().empty()) return;
  const CachedText* cached = LayoutFor(text, frame);
  if (!cached) return;
  const CachedText& c = *cached;
  TextPlacement at;
  at.topLeft = frame.origin + frame.up;
  // Normalizing a zero vector would give NaN, so a collapsed side falls back to the upright axis.
  at.xAxis = glm::length(frame.right) > 0 ? glm::normalize(frame.right) : glm::vec2(1, 0);
  at.yAxis = glm::length(frame.up) > 0 ? glm::normalize(frame.up) : glm::vec2(0, 1);
  // Near-axis directions are snapped so upright text lands on whole pixels.
  if (std::abs(at.xAxis.y) < 1e-4f && at.xAxis.x > 0) at.xAxis = {1, 0};
  if (std::abs(at.yAxis.x) < 1e-4f && at.yAxis.y > 0) at.yAxis = {0, 1};
  // A layout made for another scale (a step, while the scale moves) is stretched to this one.
  glm::vec2 scale = frame.Scale();
  // An exact layout can also be the one reused while the scale moves, so its parameters are
  // compared with this frame's request as well.
  if (!c.exact || !(c.params == c.wanted)) {
    const glm::vec2 ratio = scale / c.layoutScale;
    at.xAxis *= ratio.x;
    at.yAxis *= ratio.y;
    // Effects are measured in the layout's pixels from here on, since the stretched axes already
    // carry the rest of the scale.
    scale = c.layoutScale;
  }
  TextEffects fx;
  if (const Shadow* effect = text.Owner().GetComponent<Shadow>(); effect && effect->Enabled()) {
    if (dynamic_cast<const Outline*>(effect)) {
      fx.outlineColor = ToVec4(effect->effectColor);
      // Takes the width from the horizontal distance alone and keeps at least one pixel, so a
      // small scale does not lose the outline.
      fx.outlineWidth = std::max(1, static_cast<int>(std::lround(std::abs(effect->effectDistance.x) * scale.x)));
    } else {
      fx.shadowColor = ToVec4(effect->effectColor);
      fx.shadowOffset = effect->effectDistance * scale;
    }
  }
  // The text's own alpha is left out of the base colour and joins the group alpha in the call
  // below, so it is not applied twice.
  const glm::vec4 base(text.color.r, text.color.g, text.color.b, 1.0f);
  text_.Draw(batch, c.layout, at, base, c.colors, fx, alpha * text.color.a);
}

}  // namespace eng
