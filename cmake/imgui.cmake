# Dear ImGui, compiled from the unpacked source package in the dependency cache
# (scripts/build-deps.sh, scripts/build-windows-deps.sh): the core with its own
# stb_truetype and stb_rect_pack, the Vulkan renderer backend and, on Windows, the
# Direct3D 12 one. The runtime feeds input itself, so no platform backend is built.
function(add_imgui_library source_dir)
  if(NOT EXISTS "${source_dir}/imgui.h")
    message(FATAL_ERROR "No Dear ImGui source in ${source_dir}: run scripts/build-deps.sh")
  endif()
  add_library(imgui STATIC
    ${source_dir}/imgui.cpp
    ${source_dir}/imgui_draw.cpp
    ${source_dir}/imgui_tables.cpp
    ${source_dir}/imgui_widgets.cpp
    ${source_dir}/backends/imgui_impl_vulkan.cpp)
  if(WIN32)
    target_sources(imgui PRIVATE ${source_dir}/backends/imgui_impl_dx12.cpp)
  endif()
  # Its headers count as a system library's: their warnings are not ours.
  target_include_directories(imgui SYSTEM PUBLIC ${source_dir})
  target_link_libraries(imgui PUBLIC Vulkan::Vulkan)
  target_compile_options(imgui PRIVATE -w)
endfunction()
