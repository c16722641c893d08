/*
 * Holds window painters in one process-wide list and runs them in the order added, each guarded so
 * that one failure does not stop the rest.
 */
#include "engine/render/sdl_overlay.h"

#include <utility>
#include <vector>

#include "engine/core/guarded.h"

namespace engine {

namespace {

struct Entry {
    int id;
    SdlOverlays::Painter painter;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

int SdlOverlays::Add(Painter painter) {
    // Ids count up from 1 and are not reused, so a stale id passed to Remove matches nothing.
    static int next = 0;
    Entries().push_back({++next, std::move(painter)});
    return next;
}

void SdlOverlays::Remove(int id) {
    auto& entries = Entries();
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
}

void SdlOverlays::PaintAll(SDL_Renderer* renderer, int width, int height) {
    // A copy: a painter may add or remove painters.
    const std::vector<Entry> entries = Entries();
    for (const Entry& e : entries) RunGuarded("SdlOverlays", [&] { e.painter(renderer, width, height); });
}

}  // namespace engine
