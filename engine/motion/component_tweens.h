// Tweens of component values: alpha (a canvas group, or the colour of an
// image, a text or a material), colour, fill amount and anchored position.
// These are templates over the component's own accessors, so engine/motion
// needs no UI or render headers: any component with the right accessors
// works, whether they are getter/setter pairs or plain public fields:
//
//   alpha:        Alpha() or GetAlpha(), with SetAlpha(float)   or  float alpha
//   colour:       Color() or GetColor(), with SetColor(c)       or  a field color
//                 (any colour type with r, g, b, a members: eng::Color, glm::vec4)
//   fill amount:  FillAmount() + SetFillAmount(float)           or  float fillAmount
//   anchored pos: AnchoredPosition() + SetAnchoredPosition(glm::vec2)
//                                                               or  glm::vec2 anchoredPosition
//
// Setters win over fields (they may have side effects). DoFade prefers an
// alpha accessor and otherwise fades the colour's alpha. Each tween is linked
// to the component, so destroying its object (or the component) ends the
// tween quietly.
#include <concepts>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/motion/tween_manager.h"
#include "engine/scene/game_object.h"

namespace eng {

namespace tween_access {

template <class C>
concept ColorLike = requires(C c) {
  { c.r } -> std::convertible_to<float>;
  { c.g } -> std::convertible_to<float>;
  { c.b } -> std::convertible_to<float>;
  { c.a } -> std::convertible_to<float>;
};

template <class T>
concept AlphaGetter = requires(T& t) { { t.Alpha() } -> std::convertible_to<float>; };
template <class T>
concept AlphaMethods = requires(T& t, float a) { t.SetAlpha(a); } &&
                       (AlphaGetter<T> || requires(T& t) { { t.GetAlpha() } -> std::convertible_to<float>; });
template <class T>
concept AlphaField = requires(T& t) { { t.alpha } -> std::convertible_to<float>; };

template <class T>
concept ColorGetter = requires(T& t) { { t.Color() } -> ColorLike; };
template <class T>
concept ColorMethods = (ColorGetter<T> && requires(T& t) { t.SetColor(t.Color()); }) || requires(T& t) {
  { t.GetColor() } -> ColorLike;
  t.SetColor(t.GetColor());
};
template <class T>
concept ColorField = requires(T& t) { { t.color } -> ColorLike; };

template <class T>
concept FillMethods = requires(T& t, float f) {
  { t.FillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(f);
};
template <class T>
concept FillField = requires(T& t) { { t.fillAmount } -> std::convertible_to<float>; };
template <class T>
concept AnchorMethods = requires(T& t, glm::vec2 p) {
  { t.AnchoredPosition() } -> std::convertible_to<glm::vec2>;
  t.SetAnchoredPosition(p);
};
template <class T>
concept AnchorField = requires(T& t) { { t.anchoredPosition } -> std::convertible_to<glm::vec2>; };

template <class T>
auto ReadColor(T& t) {
  if constexpr (ColorMethods<T> && ColorGetter<T>) return std::remove_cvref_t<decltype(t.Color())>(t.Color());
  else if constexpr (ColorMethods<T>) return std::remove_cvref_t<decltype(t.GetColor())>(t.GetColor());
  else return std::remove_cvref_t<decltype(t.color)>(t.color);
}
template <class T>
glm::vec4 GetColor(T& t) {
  const auto c = ReadColor(t);
  return {c.r, c.g, c.b, c.a};
}
template <class T>
void SetColor(T& t, const glm::vec4& v) {
  auto c = ReadColor(t);
  c.r = v.r;
  c.g = v.g;
  c.b = v.b;
  c.a = v.a;
  if constexpr (ColorMethods<T>) t.SetColor(c);
  else t.color = c;
}
template <class T>
float GetAlpha(T& t) {
  if constexpr (AlphaMethods<T> && AlphaGetter<T>) return static_cast<float>(t.Alpha());
  else if constexpr (AlphaMethods<T>) return static_cast<float>(t.GetAlpha());
  else if constexpr (AlphaField<T>) return static_cast<float>(t.alpha);
  else return GetColor(t).a;
}
template <class T>
void SetAlpha(T& t, float a) {
  if constexpr (AlphaMethods<T>) {
    t.SetAlpha(a);
  } else if constexpr (AlphaField<T>) {
    t.alpha = a;
  } else {
    glm::vec4 c = GetColor(t);
    c.a = a;
    SetColor(t, c);
  }
}

}  // namespace tween_access

template <class T>
concept Fadeable = std::derived_from<T, Component> &&
                   (tween_access::AlphaMethods<T> || tween_access::AlphaField<T> || tween_access::ColorMethods<T> ||
                    tween_access::ColorField<T>);
template <class T>
concept Colored = std::derived_from<T, Component> && (tween_access::ColorMethods<T> || tween_access::ColorField<T>);
template <class T>
concept Fillable = std::derived_from<T, Component> && (tween_access::FillMethods<T> || tween_access::FillField<T>);
template <class T>
concept Anchored = std::derived_from<T, Component> && (tween_access::AnchorMethods<T> || tween_access::AnchorField<T>);

// The link that ends a tween when this component (or its object) goes.
inline TweenLink LinkTo(const Component& c) { return TweenLink(c.Life(), &c.Owner()); }

template <Fadeable T>
Tween DoFade(T& target, float to, float duration, TweenManager& tweens = GetTweens()) {
  return tweens
      .To<float>([&target] { return tween_access::GetAlpha(target); },
                 [&target](const float& a) { tween_access::SetAlpha(target, a); }, to, duration)
      .SetLink(LinkTo(target));
}

template <Colored T>
Tween DoColor(T& target, const glm::vec4& to, float duration, TweenManager& tweens = GetTweens()) {
  return tweens
      .To<glm::vec4>([&target] { return tween_access::GetColor(target); },
                     [&target](const glm::vec4& c) { tween_access::SetColor(target, c); }, to, duration)
      .SetLink(LinkTo(target));
}

template <Fillable T>
Tween DoFillAmount(T& target, float to, float duration, TweenManager& tweens = GetTweens()) {
  return tweens
      .To<float>(
          [&target] {
            if constexpr (tween_access::FillMethods<T>) return static_cast<float>(target.FillAmount());
            else return static_cast<float>(target.fillAmount);
          },
          [&target](const float& f) {
            if constexpr (tween_access::FillMethods<T>) target.SetFillAmount(f);
            else target.fillAmount = f;
          },
          to, duration)
      .SetLink(LinkTo(target));
}

template <Anchored T>
Tween DoAnchorPos(T& target, const glm::vec2& to, float duration, TweenManager& tweens = GetTweens()) {
  return tweens
      .To<glm::vec2>(
          [&target] {
            if constexpr (tween_access::AnchorMethods<T>) return glm::vec2(target.AnchoredPosition());
            else return glm::vec2(target.anchoredPosition);
          },
          [&target](const glm::vec2& p) {
            if constexpr (tween_access::AnchorMethods<T>) target.SetAnchoredPosition(p);
            else target.anchoredPosition = p;
          },
          to, duration)
      .SetLink(LinkTo(target));
}

}  // namespace eng
