// MeshRenderer has no behaviour of its own beyond Renderer; this keeps the header/source pair.
#include "platform/render/MeshRenderer.h"
