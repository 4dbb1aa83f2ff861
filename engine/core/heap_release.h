#pragma once
// How the process's heap gives memory back to the system. The drawing
// side frees large blocks now and then (a sprite's picture let go when idle,
// a render target replaced, a text page emptied); glibc's default is to
// raise its "own mapping" threshold to the size of each large block freed,
// so later blocks of that size land in the main heap, whose holes are never
// handed back: resident memory then stays at its high-water mark.
namespace eng {

// Large blocks always get their own mapping (returned at once when freed),
// and free space at the heap's top goes back past a small margin. Once, before
// the drawing starts. Does nothing where the C library has no such settings.
void ConfigureHeapRelease();

// Hands the free pages inside the heap back to the system (after caches let
// go of entries). Allocates nothing; a walk over the heap's free lists.
void ReleaseFreeHeap();

// The process's resident memory in MB, from /proc/self/statm; 0 where the
// system does not say (the browser).
double ResidentMegabytes();

}  // namespace eng
