/*
 * A dialog joins its drawer's dialog list when built and leaves it when destroyed.
 */
#include "vyr/ui/imgui_dialog.h"

#include "vyr/ui/imgui_drawer.h"

namespace vyr::ui {

ImGuiDialog::ImGuiDialog(ImGuiDrawer* imgui_drawer) : imgui_drawer_(imgui_drawer) {
  imgui_drawer_->AddDialog(this);
}

ImGuiDialog::~ImGuiDialog() { imgui_drawer_->RemoveDialog(this); }

}  // namespace vyr::ui
