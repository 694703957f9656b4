/*
 * Takes a line apart in one scan from left to right. Where a markup form matches, the plain text
 * gathered so far is flushed first, which keeps the spans in the order of the line; otherwise one
 * character joins that text. A link's text is scanned again for markup, while the content of the
 * other forms is kept as written.
 */
#include "inline_spans.h"

namespace docgen {

namespace {

// [text](target) at the start of rest: the text's and the target's extent, or false.
bool TakeLink(std::string_view rest, std::string_view* text, std::string_view* target, std::size_t* length) {
  // The first ']' must be the one in "](": in "[a] [b](c)" the scan at "[a]" fails and the link is
  // found later, at "[b]".
  const std::size_t middle = rest.find("](");
  const std::size_t close = middle == std::string_view::npos ? middle : rest.find(')', middle);
  if (close == std::string_view::npos || rest.find(']') != middle) return false;
  *text = rest.substr(1, middle - 1);
  *target = rest.substr(middle + 2, close - middle - 2);
  *length = close + 1;
  return true;
}

}  // namespace

std::vector<Span> SpansOf(std::string_view line) {
  std::vector<Span> spans;
  std::string text;
  const auto flush = [&] {
    if (!text.empty()) spans.push_back({SpanKind::Text, std::move(text), {}});
    // A moved-from string has no promised content, so it is emptied before gathering more.
    text.clear();
  };
  std::size_t i = 0;
  while (i < line.size()) {
    const std::string_view rest = line.substr(i);
    std::string_view inner, target;
    std::size_t length = 0;
    if (rest[0] == '`') {
      const std::size_t close = rest.find('`', 1);
      if (close != std::string_view::npos) {
        flush();
        spans.push_back({SpanKind::Code, std::string(rest.substr(1, close - 1)), {}});
        i += close + 1;
        continue;
      }
    } else if (rest.starts_with("**")) {
      const std::size_t close = rest.find("**", 2);
      // close is 2 for "****", which has nothing to embolden and stays text.
      if (close != std::string_view::npos && close > 2) {
        flush();
        spans.push_back({SpanKind::Strong, std::string(rest.substr(2, close - 2)), {}});
        i += close + 2;
        continue;
      }
    } else if (rest[0] == '*' && rest.size() > 1 && rest[1] != ' ' && rest[1] != '*') {
      const std::size_t close = rest.find('*', 1);
      if (close != std::string_view::npos && rest[close - 1] != ' ') {
        flush();
        spans.push_back({SpanKind::Emphasis, std::string(rest.substr(1, close - 1)), {}});
        i += close + 1;
        continue;
      }
    } else if (rest.starts_with("![") && TakeLink(rest.substr(1), &inner, &target, &length)) {
      flush();
      spans.push_back({SpanKind::Image, std::string(inner), std::string(target)});
      i += 1 + length;
      continue;
    } else if (rest[0] == '[' && TakeLink(rest, &inner, &target, &length)) {
      flush();
      spans.push_back({SpanKind::LinkStart, {}, std::string(target)});
      for (Span& span : SpansOf(inner)) spans.push_back(std::move(span));
      spans.push_back({SpanKind::LinkEnd, {}, {}});
      i += length;
      continue;
    }
    // An opening mark without its partner ends up here too, and the scan resumes right behind this
    // character.
    text += rest[0];
    ++i;
  }
  flush();
  return spans;
}

}  // namespace docgen
