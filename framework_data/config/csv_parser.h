#pragma once
// The CSV tokenizer: a character-driven state machine that splits a text
// into rows of cells. The dialect is fixed: the comma is the only separator
// and the double quote the only quote character.
//
// Lines end at CR LF, LF or a lone CR; a line break at the very end of the
// text adds no empty row. Cells are not trimmed. Inside a quoted cell a
// comma is text, two double quotes are one, and every line break becomes
// CR LF whatever the file used. A double quote inside an unquoted cell is
// kept as it is, and a character after a closing quote (other than a comma
// or a line end) is appended with the cell still quoted. An empty line gives
// a row without cells; an unterminated quoted cell takes the rest of the
// text as one cell.
//
// The five states hold no data and exist once each; a parse allocates only
// its context, the cell texts and the row arrays.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VyrGame {

// The parse in progress, owned by one call of CsvParser::Parse.
class ParserContext {
  public:
    // Receives each finished row; it may move the cells, or the whole
    // array, out.
    using LineHandler = std::function<void(std::vector<std::string>& cells)>;

    // Keeps the finished rows for GetAllLines.
    ParserContext() = default;
    // Hands each finished row to onLine instead of keeping it.
    explicit ParserContext(LineHandler onLine) : _onLine(std::move(onLine)) {}

    // Appends to the cell being read.
    void AddChar(char ch) { _currentValue.push_back(ch); }
    void AddChars(std::string_view run) { _currentValue.append(run); }
    // Ends the cell being read: it joins the current row and the buffer empties.
    void AddValue();
    // Adds a whole cell read in one piece (the buffer is empty).
    void AddValue(std::string_view cell) { _currentLine.emplace_back(cell); }
    // Ends the current row (possibly without cells).
    void AddLine();
    // Flushes a cell or row still open at the end of the text and hands out
    // the finished rows.
    std::vector<std::vector<std::string>> GetAllLines();

  private:
    std::string _currentValue;
    std::vector<std::string> _currentLine;
    std::vector<std::vector<std::string>> _lines;
    LineHandler _onLine;
};

class LineStartState;
class ValueStartState;
class ValueState;
class QuotedValueState;
class QuoteState;

// One state of the tokenizer. Each operation acts on the context and
// returns the next state.
class ParserState {
  public:
    virtual ~ParserState() = default;
    virtual const ParserState& AnyChar(char ch, ParserContext& context) const = 0;
    virtual const ParserState& Comma(ParserContext& context) const = 0;
    virtual const ParserState& Quote(ParserContext& context) const = 0;
    virtual const ParserState& EndOfLine(ParserContext& context) const = 0;

    // The shared instances, named after their classes.
    static const class LineStartState& LineStartState;
    static const class ValueStartState& ValueStartState;
    static const class ValueState& ValueState;
    static const class QuotedValueState& QuotedValueState;
    static const class QuoteState& QuoteState;
};

// At the start of a line.
class LineStartState : public ParserState {
  public:
    const ParserState& AnyChar(char ch, ParserContext& context) const override;
    const ParserState& Comma(ParserContext& context) const override;
    const ParserState& Quote(ParserContext& context) const override;
    const ParserState& EndOfLine(ParserContext& context) const override;
};

// Right after a comma: as at a line start, except that a line end also
// closes the (empty) last cell.
class ValueStartState : public LineStartState {
  public:
    const ParserState& EndOfLine(ParserContext& context) const override;
};

// Inside an unquoted cell.
class ValueState : public ParserState {
  public:
    const ParserState& AnyChar(char ch, ParserContext& context) const override;
    const ParserState& Comma(ParserContext& context) const override;
    const ParserState& Quote(ParserContext& context) const override;
    const ParserState& EndOfLine(ParserContext& context) const override;
};

// Inside a quoted cell.
class QuotedValueState : public ParserState {
  public:
    const ParserState& AnyChar(char ch, ParserContext& context) const override;
    const ParserState& Comma(ParserContext& context) const override;
    const ParserState& Quote(ParserContext& context) const override;
    const ParserState& EndOfLine(ParserContext& context) const override;
};

// Right after a double quote inside a quoted cell: either the closing quote
// or the first of two.
class QuoteState : public ParserState {
  public:
    const ParserState& AnyChar(char ch, ParserContext& context) const override;
    const ParserState& Comma(ParserContext& context) const override;
    const ParserState& Quote(ParserContext& context) const override;
    const ParserState& EndOfLine(ParserContext& context) const override;
};

class CsvParser {
  public:
    static constexpr char CommaCharacter = ',';
    static constexpr char QuoteCharacter = '"';

    // Every row of the text, each an array of cells.
    static std::vector<std::vector<std::string>> Parse(std::string_view text);
    // The same rows handed to onLine one by one, in order, as they finish.
    static void Parse(std::string_view text, const ParserContext::LineHandler& onLine);

    // The number of line breaks of a text (LFs; CRs when it has no LF): the
    // row count, give or take one, for sizing containers up front.
    static std::size_t CountLineBreaks(std::string_view text);

    // Reads the row starting at p (a line start) into context, which ends
    // it with AddLine as Parse would, and returns where the next row starts
    // (end when it was the last). p must be before end.
    static const char* ReadRow(const char* p, const char* end, ParserContext& context);
    // The first double quote, CR or LF at or after p, or end.
    static const char* FindQuoteOrLineBreak(const char* p, const char* end);
    // The first comma, CR or LF at or after p, or end.
    static const char* FindCommaOrLineBreak(const char* p, const char* end);

  private:
    static void Run(std::string_view text, ParserContext& context);
    // Reads one line in the given state (updated) and returns where the
    // next line starts.
    static const char* RunLine(const char* p, const char* end, const ParserState*& state, ParserContext& context);
};

}  // namespace VyrGame
