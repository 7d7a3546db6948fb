#include "RenderSystem.h"

#include <utility>

#include "StartTrace.h"

namespace Engine {

std::unique_ptr<RenderSystem> RenderSystem::Create(BackendKind kind, const BackendOptions& options,
                                                   AssetReader reader) {
  auto backend = CreateRenderBackend(kind, options);
  if (!backend) return nullptr;
  std::unique_ptr<RenderSystem> system(new RenderSystem());
  system->backend_ = std::move(backend);
  system->fonts_ = std::make_unique<FontLibrary>();
  system->textures_ = std::make_unique<TextureStore>(system->backend_->renderer());
  system->sprites_ = std::make_unique<SpriteRegistry>(*system->textures_, std::move(reader));
  system->renderer_ =
      std::make_unique<Renderer>(*system->backend_, *system->textures_, *system->fonts_);
  return system;
}

void RenderSystem::RenderFrame(const World& world) {
  // The window is shown (mapped) right before its first frame is presented, so that frame
  // reaches the screen itself: presented to a hidden window it would be lost, and the
  // window would stay empty until an expose brought the next one.
  if (!shown_) backend_->Show();
  renderer_->Render(world);
  backend_->Present();
  if (!std::exchange(shown_, true)) StartTrace::Mark("first frame shown");
}

}  // namespace Engine
