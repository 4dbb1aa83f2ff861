#pragma once
// Registers the UI component types with their template fields. Safe to call
// more than once; the composition root (and tests) call it before loading
// templates.
namespace eng {

void RegisterUiComponents();

}  // namespace eng
