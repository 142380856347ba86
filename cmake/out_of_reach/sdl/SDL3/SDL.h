// Stands in front of the real header for a layer that must not use it. Including it from
// there is a layering error: see docs/architecture.md.
#error "SDL3/SDL.h is out of reach of this layer"
