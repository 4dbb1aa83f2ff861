#pragma once
namespace game {

// Registers the platform layer's components for templates: VideoBox (the
// tap-the-box overlay) and Version (the version label). Safe to call more
// than once.
void RegisterSdkComponents();

}  // namespace game
