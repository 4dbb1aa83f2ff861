#pragma once
namespace game {

// Registers the platform layer's components for templates: VideoBox (the
// tap-the-box overlay), Version (the version label) and TouchIgnore (lets
// touches through). Safe to call more than once.
void RegisterSdkComponents();

}  // namespace game
