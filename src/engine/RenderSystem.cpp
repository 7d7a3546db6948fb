#include "RenderSystem.h"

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
  renderer_->Render(world);
  backend_->Present();
  if (!shown_) backend_->Show();  // the first sight of the window is a drawn frame
  shown_ = true;
}

}  // namespace Engine
