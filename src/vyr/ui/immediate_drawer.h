#pragma once
// Textures made from RGBA pixels, drawable with Dear ImGui:
//   ImGui::GetWindowDrawList()->AddImage(texture->imgui_texture_id(), p0, p1);
// The id is what the provider's ImGui renderer backend binds for it as it is (a Vulkan
// descriptor set, a Direct3D 12 GPU descriptor handle), so AddImage, ImGui::Image and
// ImageButton work unchanged (an ImTextureRef is made from the id).
#include <cstdint>
#include <memory>

#include <imgui.h>

namespace vyr::ui {

class Presenter;

class ImmediateTexture {
 public:
  static constexpr int32_t kFilterNearest = 0;
  static constexpr int32_t kFilterLinear = 1;

  virtual ~ImmediateTexture() = default;
  ImmediateTexture(const ImmediateTexture&) = delete;
  ImmediateTexture& operator=(const ImmediateTexture&) = delete;

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  ImTextureID imgui_texture_id() const { return imgui_texture_id_; }

 protected:
  ImmediateTexture(uint32_t width, uint32_t height)
      : width_(width), height_(height) {}
  void set_imgui_texture_id(ImTextureID id) { imgui_texture_id_ = id; }

 private:
  uint32_t width_;
  uint32_t height_;
  ImTextureID imgui_texture_id_ = ImTextureID_Invalid;
};

class ImmediateDrawer {
 public:
  virtual ~ImmediateDrawer() = default;
  ImmediateDrawer(const ImmediateDrawer&) = delete;
  ImmediateDrawer& operator=(const ImmediateDrawer&) = delete;

  // A texture of width x height RGBA pixels (4 bytes each, rows top to bottom), sampled with
  // `filter` (kFilterNearest / kFilterLinear) and repeated beyond its edges when
  // `is_repeated` (clamped otherwise). Null on failure or an empty size. It must be destroyed
  // before the drawer.
  virtual std::unique_ptr<ImmediateTexture> MakeTexture(uint32_t width, uint32_t height,
                                                        int32_t filter, bool is_repeated,
                                                        const uint8_t* data) = 0;
  // True when `id` is a live texture of this drawer.
  virtual bool IsOwnTexture(ImTextureID id) const = 0;

  void SetPresenter(Presenter* presenter) { presenter_ = presenter; }
  Presenter* presenter() const { return presenter_; }

 protected:
  ImmediateDrawer() = default;

 private:
  Presenter* presenter_ = nullptr;
};

}  // namespace vyr::ui
