/*
 * Walks the object tree once a frame and turns each visible component into SceneDraw records
 * queued in a ScenePass. Collect picks the camera, stores the view, rotation, target size and
 * light, opens the pass and visits the roots; the Add helpers read that stored state, so they work
 * only inside Collect. Sprites and texts are rasterised near the size they cover on screen, then
 * placed at a world size that does not depend on the raster. Queued draws hold plain texture
 * pointers, so the pass has to be ended before EndFrame lets idle textures go.
 */
#include "engine/render/scene_drawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/particle_system.h"
#include "engine/anim/state_motion.h"
#include "engine/render/render_components.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Compares owners, not addresses, so it still tells two lives apart after one has expired.
// TextureFor relies on this: its map is keyed by pointer, and a new TextMesh may be allocated
// where a destroyed one stood.
bool SameLife(const WeakLife& a, const WeakLife& b) { return !a.owner_before(b) && !b.owner_before(a); }

// The light of the first active DirectionalLight, or the default sun.
SceneLight FindLight(const Scene& scene) {
  // The fields keep their defaults unless a light is found. ForEach gets no stop signal from the
  // callback, so the found flag turns the remaining calls into no-ops.
  SceneLight light;
  bool found = false;
  scene.ForEach([&](GameObject& o) {
    if (found || o.Destroying()) return;
    if (auto* l = o.GetComponent<DirectionalLight>(); l && l->IsActiveAndEnabled()) {
      found = true;
      light.direction = o.GetTransform().Forward();
      light.color = glm::vec3(l->color) * l->intensity;
      light.ambient = glm::vec3(l->ambient);
      // The alpha of groundAmbient acts as a switch: at 0 the ground takes the plain ambient, and
      // the shader's blend between the two then gives the same value for every normal.
      light.groundAmbient = l->groundAmbient.a > 0 ? glm::vec3(l->groundAmbient) : light.ambient;
    }
  });
  return light;
}

}  // namespace

// Renderer::DrawFrame asks for the camera to clear the backdrop, and Collect asks again, so both
// must go through this one choice to show the same view.
const Camera* SceneDrawer::ViewCamera(const Scene& scene) {
  if (const Camera* main = Camera::Main(scene)) return main;
  const Camera* found = nullptr;
  scene.ForEach([&](GameObject& o) {
    if (found || o.Destroying()) return;
    if (auto* c = o.GetComponent<Camera>(); c && c->IsActiveAndEnabled()) found = c;
  });
  return found;
}

// Returns before pass.Begin when there is no camera, so the caller must call pass.End only after
// true. The frame counter advances either way, which keeps cached texts ageing while nothing is
// drawn.
bool SceneDrawer::Collect(ScenePass& pass, const Scene& scene, glm::ivec2 target) {
  ++frame_;
  camera_ = ViewCamera(scene);
  if (!camera_) return false;
  // At least one pixel per side, so a zero-sized target cannot put a zero into the aspect ratio.
  target_ = glm::max(target, glm::ivec2(1));
  view_ = camera_->ViewMatrix();
  cameraRotation_ = camera_->GetTransform().Rotation();
  light_ = FindLight(scene);
  pass.Begin(view_, camera_->ProjectionMatrix(Camera::Aspect(glm::vec2(target_))), light_);
  for (const GameObject* root : scene.Roots()) Visit(*root, pass);
  return true;
}

// Sweeps on every 300th frame only, so an unused texture lives somewhat longer than 300 frames.
// One last used at frame 299 goes at frame 600 (age 301), while one last used at frame 300 has age
// 300 there and stays until 900.
void SceneDrawer::EndFrame() {
  if (frame_ % 300 != 0) return;
  std::erase_if(texts_,
                [this](const auto& kv) { return kv.second.life.expired() || frame_ - kv.second.lastUsed > 300; });
}

// Goes depth first, parent before children. That order matters beyond the walk: the pass draws
// transparent items of equal depth in the order they were added.
void SceneDrawer::Visit(const GameObject& o, ScenePass& pass) {
  if (!o.ActiveSelf() || o.Destroying()) return;
  // A state motion fades what the object draws.
  const StateMotion* motion = o.GetComponent<StateMotion>();
  // Applies to this object's own components; each child looks up its own motion when visited.
  const float alpha = motion && motion->Enabled() ? motion->Alpha() : 1.0f;
  for (const auto& c : o.Components()) {
    if (!c->Enabled()) continue;
    if (const auto* shape = dynamic_cast<const ShapeRenderer*>(c.get())) {
      SceneDraw d;
      d.shape = shape->shape;
      d.model = o.GetTransform().LocalToWorld();
      d.color = shape->color;
      d.color.a *= alpha;
      d.lit = shape->lit;
      // Tests the component's own alpha, not the faded one, so a quad's culling does not switch
      // while a motion fades it.
      d.doubleSided = shape->shape == ShapeKind::Quad && shape->color.a < 1.0f;
      pass.Add(d);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
      AddSprite(*sprite, alpha, pass);
    } else if (const auto* text = dynamic_cast<const TextMesh*>(c.get())) {
      AddTextMesh(*text, alpha, pass);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c.get())) {
      // A UI object's particles live in screen pixels, not in the scene.
      if (!o.GetComponent<RectTransform>()) AddParticles(*particles, pass);
    } else if (const auto* shadow = dynamic_cast<const BlobShadow*>(c.get())) {
      AddShadow(*shadow, pass);
    }
  }
  for (const GameObject* child : o.Children()) Visit(*child, pass);
}

// Stretches the quad to size in world units. The plain case applies size inside the object's full
// transform; the billboard case drops the object's rotation and keeps only its position and x and
// y scale. The matrices act right to left: scale, turn, then move.
glm::mat4 SceneDrawer::Placement(const Transform& t, glm::vec2 size, bool billboard) const {
  if (!billboard) return glm::scale(t.LocalToWorld(), glm::vec3(size, 1.0f));
  // Facing the camera: the camera's own rotation, at the object's place and scale.
  const glm::vec3 scale = t.LossyScale();
  return glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(cameraRotation_) *
         glm::scale(glm::mat4(1), glm::vec3(size.x * scale.x, size.y * scale.y, 1.0f));
}

// A perspective view shows 2 * depth * tan(fov / 2) world units from top to bottom. At depth 10
// with a 60 degree field that is about 11.55 units, so a height of 1 on a 1080 pixel target spans
// about 94 pixels. Points at or before the near plane give 0, which the callers clamp up to their
// smallest raster size.
float SceneDrawer::PixelsFor(float worldHeight, const glm::vec3& at) const {
  const float depth = -(view_ * glm::vec4(at, 1.0f)).z;
  if (depth <= camera_->nearClip) return 0;
  const float visible = 2.0f * depth * std::tan(glm::radians(camera_->fieldOfView) * 0.5f);
  return worldHeight / visible * static_cast<float>(target_.y);
}

void SceneDrawer::AddSprite(const SpriteRenderer& s, float alpha, ScenePass& pass) {
  if (s.sprite.empty() || s.pixelsPerUnit <= 0) return;
  const SpriteInfo* info = sprites_.Info(s.sprite);
  if (!info) return;
  const Transform& t = s.GetTransform();
  const glm::vec2 size = info->nativeSize / s.pixelsPerUnit;
  // Rasterised at about the size it covers on screen, never above its own size times four.
  const float onScreen = PixelsFor(size.y * t.LossyScale().y, t.Position());
  // The factor affects sharpness only, since the world size is already fixed. A sprite 64 high
  // covering 200 pixels gets 3.125 and is requested at 200; covering 1000 it stops at 4, so 256.
  // The inner max keeps a zero height out of the division.
  const float factor = std::clamp(onScreen / std::max(info->nativeSize.y, 1.0f), 0.05f, 4.0f);
  const GlTexture* texture =
      sprites_.Get(s.sprite, glm::ivec2(glm::max(glm::round(info->nativeSize * factor), glm::vec2(1))));
  if (!texture) return;
  SceneDraw d;
  d.shape = ShapeKind::Quad;
  d.model = Placement(t, size, s.billboard);
  d.color = s.color;
  d.color.a *= alpha;
  // Only the pointer is queued. Idle rasters are dropped in SpriteCache::EndFrame, which the
  // renderer calls after the pass has been drawn.
  d.texture = texture;
  d.lit = false;
  d.doubleSided = true;
  pass.Add(d);
}

namespace {

// Clamps before scaling, so colours outside 0 to 1 cannot wrap around in a byte; 0.5 becomes 128.
// Alpha is fixed at 255 because opacity is applied later through the draw's colour.
SDL_Color ToSdl(const glm::vec4& c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

void BlitRun(TTF_Font* font, const std::string& run, SDL_Color colour, SDL_Surface* canvas, int x, int y) {
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.c_str(), colour);
  if (!glyphs) return;
  // Blending keeps what earlier runs left under the transparent parts of this one, where a plain
  // copy would overwrite it.
  SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, glyphs->w, glyphs->h};
  SDL_BlitSurface(glyphs, nullptr, canvas, &at);
  SDL_FreeSurface(glyphs);
}

}  // namespace

// Returns the text's cached picture, rebuilding it when a compared value differs. Without an
// outline the fill is white and the draw's colour tints it, so recolouring costs no new raster;
// with one, both colours are baked in and a change of either rebuilds. The text's alpha is not
// compared, so fading reuses the picture.
const GlTexture* SceneDrawer::TextureFor(const TextMesh& t, int pixelSize, int outline) {
  // An unordered_map does not move its elements when it grows, so texture pointers already queued
  // this frame survive new insertions here.
  TextTexture& cached = texts_[&t];
  cached.lastUsed = frame_;
  const glm::vec3 fill = outline > 0 ? glm::vec3(t.color) : glm::vec3(1.0f);
  const glm::vec4 border = outline > 0 ? t.outlineColor : glm::vec4(0.0f);
  if (SameLife(cached.life, t.Life()) && cached.text == t.text && cached.pixelSize == pixelSize &&
      cached.bold == t.bold && cached.outline == outline && glm::vec3(cached.fill) == fill && cached.border == border &&
      cached.fontGeneration == text_.FontGeneration())
    return cached.texture.Valid() ? &cached.texture : nullptr;
  cached.life = t.Life();
  cached.text = t.text;
  cached.pixelSize = pixelSize;
  cached.bold = t.bold;
  cached.outline = outline;
  cached.fill = glm::vec4(fill, 1.0f);
  cached.border = border;
  cached.fontGeneration = text_.FontGeneration();
  TextParams params;
  params.pixelSize = pixelSize;
  params.bold = t.bold;
  params.wrap = false;
  text_.Layout(layout_, t.text, {}, params);
  const int w = static_cast<int>(std::ceil(layout_.Width())), h = static_cast<int>(std::ceil(layout_.Height()));
  if (w <= 0 || h <= 0) return nullptr;
  // The runs of the laid-out text composed into one picture: first every
  // run's border, then the glyphs over them.
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * outline, h + 2 * outline, 32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  // Without an outline the border pass is skipped. Finishing all borders before any glyph keeps a
  // run's border from covering its neighbour's letters.
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
    for (const LaidPiece& piece : layout_.Pieces()) {
      TTF_Font* font = text_.Fonts().Font(piece.face, pixelSize, t.bold);
      if (!font) continue;
      const std::string run(layout_.PieceText(piece));
      const int x = static_cast<int>(piece.x), y = static_cast<int>(piece.top);
      if (pass == 0) {
        // The font is shared: its outline is set for this run only.
        TTF_SetFontOutline(font, outline);
        BlitRun(font, run, ToSdl(border), canvas, x, y);
        TTF_SetFontOutline(font, 0);
      } else {
        // An outlined run is larger by the outline on each side, so the plain glyphs move in by
        // that much to sit centred. With an outline of 3 the canvas is 6 pixels wider and higher.
        BlitRun(font, run, ToSdl(glm::vec4(fill, 1.0f)), canvas, x + outline, y + outline);
      }
    }
  }
  cached.texture.CreateFromSurface(canvas);
  SDL_FreeSurface(canvas);
  return cached.texture.Valid() ? &cached.texture : nullptr;
}

void SceneDrawer::AddTextMesh(const TextMesh& t, float alpha, ScenePass& pass) {
  if (t.text.empty() || t.fontSize <= 0 || t.pixelsPerUnit <= 0) return;
  const Transform& tr = t.GetTransform();
  const float worldHeight = static_cast<float>(t.fontSize) / t.pixelsPerUnit;
  // The glyphs are drawn at a size near what the screen shows, in steps of 4 pixels.
  const float onScreen = PixelsFor(worldHeight * tr.LossyScale().y, tr.Position());
  // 37 pixels on screen become ceil(9.25) * 4 = 40. The steps keep a slowly moving camera from
  // rebuilding the picture every frame.
  const int pixelSize = std::clamp(static_cast<int>(std::ceil(onScreen / 4.0f)) * 4, 8, 256);
  // outlineWidth is a fraction of the pixel size: 0.1 at 40 gives 4 pixels. The lower limit of 1
  // keeps a thin outline from rounding away.
  const int outline =
      t.outlineColor.a > 0 && t.outlineWidth > 0
          ? std::clamp(static_cast<int>(std::lround(t.outlineWidth * static_cast<float>(pixelSize))), 1, 16)
          : 0;
  const GlTexture* texture = TextureFor(t, pixelSize, outline);
  if (!texture) return;
  // The picture's height covers the line box; the em is fontSize pixels.
  const float unitsPerPixel = worldHeight / static_cast<float>(pixelSize);
  SceneDraw d;
  d.shape = ShapeKind::Quad;
  // Pixels times units per pixel cancels the raster size. For a world height of 0.32, a picture 50
  // high at size 40 and one 100 high at size 80 both come out 0.4 units high.
  d.model = Placement(tr, glm::vec2(texture->Size()) * unitsPerPixel, t.billboard);
  // An outlined picture carries its own colours.
  d.color = outline > 0 ? glm::vec4(1.0f, 1.0f, 1.0f, t.color.a) : t.color;
  d.color.a *= alpha;
  d.texture = texture;
  d.lit = false;
  d.doubleSided = true;
  pass.Add(d);
}

namespace {

// A round white spot, premultiplied: alpha from the centre outwards by falloff(r), r in [0, 1].
template <class F>
std::unique_ptr<GlTexture> RoundTexture(F falloff) {
  constexpr int kSize = 32;
  std::vector<uint8_t> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Samples pixel centres, so the spot is symmetric: columns 0 and 31 map to -0.96875 and
      // 0.96875. Corners lie beyond r = 1, where the clamp below turns negative falloffs into 0.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float a = std::clamp(falloff(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
      const auto v = static_cast<uint8_t>(std::lround(a * 255));
      uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = p[1] = p[2] = p[3] = v;
    }
  }
  auto t = std::make_unique<GlTexture>();
  t->Create(kSize, kSize, px.data());
  return t;
}

}  // namespace

const GlTexture& SceneDrawer::Dot() {
  // A soft round particle: full in the middle, fading to nothing at the rim.
  if (!dot_) dot_ = RoundTexture([](float r) { return (1.0f - r) * 3.0f; });
  return *dot_;
}

const GlTexture& SceneDrawer::Blob() {
  // A shadow spot: darkest in the middle, fading all the way out.
  if (!blob_)
    blob_ = RoundTexture([](float r) {
      const float k = std::clamp(1.0f - r, 0.0f, 1.0f);
      // A smoothstep: flat at both ends, so neither the centre nor the rim shows an edge; k = 0.5
      // gives 0.5.
      return k * k * (3.0f - 2.0f * k);
    });
  return *blob_;
}

void SceneDrawer::AddShadow(const BlobShadow& s, ScenePass& pass) {
  // Written as a negation so that a NaN opacity is rejected too.
  if (!(s.opacity > 0.0f)) return;
  const Transform& t = s.GetTransform();
  // The object's rotation is left out, so the spot stays level when the object tilts. Its x and z
  // scale size the spot, made positive for mirrored objects, and lift moves it along world up.
  const glm::vec3 scale = t.LossyScale();
  const glm::vec3 at = t.Position() + glm::vec3(0.0f, s.lift, 0.0f);
  SceneDraw d;
  d.shape = ShapeKind::Quad;
  // The quad faces -z; turned to lie flat, facing up.
  d.model = glm::translate(glm::mat4(1), at) * glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(1, 0, 0)) *
            glm::scale(glm::mat4(1), glm::vec3(s.size.x * std::abs(scale.x), s.size.y * std::abs(scale.z), 1.0f));
  d.color = {0.0f, 0.0f, 0.0f, std::min(s.opacity, 1.0f)};
  d.texture = &Blob();
  d.lit = false;
  d.doubleSided = true;
  pass.Add(d);
}

void SceneDrawer::AddParticles(const ParticleSystem& p, ScenePass& pass) {
  const GlTexture& dot = Dot();
  for (const Particle& particle : p.Particles()) {
    SceneDraw d;
    d.shape = ShapeKind::Quad;
    // Particle positions are taken as world space, and the owner's transform is not applied.
    d.model = glm::translate(glm::mat4(1), particle.position) * glm::mat4_cast(cameraRotation_) *
              glm::scale(glm::mat4(1), glm::vec3(particle.size, particle.size, 1.0f));
    d.color = particle.color;
    d.texture = &dot;
    d.lit = false;
    d.doubleSided = true;
    pass.Add(d);
  }
}

}  // namespace eng
