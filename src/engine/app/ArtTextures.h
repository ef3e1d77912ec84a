#pragma once

#include "engine/art/ArtRequest.h"
#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

namespace engine
{

/// Paints `request` once through the World's art cache and uploads it to its renderer. Null when
/// either service is missing (a bare World in a test); a bad request throws as the painters do.
TextureHandle UploadArt(World& world, const art::ArtRequest& request);

} // namespace engine
