/*
 * Works out the camera's visible width and height, stretches the sprite to them and then places
 * the object.
 */
#include "game/pool/gradient_image_h.h"

#include "platform/engine/engine.h"
#include "platform/resources/sprite.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"

void GradientImageH::Create(engine::Vec3 position, const engine::Sprite* background) {
  spr_render_ = object().GetComponent<engine::SpriteRenderer>();
  if (spr_render_) spr_render_->SetSprite(background);

  const engine::Camera* camera = engine().main_camera();
  const engine::Vec2 screen = engine().screen_size();
  // Without a main camera the view is taken as 10 units high with the screen's aspect, or square
  // if the screen height is zero.
  const float half_height = camera ? camera->orthographic_size : 5.0f;
  const float aspect = camera ? camera->aspect() : (screen.y > 0.0f ? screen.x / screen.y : 1.0f);
  const float view_height = 2.0f * half_height;
  const float view_width = view_height * aspect;

  if (background) {
    const engine::Vec2 size = background->Size();
    if (size.x > 0.0f && size.y > 0.0f) {
      float sx = view_width / size.x;
      float sy = view_height / size.y;
      // For a view 10 high and a sprite 2 high, sy is 5 and grows to 5.5.
      sx += sx * 0.1f;
      sy += sy * 0.1f;
      transform().scale = {sx, sy, 0.0f};
    }
  }
  transform().position = position;
}
