#pragma once
// The inline markup of the text sources, taken apart: `code`, **bold**, *italic*,
// [text](target) and ![text](picture). What each output makes of it is its own (roff fonts,
// plain text, HTML elements).

#include <string>
#include <string_view>
#include <vector>

namespace docgen {

enum class SpanKind {
  Text,
  Code,
  Strong,
  Emphasis,
  LinkStart,  // target: where [text](target) leads; the link's text follows, then LinkEnd
  LinkEnd,
  Image,  // text: the picture's description; target: the picture's file
};

struct Span {
  SpanKind kind;
  std::string text;
  std::string target;
};

// Splits one line into plain text and marked-up spans. Markup without its closing mark is text.
std::vector<Span> SpansOf(std::string_view line);

}  // namespace docgen
