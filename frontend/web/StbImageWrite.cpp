// The browser build has no libstb to link: stb_image_write's code is compiled here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
