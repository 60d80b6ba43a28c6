#pragma once
// The OpenGL 3.3 core entry points, as the system's libGL exports them.
// Only the files of this folder include it.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
