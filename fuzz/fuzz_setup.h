#pragma once
// Shared start-up of the fuzz targets: the bundled content as the content
// root (for the settings some parsers consult) and a quiet log.

#include "engine/log/log.h"
#include "engine/res/content_path.h"

namespace Brinmor4::fuzz {

inline void Setup() {
    engine::Log::SetStderrEnabled(false);
    engine::ContentPath::SetRoot(BRINMOR4_CONTENT_DIR);
}

}  // namespace Brinmor4::fuzz
