#include "framework_data/config/csv_parser.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VyrGame {

namespace {

const LineStartState kLineStart;
const ValueStartState kValueStart;
const ValueState kValue;
const QuotedValueState kQuotedValue;
const QuoteState kQuote;

// Characters that end a run of plain text: the comma, the double quote and
// the two line-break characters.
constexpr std::array<bool, 256> MakeSpecialTable() {
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>(',')] = true;
    table[static_cast<unsigned char>('"')] = true;
    table[static_cast<unsigned char>('\r')] = true;
    table[static_cast<unsigned char>('\n')] = true;
    return table;
}
constexpr std::array<bool, 256> kSpecial = MakeSpecialTable();

inline bool IsSpecial(char c) { return kSpecial[static_cast<unsigned char>(c)]; }

// The first comma, double quote, CR or LF at or after p, or end.
const char* FindSpecial(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, comma), _mm_cmpeq_epi8(chunk, quote)),
                                          _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && !IsSpecial(*p)) ++p;
    return p;
}

// The first of the three characters at or after p, or end.
const char* FindOneOf3(const char* p, const char* end, char a, char b, char c) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)), _mm_cmpeq_epi8(chunk, vc));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c) ++p;
    return p;
}

}  // namespace

const char* CsvParser::FindQuoteOrLineBreak(const char* p, const char* end) {
    return FindOneOf3(p, end, QuoteCharacter, '\r', '\n');
}

const char* CsvParser::FindCommaOrLineBreak(const char* p, const char* end) {
    return FindOneOf3(p, end, CommaCharacter, '\r', '\n');
}

std::size_t CsvParser::CountLineBreaks(std::string_view text) {
    const auto count = [text](char mark) {
        std::size_t n = 0;
        for (const char *p = text.data(), *end = p + text.size();
             (p = static_cast<const char*>(std::memchr(p, mark, static_cast<std::size_t>(end - p)))) != nullptr; ++p)
            ++n;
        return n;
    };
    // LF and CR LF texts count their LFs; a text of lone CRs its CRs.
    const std::size_t lf = count('\n');
    return lf != 0 ? lf : count('\r');
}

const LineStartState& ParserState::LineStartState = kLineStart;
const ValueStartState& ParserState::ValueStartState = kValueStart;
const ValueState& ParserState::ValueState = kValue;
const QuotedValueState& ParserState::QuotedValueState = kQuotedValue;
const QuoteState& ParserState::QuoteState = kQuote;

void ParserContext::AddValue() {
    _currentLine.push_back(_currentValue);
    _currentValue.clear();
}

void ParserContext::AddLine() {
    if (_onLine) {
        // The handler may take the cells, or the whole array; the next row
        // gets room for as many cells either way.
        const std::size_t width = _currentLine.size();
        _onLine(_currentLine);
        _currentLine.clear();
        _currentLine.reserve(width);
        return;
    }
    const std::size_t width = _currentLine.size();
    _lines.push_back(std::move(_currentLine));
    _currentLine.clear();
    // Rows of one table are mostly equally wide.
    _currentLine.reserve(width);
}

std::vector<std::vector<std::string>> ParserContext::GetAllLines() {
    if (!_currentValue.empty()) AddValue();
    if (!_currentLine.empty()) AddLine();
    return std::move(_lines);
}

// Line start (and, through inheritance, value start).
const ParserState& LineStartState::AnyChar(char ch, ParserContext& context) const {
    context.AddChar(ch);
    return kValue;
}
const ParserState& LineStartState::Comma(ParserContext& context) const {
    context.AddValue();
    return kValueStart;
}
const ParserState& LineStartState::Quote(ParserContext&) const { return kQuotedValue; }
const ParserState& LineStartState::EndOfLine(ParserContext& context) const {
    context.AddLine();
    return kLineStart;
}

const ParserState& ValueStartState::EndOfLine(ParserContext& context) const {
    context.AddValue();
    context.AddLine();
    return kLineStart;
}

const ParserState& ValueState::AnyChar(char ch, ParserContext& context) const {
    context.AddChar(ch);
    return kValue;
}
const ParserState& ValueState::Comma(ParserContext& context) const {
    context.AddValue();
    return kValueStart;
}
const ParserState& ValueState::Quote(ParserContext& context) const {
    context.AddChar(CsvParser::QuoteCharacter);
    return kValue;
}
const ParserState& ValueState::EndOfLine(ParserContext& context) const {
    context.AddValue();
    context.AddLine();
    return kLineStart;
}

const ParserState& QuotedValueState::AnyChar(char ch, ParserContext& context) const {
    context.AddChar(ch);
    return kQuotedValue;
}
const ParserState& QuotedValueState::Comma(ParserContext& context) const {
    context.AddChar(CsvParser::CommaCharacter);
    return kQuotedValue;
}
const ParserState& QuotedValueState::Quote(ParserContext&) const { return kQuote; }
const ParserState& QuotedValueState::EndOfLine(ParserContext& context) const {
    context.AddChar('\r');
    context.AddChar('\n');
    return kQuotedValue;
}

const ParserState& QuoteState::AnyChar(char ch, ParserContext& context) const {
    context.AddChar(ch);
    return kQuotedValue;
}
const ParserState& QuoteState::Comma(ParserContext& context) const {
    context.AddValue();
    return kValueStart;
}
const ParserState& QuoteState::Quote(ParserContext& context) const {
    context.AddChar(CsvParser::QuoteCharacter);
    return kQuotedValue;
}
const ParserState& QuoteState::EndOfLine(ParserContext& context) const {
    context.AddValue();
    context.AddLine();
    return kLineStart;
}

std::vector<std::vector<std::string>> CsvParser::Parse(std::string_view text) {
    ParserContext context;
    Run(text, context);
    return context.GetAllLines();
}

void CsvParser::Parse(std::string_view text, const ParserContext::LineHandler& onLine) {
    ParserContext context(onLine);
    Run(text, context);
    context.GetAllLines();
}

const char* CsvParser::RunLine(const char* p, const char* end, const ParserState*& state, ParserContext& context) {
    // The line's characters, then its end.
    while (p < end) {
        const char c = *p;
        if (!IsSpecial(c)) {
            const char* run = FindSpecial(p + 1, end);
            const std::string_view chars(p, static_cast<std::size_t>(run - p));
            if (state == &kValue || state == &kQuotedValue) {
                // Inside a cell a run of plain characters only appends.
                context.AddChars(chars);
            } else if ((state == &kLineStart || state == &kValueStart) &&
                       (run == end || *run != QuoteCharacter)) {
                // At a cell's start, a run up to a comma or the line's end
                // is the whole cell: the value state would add exactly it
                // there. It is added at once; a comma then starts the next
                // cell, and at the line's end only the row remains to add,
                // which is what the line-start state does.
                context.AddValue(chars);
                if (run < end && *run == CommaCharacter) {
                    state = &kValueStart;
                    p = run + 1;
                    continue;
                }
                state = &kLineStart;
            } else {
                // The first character moves the state into a cell (after a
                // closing quote: back into the quoted cell); the rest only
                // appends.
                state = &state->AnyChar(c, context);
                context.AddChars(chars.substr(1));
            }
            p = run;
            continue;
        }
        if (c == CommaCharacter) {
            state = &state->Comma(context);
        } else if (c == QuoteCharacter) {
            state = &state->Quote(context);
        } else {
            break;  // CR or LF
        }
        ++p;
    }
    state = &state->EndOfLine(context);
    if (p < end) {
        // CR LF is one break; a lone CR or LF is one too.
        if (*p == '\r' && p + 1 < end && p[1] == '\n') p += 2;
        else ++p;
    }
    return p;
}

void CsvParser::Run(std::string_view text, ParserContext& context) {
    const ParserState* state = &kLineStart;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) p = RunLine(p, end, state, context);
}

const char* CsvParser::ReadRow(const char* p, const char* end, ParserContext& context) {
    const ParserState* state = &kLineStart;
    // A quoted cell may run over several lines: the row ends where the
    // state is back at a line start.
    do {
        p = RunLine(p, end, state, context);
    } while (state != &kLineStart && p < end);
    // A quoted cell still open at the text's end closes there.
    if (state != &kLineStart) context.GetAllLines();
    return p;
}

}  // namespace VyrGame
