// One global vector; the world shader reads it for every vertex.
#include "run/CurvedWorld.h"

#include "platform/render/ShaderGlobals.h"
#include "platform/render/ShaderProperty.h"

namespace marevo {

void CurvedWorld::onEnable() { CurvatureID = ShaderProperty::id("_Curvature"); }

void CurvedWorld::update() { ShaderGlobals::setVector(CurvatureID, Vec4(Curvature, 0)); }

}  // namespace marevo
