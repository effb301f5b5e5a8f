// The PNG writer's code. The desktop links it from the system's stb library,
// which the browser build cannot use.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
