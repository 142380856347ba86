// Stands in front of the real header for the layers that must not draw: the runtime's core
// and the launcher's model. Including it from there is a layering error.
#error "imgui.h is out of reach of this layer: it belongs to the window side (vyr/ui, launcher/draw, launcher/app)"
