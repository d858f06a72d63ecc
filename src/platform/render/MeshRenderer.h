// A renderer that draws its mesh with its material where its object is.
#pragma once

#include "platform/render/Renderer.h"

namespace marevo {

class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {};

}  // namespace marevo
