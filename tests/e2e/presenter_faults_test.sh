#!/usr/bin/env bash
# Vulkan calls that fail, one case a table row: a layer (vulkan_fault_layer.cpp) makes the
# Nth call of a function (N+: that call and every later one) answer
# VK_ERROR_OUT_OF_DEVICE_MEMORY. The launcher logs what it could not make with the VkResult
# and never draws through the handle it did not get:
#   gives_up  the set-up is refused: Vulkan is given up, the launcher says so and ends with 1
#   redraws   the swapchain or frame is refused, and the next frame makes it anew and draws
#   blank     no swapchain can be made: the window stays black, every frame tried says why,
#             and the launcher goes on until it is ended
# The call numbers follow the demo's start: two wordmark textures (an image view each), then
# a swapchain of three images, each with a view, a framebuffer and a semaphore.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/launcher_lib.sh"
launcher_test_begin presenter-faults
# VK_LAYER_PATH stands for the system's folder of layers: that stays, for the validation layer.
export VK_LAYER_PATH="${E2E_VULKAN_FAULT_LAYER_DIR:?}:${VK_LAYER_PATH:-/usr/share/vulkan/explicit_layer.d}"
export VK_INSTANCE_LAYERS="VK_LAYER_KESTREL_faults${VK_INSTANCE_LAYERS:+:$VK_INSTANCE_LAYERS}"
export VYR_TRACE_PRESENTS=1  # a line on stderr for each frame presented
err="$E2E_OUT/launcher.err"

cases=(
  # call                          outcome   what the log says (after "[error] [gpu] ")
  "vkCreateRenderPass:1+          gives_up  Vulkan: can't create the frames' render pass (VkResult -2)"
  "vkCreateCommandPool:2+         gives_up  Vulkan: can't create the frames' command pool (VkResult -2)"
  "vkAllocateCommandBuffers:1+    gives_up  Vulkan: can't allocate the frames' command buffer (VkResult -2)"
  "vkCreateFence:1+               gives_up  Vulkan: can't create the frames' fence (VkResult -2)"
  "vkCreateSemaphore:1+           gives_up  Vulkan: can't create the frames' image-acquired semaphore (VkResult -2)"
  "vkCreateDescriptorSetLayout:1+ gives_up  Vulkan: can't create the textures' descriptor set layout (VkResult -2)"
  "vkCreateGraphicsPipelines:1+   gives_up  Vulkan (Dear ImGui backend): VkResult -2"
  "vkCreateSwapchainKHR:1         redraws   Vulkan: can't create the swapchain (VkResult -2)"
  "vkCreateImageView:4            redraws   Vulkan: can't create a swapchain image's view (VkResult -2)"
  "vkCreateFramebuffer:2          redraws   Vulkan: can't create a swapchain image's framebuffer (VkResult -2)"
  "vkCreateSemaphore:3            redraws   Vulkan: can't create a swapchain image's render-done semaphore (VkResult -2)"
  "vkEndCommandBuffer:4           redraws   Vulkan: can't record a frame (VkResult -2)"
  "vkQueueSubmit:4                redraws   Vulkan: can't submit a frame (VkResult -2)"
  "vkCreateImageView:3+           blank     Vulkan: can't create a swapchain image's view (VkResult -2)"
)

# Asks for a frame: the pointer moves over the window.
nudge() {
  xdotool mousemove --window "$1" $((200 + RANDOM % 200)) 300 2>/dev/null
}

for row in "${cases[@]}"; do
  read -r call outcome text <<<"$row"
  export VULKAN_FAIL_CALL=$call
  e2e_spawn "$E2E_OUT/launcher.out" "$err" "$GAME/bin/kestrel-launcher"
  LAUNCHER_PID=$E2E_PID
  e2e_wait_line "$err" "$(printf '%s' "[error] [gpu] $text" | sed 's/[][().*+?^$|\\]/\\&/g')" 30 ||
    e2e_fail "$call: no line '$text': $(cat "$err")"
  case $outcome in
    gives_up)
      launcher_wait_exit 20 || e2e_fail "$call: the launcher went on: $(cat "$err")"
      [ "$LAUNCHER_EXIT" = 1 ] || e2e_fail "$call: exit code $LAUNCHER_EXIT, expected 1: $(cat "$err")"
      grep -Eq "\\[error\\] \\[core\\] Launcher: (no graphics provider \\(D3D12 / Vulkan\\)|can't create the presenter) " "$err" ||
        e2e_fail "$call: the launcher did not say it has no renderer: $(cat "$err")"
      ;;
    redraws)
      LAUNCHER_WID=$(e2e_wait_window "$LAUNCHER_TITLE" 30) || e2e_fail "$call: no window: $(cat "$err")"
      before=$(launcher_presents)
      nudge "$LAUNCHER_WID"
      launcher_wait_presents "$before"
      launcher_wait_drawn
      ;;
    blank)
      LAUNCHER_WID=$(e2e_wait_window "$LAUNCHER_TITLE" 30) || e2e_fail "$call: no window: $(cat "$err")"
      before=$(grep -cF "$text" "$err")
      for i in $(seq 1 100); do
        [ "$(grep -cF "$text" "$err")" -gt "$before" ] && break
        nudge "$LAUNCHER_WID"
        sleep 0.1
      done
      [ "$(grep -cF "$text" "$err")" -gt "$before" ] || e2e_fail "$call: a new frame did not try again"
      [ "$(launcher_presents)" = 0 ] || e2e_fail "$call: a frame was presented"
      ;;
  esac
  if [ "$outcome" != gives_up ]; then
    kill "$LAUNCHER_PID"
    launcher_wait_exit 20 || e2e_fail "$call: the launcher did not end"
    [ "$LAUNCHER_EXIT" = 0 ] || e2e_fail "$call: exit code $LAUNCHER_EXIT, expected 0: $(cat "$err")"
  fi
  ! grep -q '\[critical\]' "$err" || e2e_fail "$call: $(grep '\[critical\]' "$err")"
  # Kept for a look afterwards: the next case writes the launcher's output anew.
  cp "$err" "$E2E_OUT/$call.err"
  cp "$E2E_OUT/launcher.out" "$E2E_OUT/$call.out"
  echo "$call: $outcome"
done
echo "presenter-faults: OK"
