#pragma once
// Deterministic text metrics, used whenever no real font is open (always
// headless, and by every test), so layout-dependent behaviour is exact:
//   advance at size s:
//     0      controls, combining marks, zero-width characters (and tags,
//            which the layout never measures)
//     1.0 s  East Asian Wide and Fullwidth characters
//     0.5 s  everything else
//   line height: 1.2 s x multiplier (UI labels), 1.2 s + spacing x s / 100
//   (mesh labels, spacing in hundredths of an em).

namespace engine {

class HeadlessMetrics {
  public:
    // East Asian Width W or F (a compact range table of the Unicode data).
    static bool IsWide(char32_t cp);
    // Controls (C0, C1, DEL), combining marks, format and zero-width
    // characters (ZWSP, ZWNJ, ZWJ, word joiner, BOM, variation selectors).
    static bool IsZeroWidth(char32_t cp);
    // Advance of one character at `size` (character spacing not included).
    static float Advance(char32_t cp, float size);
    static float UiLineHeight(float size, float lineSpacing);
    static float MeshLineHeight(float size, float lineSpacing);
};

}  // namespace engine
