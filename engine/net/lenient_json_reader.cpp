/*
 * Recursive-descent parser that turns text into an nlohmann::json value, plus a helper that cuts
 * '#' comments beforehand. ReadLenientJson runs one Reader over the text; Document calls Value,
 * which picks a method by the first character and recurses through Object and Array. The methods
 * share one cursor, pos_, and each leaves it just past what it consumed. A failure is recorded
 * once with its offset, and false then travels up every caller without further parsing. Number
 * first checks the grammar and only then converts, so the conversion can rely on a well-formed
 * token.
 */
#include "engine/net/lenient_json_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/core/parse_number.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a token of JSON's number grammar is below 1 in magnitude: the
// power of ten of its first non-zero digit is negative. When such a number
// does not fit a double it underflowed; otherwise it overflowed. The
// exponent saturates, so a thousand-digit exponent cannot wrap.
bool MagnitudeBelowOne(std::string_view token) {
  // Digits are indexed from the left without the point, so the first non-zero digit stands for
  // 10^(integerDigits - 1 - firstNonZero + exponent). For 0.001e-400 that is 1 - 1 - 3 - 400 =
  // -403, below one; for 123e400 it is 3 - 1 - 0 + 400 = 402, not below.
  size_t i = token[0] == '-' ? 1 : 0;
  int64_t integerDigits = 0, index = 0, firstNonZero = -1;
  bool afterPoint = false;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    if (token[i] == '.') {
      afterPoint = true;
      continue;
    }
    if (!afterPoint) ++integerDigits;
    if (firstNonZero < 0 && token[i] != '0') firstNonZero = index;
    ++index;
  }
  // With only zeros there is no leading power of ten to compute, and zero is below one whatever
  // the exponent.
  if (firstNonZero < 0) return true;
  // The cap is applied after every digit, so the largest intermediate is about ten times 2^40,
  // well inside 64 bits.
  constexpr int64_t kCap = int64_t{1} << 40;
  int64_t exponent = 0;
  bool negative = false;
  if (i < token.size()) {
    ++i;
    // Reading token[i] without a bounds check relies on Number having required at least one digit
    // after the 'e'.
    if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
    for (; i < token.size(); ++i) exponent = std::min(kCap, exponent * 10 + (token[i] - '0'));
  }
  if (negative) exponent = -exponent;
  return integerDigits - 1 - firstNonZero + exponent < 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the well-formed UTF-8 sequence starting at pos (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0.
size_t Utf8SequenceLength(std::string_view s, size_t pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(pos);
  size_t length = 0;
  // Only the second byte has lead-dependent limits: after E0 and F0 the raised minimum rules out
  // overlong forms, after ED the lowered maximum rules out surrogates, and after F4 it stops at
  // U+10FFFF. Later bytes use the full 80 to BF range.
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Checked before any continuation byte is read, so a sequence cut off by the end of the text is
  // refused, not read past.
  if (s.size() - pos < length) return 0;
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF) return 0;
  return length;
}

// Encodes one code point without checking it; UnicodeEscape has already turned surrogate pairs
// into one value and refused lone halves. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Describe(char c) {
  auto u = static_cast<unsigned char>(c);
  // Only printable ASCII is quoted as is. Control bytes and pieces of UTF-8 are shown in hex,
  // which keeps the error message itself plain ASCII.
  if (u >= 0x20 && u < 0x7F) return fmt::format("'{}'", c);
  return fmt::format("byte 0x{:02X}", u);
}

// Serves for a single document: the cursor is never rewound. It holds a view, so the text must
// outlive the reader.
class Reader {
 public:
  Reader(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

  bool Document(json& out) {
    // The mark is skipped by moving the cursor, not by trimming the view, so error offsets still
    // count from the first byte of the caller's text.
    if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
    SkipSpace();
    if (AtEnd()) return Fail(pos_, "empty document");
    if (!Value(out, 0)) return false;
    SkipSpace();
    if (!AtEnd()) return Fail(pos_, "unexpected text after the document");
    return true;
  }

  size_t ErrorOffset() const { return errorOffset_; }
  const std::string& ErrorMessage() const { return errorMessage_; }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }

  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) ++pos_;
  }

  bool Fail(size_t at, std::string message) {
    errorOffset_ = at;
    errorMessage_ = std::move(message);
    return false;
  }

  bool Value(json& out, int depth) {
    if (AtEnd()) return Fail(pos_, "unexpected end of text, expected a value");
    char c = Peek();
    if (c == '{' || c == '[') {
      // Checked before recursing, which bounds the stack. Depth is 0 at the top, so with maxDepth
      // 1 "[1]" passes and "[[1]]" fails at the inner bracket.
      if (depth + 1 > maxDepth_) return Fail(pos_, fmt::format("nesting deeper than {}", maxDepth_));
      return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
    }
    if (c == '"' || c == '\'') {
      std::string s;
      if (!String(s)) return false;
      out = std::move(s);
      return true;
    }
    if (c == '-' || IsDigit(c)) return Number(out);
    if (c == 't') return Literal("true", true, out);
    if (c == 'f') return Literal("false", false, out);
    if (c == 'n') return Literal("null", nullptr, out);
    return Fail(pos_, fmt::format("unexpected {}, expected a value", Describe(c)));
  }

  bool Literal(std::string_view word, json value, json& out) {
    // Near the end of the text substr returns a shorter piece, which cannot match. Letters after
    // the word are left for the caller: "truex" matches here and then fails where a separator or
    // the end is expected.
    if (text_.substr(pos_, word.size()) != word) return Fail(pos_, fmt::format("unknown word, expected {}", word));
    pos_ += word.size();
    out = std::move(value);
    return true;
  }

  bool Object(json& out, int depth) {
    out = json::object();
    ++pos_;  // '{'
    SkipSpace();
    if (!AtEnd() && Peek() == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipSpace();
      // A key is demanded after every comma as well, which is how {"a":1,} is refused at its
      // closing brace.
      if (AtEnd() || (Peek() != '"' && Peek() != '\'')) return FailHere("expected a quoted key");
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (AtEnd() || Peek() != ':') return FailHere("expected ':' after the key");
      ++pos_;
      SkipSpace();
      json member;
      if (!Value(member, depth)) return false;
      // Assigning through operator[] replaces an earlier member of the same name; an insert would
      // keep the first one and break the last-wins rule.
      out[key] = std::move(member);
      SkipSpace();
      if (AtEnd()) return FailHere("expected ',' or '}' after an object member");
      char c = text_[pos_++];
      if (c == '}') return true;
      // The cursor has already moved past the character, so the error points one back at it.
      if (c != ',') return Fail(pos_ - 1, "expected ',' or '}' after an object member");
    }
  }

  bool Array(json& out, int depth) {
    out = json::array();
    ++pos_;  // '['
    SkipSpace();
    if (!AtEnd() && Peek() == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipSpace();
      json element;
      // After a comma a value must follow: in "[1,]" Value meets the ']' and refuses it.
      if (!Value(element, depth)) return false;
      out.push_back(std::move(element));
      SkipSpace();
      if (AtEnd()) return FailHere("expected ',' or ']' after an array element");
      char c = text_[pos_++];
      if (c == ']') return true;
      if (c != ',') return Fail(pos_ - 1, "expected ',' or ']' after an array element");
    }
  }

  // Names what was found where something else was expected.
  bool FailHere(std::string_view expected) {
    if (AtEnd()) return Fail(pos_, fmt::format("unexpected end of text, {}", expected));
    return Fail(pos_, fmt::format("unexpected {}, {}", Describe(Peek()), expected));
  }

  bool String(std::string& out) {
    size_t start = pos_;
    char quote = text_[pos_++];
    for (;;) {
      // Reported at the opening quote, since the end of the text says nothing about which string
      // was left open.
      if (AtEnd()) return Fail(start, "unterminated string");
      char c = Peek();
      auto u = static_cast<unsigned char>(c);
      // Only the quote kind that opened the string closes it; the other kind falls through and is
      // kept as an ordinary character.
      if (c == quote) {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        if (!Escape(out)) return false;
      } else if (u < 0x20) {
        return Fail(pos_, "control character in string (write it as an escape)");
      } else if (u < 0x80) {
        out += c;
        ++pos_;
      } else {
        size_t length = Utf8SequenceLength(text_, pos_);
        if (length == 0) return Fail(pos_, "invalid UTF-8 in string");
        out.append(text_.substr(pos_, length));
        pos_ += length;
      }
    }
  }

  bool Escape(std::string& out) {
    // Keeps the backslash's offset, so errors in an escape point at its start even after the
    // cursor has moved on.
    size_t at = pos_++;  // the backslash
    if (AtEnd()) return Fail(at, "unterminated string");
    char c = text_[pos_++];
    switch (c) {
      case '"':
        out += '"';
        return true;
      case '\'':
        out += '\'';
        return true;
      case '\\':
        out += '\\';
        return true;
      case '/':
        out += '/';
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        return UnicodeEscape(at, out);
      default:
        return Fail(at, fmt::format("invalid escape \\{}", Describe(c)));
    }
  }

  // After "\u": four hex digits; a high surrogate must be followed by an
  // escaped low one, and a low one never stands alone.
  bool UnicodeEscape(size_t at, std::string& out) {
    uint32_t cp = 0;
    if (!Hex4(at, cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail(at, "unpaired low surrogate in \\u escape");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (text_.substr(pos_, 2) != "\\u") return Fail(at, "unpaired high surrogate in \\u escape");
      pos_ += 2;
      uint32_t low = 0;
      if (!Hex4(pos_ - 2, low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail(at, "unpaired high surrogate in \\u escape");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
    return true;
  }

  // Adds digits onto out, so callers must pass it in as zero. The cursor moves only once all four
  // digits are valid.
  bool Hex4(size_t at, uint32_t& out) {
    if (text_.size() - pos_ < 4) return Fail(at, "\\u escape needs four hex digits");
    for (int i = 0; i < 4; ++i) {
      int v = HexValue(text_[pos_ + i]);
      if (v < 0) return Fail(at, "\\u escape needs four hex digits");
      out = out * 16 + static_cast<uint32_t>(v);
    }
    pos_ += 4;
    return true;
  }

  size_t SkipDigits() {
    size_t from = pos_;
    while (!AtEnd() && IsDigit(Peek())) ++pos_;
    return pos_ - from;
  }

  // JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Number(json& out) {
    size_t start = pos_;
    if (Peek() == '-') ++pos_;
    if (AtEnd() || !IsDigit(Peek())) return Fail(start, "invalid number");
    if (Peek() == '0') {
      ++pos_;
      // A zero may only stand alone before the point or exponent: "0.5" goes on, "01" is refused.
      if (!AtEnd() && IsDigit(Peek())) return Fail(start, "invalid number (leading zero)");
    } else {
      SkipDigits();
    }
    bool integral = true;
    if (!AtEnd() && Peek() == '.') {
      ++pos_;
      integral = false;
      if (SkipDigits() == 0) return Fail(start, "invalid number (no digit after '.')");
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      ++pos_;
      integral = false;
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
      if (SkipDigits() == 0) return Fail(start, "invalid number (no digit in the exponent)");
    }
    return Convert(text_.substr(start, pos_ - start), integral, start, out);
  }

  // Integers stay integers while they fit 64 bits (signed, or unsigned when
  // positive), like nlohmann's own parser; anything else becomes a double.
  bool Convert(std::string_view token, bool integral, size_t start, json& out) {
    const char* first = token.data();
    const char* last = first + token.size();
    if (integral) {
      int64_t i = 0;
      // Checking only the error code is enough, because the token holds nothing but an optional
      // minus and digits. 9223372036854775808 is one too large here, fits the unsigned attempt
      // below, and anything larger still falls through to double.
      if (std::from_chars(first, last, i).ec == std::errc()) {
        out = i;
        return true;
      }
      uint64_t u = 0;
      if (token[0] != '-' && std::from_chars(first, last, u).ec == std::errc()) {
        out = u;
        return true;
      }
    }
    double d = 0;
    auto [end, ec] = eng::FromChars(first, last, d);
    // Out of range alone does not tell the two directions apart: 1e-400 becomes zero, while 1e400
    // is refused below.
    if (ec == std::errc::result_out_of_range && end == last && MagnitudeBelowOne(token)) {
      // Too small for a double is still a legal number: it reads as zero, signed like the text.
      out = token[0] == '-' ? -0.0 : 0.0;
      return true;
    }
    if (ec != std::errc() || end != last) return Fail(start, "number out of range");
    out = d;
    return true;
  }

  std::string_view text_;
  int maxDepth_;
  size_t pos_ = 0;
  size_t errorOffset_ = 0;
  std::string errorMessage_;
};

// 1-based line and byte column of an offset.
std::string Position(std::string_view text, size_t offset) {
  // Scans from the start of the text, a cost paid only when reading failed. Columns count bytes,
  // so a two-byte character advances the column by two.
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace

// The document is built in a local and moved out only on success, so a half-read value never
// reaches the caller and result.value stays null on failure.
JsonReadResult ReadLenientJson(std::string_view text, const JsonReadOptions& options) {
  JsonReadResult result;
  Reader reader(text, options.maxDepth);
  json value;
  if (reader.Document(value)) {
    result.ok = true;
    result.value = std::move(value);
  } else {
    result.errorOffset = reader.ErrorOffset();
    result.error = Position(text, reader.ErrorOffset()) + ": " + reader.ErrorMessage();
  }
  return result;
}

std::string StripHashComments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t hash = text.find('#', pos);
    if (hash == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, hash - pos));
    // The next round copies from the line break on: "a # b\nc" gives "a \nc". Without a further
    // break pos becomes npos, which ends the loop.
    pos = text.find('\n', hash);  // the break itself stays
  }
  return out;
}

}  // namespace eng
