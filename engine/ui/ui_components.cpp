/*
 * Registers the UI components under string names, together with the values that can be set on each
 * by name. RegisterUiComponents is the way in and runs RegisterAll a single time. Components that
 * share members go through small templates, so that their field names stay the same; the others
 * are listed one by one. Plain members are bound as fields, while values that have accessors are
 * bound as properties through their getter and setter.
 */
#include "engine/ui/ui_components.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace eng {

namespace {

// Takes the field list by reference so that the caller can go on adding its own fields to the same
// component. T needs both members, its own or inherited.
template <class T>
void GraphicFields(ComponentFields<T>& f) {
  f.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
}

// Shared by Text and RichText, so a field added here must exist in both classes. The text itself
// goes through GetText and SetText, unlike the plain members after it.
template <class T>
void TextFields(std::string name) {
  auto f = RegisterComponent<T>(std::move(name));
  GraphicFields(f);
  f.Property("text", &T::GetText, &T::SetText)
      .Field("fontSize", &T::fontSize)
      .Field("alignment", &T::alignment)
      .Field("wrap", &T::wrap)
      .Field("richText", &T::richText)
      .Field("lineSpacing", &T::lineSpacing)
      .Field("bestFit", &T::bestFit);
}

// Serves the vertical and the horizontal group, whose members come from one base class. The
// direction is not a field: the constructor of the registered class fixes it, so choosing the
// component name chooses the direction.
template <class T>
void LineGroupFields(std::string name) {
  RegisterComponent<T>(std::move(name))
      .Field("padding", &T::padding)
      .Field("childAlignment", &T::childAlignment)
      .Field("spacing", &T::spacing)
      .Field("childControlWidth", &T::childControlWidth)
      .Field("childControlHeight", &T::childControlHeight)
      .Field("childForceExpandWidth", &T::childForceExpandWidth)
      .Field("childForceExpandHeight", &T::childForceExpandHeight)
      .Field("reverseArrangement", &T::reverseArrangement);
}

void RegisterAll() {
  // These are properties because each setter must also run Relayout; writing the members directly
  // would leave the size and the Transform behind. Each setter stores its value and recomputes
  // from all the stored ones, so the order in which the five are set does not change the final
  // rectangle.
  RegisterComponent<RectTransform>("RectTransform")
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Property("pos", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("size", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
  RegisterComponent<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("renderMode", &Canvas::renderMode)
      .Field("keepInsideWidth", &Canvas::keepInsideWidth);
  RegisterComponent<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
  RegisterComponent<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // Registered without fields, so there is nothing to set on it by name.
  RegisterComponent<RectMask>("RectMask");

  // Kept in a variable because GraphicFields has to add the shared fields before the image's own
  // follow. Both "type" and "imageType" write the same member, so if both are given the later one
  // wins.
  auto image = RegisterComponent<Image>("Image");
  GraphicFields(image);
  image.Property("sprite", &Image::Sprite, &Image::SetSprite)
      .Field("type", &Image::type)
      // "type" names the component in a template, so templates set it here.
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      .Field("preserveAspect", &Image::preserveAspect);
  TextFields<Text>("Text");
  TextFields<RichText>("RichText");
  RegisterComponent<Shadow>("Shadow")
      .Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance)
      .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);

  RegisterComponent<Button>("Button").Field("interactable", &Button::interactable);
  // The fields are the settings only; velocity and drag state belong to the running view and are
  // left out. Both content and viewport are paths that are looked up when used, so the objects
  // they name need not exist when the fields are set.
  RegisterComponent<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);

  LineGroupFields<VerticalLayoutGroup>("VerticalLayoutGroup");
  LineGroupFields<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  // Listed separately because the grid does not derive from the line groups' base: its spacing is
  // a vector with a value per axis, and it has cells and a constraint instead of the child control
  // flags.
  RegisterComponent<GridLayoutGroup>("GridLayoutGroup")
      .Field("padding", &GridLayoutGroup::padding)
      .Field("childAlignment", &GridLayoutGroup::childAlignment)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  // The preferred sizes default to -1, which keeps the child's own size, so leaving them unset
  // differs from setting 0.
  RegisterComponent<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace

void RegisterUiComponents() {
  // A local static is initialised on the first call only, so calling this again registers nothing
  // twice. The comma expression runs RegisterAll and then yields true as the value to store.
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace eng
